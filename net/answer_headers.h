#pragma once
#include <string>

// The header fields of one HTTP answer that decide whether a download can be
// resumed. Fed the answer's header lines one by one, as the library hands
// them over; a status line starts a new answer (a redirect's or an interim
// answer's fields are forgotten), so after the transfer the fields are those
// of the final answer.
class AnswerHeaders {
 public:
  // One line, with or without its CRLF.
  void Take(const std::string& line);

  const std::string& etag() const { return etag_; }
  const std::string& lastModified() const { return lastModified_; }
  const std::string& contentRange() const { return contentRange_; }
  const std::string& contentEncoding() const { return contentEncoding_; }

 private:
  std::string etag_;
  std::string lastModified_;
  std::string contentRange_;
  std::string contentEncoding_;
};
