#include "net/extract_between.h"

#include <cstring>

std::string ExtractBetween(const std::string& text, const std::string& begin,
                           const std::string& end) {
  // Answers are handled as zero-terminated texts: nothing after a zero byte counts.
  const std::string searched(text.c_str(), std::strlen(text.c_str()));
  const size_t start = searched.find(begin);
  if (start == std::string::npos) return std::string();
  const size_t valueStart = start + begin.size();
  const size_t stop = searched.find(end, valueStart);
  if (stop == std::string::npos) return std::string();
  return searched.substr(valueStart, stop - valueStart);
}
