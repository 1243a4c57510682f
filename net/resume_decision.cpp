#include "net/resume_decision.h"

#include <cctype>
#include <limits>

namespace {

constexpr long kHttpOk = 200;
constexpr long kHttpPartialContent = 206;

// Reads a run of decimal digits at `pos`; false when there is none or it
// does not fit.
bool ReadNumber(const std::string& text, size_t& pos, uint64_t& value) {
  const size_t start = pos;
  value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    const uint64_t digit = static_cast<uint64_t>(text[pos] - '0');
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
    value = value * 10 + digit;
    ++pos;
  }
  return pos > start;
}

bool ReadChar(const std::string& text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

bool IsStrongTag(const std::string& etag) {
  return etag.size() >= 2 && etag.front() == '"' && etag.back() == '"';
}

ContentRange ParseContentRange(const std::string& field) {
  ContentRange range;
  const std::string unit = "bytes ";
  if (field.size() < unit.size()) return range;
  for (size_t i = 0; i < unit.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(field[i])) != unit[i]) return range;
  }
  size_t pos = unit.size();
  while (pos < field.size() && field[pos] == ' ') ++pos;
  if (!ReadNumber(field, pos, range.first) || !ReadChar(field, pos, '-') ||
      !ReadNumber(field, pos, range.last) || !ReadChar(field, pos, '/') ||
      !ReadNumber(field, pos, range.total) || pos != field.size()) {
    return ContentRange();
  }
  range.valid = range.first <= range.last && range.last < range.total;
  return range;
}

std::string IfRangeValidator(const std::string& etag, const std::string& lastModified) {
  if (IsStrongTag(etag)) return etag;
  return lastModified;
}

ResumedAnswer JudgeResumedAnswer(const RangeAsked& asked, const RangeAnswer& answer) {
  if (answer.status == kHttpOk) return ResumedAnswer::kStartsOver;
  if (answer.status != kHttpPartialContent || asked.validator.empty()) {
    return ResumedAnswer::kRefused;
  }
  const ContentRange range = ParseContentRange(answer.contentRange);
  if (!range.valid || range.first != asked.held || range.total != asked.total ||
      range.last + 1 != range.total) {
    return ResumedAnswer::kRefused;
  }
  if (answer.length >= 0 && static_cast<uint64_t>(answer.length) != RestLength(asked)) {
    return ResumedAnswer::kRefused;
  }
  // A server that ignores If-Range sends a part of whatever it has now: the
  // part must name the version the file holds, by the same validator.
  const std::string& named = IsStrongTag(asked.validator) ? answer.etag : answer.lastModified;
  if (named != asked.validator) return ResumedAnswer::kRefused;
  return ResumedAnswer::kContinues;
}

uint64_t RestLength(const RangeAsked& asked) {
  return asked.total > asked.held ? asked.total - asked.held : 0;
}
