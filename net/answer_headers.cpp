#include "net/answer_headers.h"

#include <cctype>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(const std::string& text, size_t from) {
  size_t begin = from;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool NameIs(const std::string& line, size_t colon, const char* name) {
  size_t i = 0;
  for (; i < colon && name[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  }
  return i == colon && name[i] == '\0';
}

}  // namespace

void AnswerHeaders::Take(const std::string& line) {
  if (line.compare(0, 5, "HTTP/") == 0) {
    *this = AnswerHeaders();
    return;
  }
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return;
  if (NameIs(line, colon, "etag")) {
    etag_ = Trimmed(line, colon + 1);
  } else if (NameIs(line, colon, "last-modified")) {
    lastModified_ = Trimmed(line, colon + 1);
  } else if (NameIs(line, colon, "content-range")) {
    contentRange_ = Trimmed(line, colon + 1);
  } else if (NameIs(line, colon, "content-encoding")) {
    contentEncoding_ = Trimmed(line, colon + 1);
  }
}
