#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// A flat, deflated ZIP archive of the entries, built in memory.
std::string MakeZip(const ZipEntries& entries);

// A PNG of width x height whose pixel colours (ARGB) come from `color`.
std::string MakePng(int width, int height, const std::function<uint32_t(int x, int y)>& color);

// Hands the kit a skin archive of these entries for the life of the object.
class ScopedSkin {
 public:
  explicit ScopedSkin(const ZipEntries& entries);
  ~ScopedSkin();
  ScopedSkin(const ScopedSkin&) = delete;
  ScopedSkin& operator=(const ScopedSkin&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};
