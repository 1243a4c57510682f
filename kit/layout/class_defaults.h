#pragma once
#include <map>
#include <string>

namespace kit {

// Default attribute lists by control class (the `Default` element). A later
// entry for a class replaces the earlier one.
class ClassDefaults {
 public:
  void Set(const std::string& className, const std::string& attributes);
  const std::string* Find(const std::string& className) const;
  void Clear() { lists_.clear(); }

 private:
  std::map<std::string, std::string> lists_;
};

// The process-wide defaults declared shared.
ClassDefaults& SharedClassDefaults();

}  // namespace kit
