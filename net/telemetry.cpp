/*
 * Builds the two form bodies, posts them over HTTPS and turns the answer's text into accepted or
 * refused. Both public functions pass their values through FitBody, which encodes and shortens
 * them, and hand the result to SendReport, which performs the request and reads the code. No state
 * is kept between calls.
 */
#include "net/telemetry.h"

#include <string>

#include "net/extract_between.h"
#include "net/form_value_encoding.h"
#include "net/http_transfer.h"
#include "settings/build_settings.h"

namespace {

// Largest bodies: the reports were sized for 256- and 1024-byte buffers.
constexpr size_t kStartBodyMax = 255;
constexpr size_t kEndBodyMax = 1023;

std::string ReportAddress(const char* path) {
  return std::string("https://") + corvanta::settings::kTelemetryHost + path;
}

// Joins head + system + middle + error + tail, shortening the encoded
// values (system first kept whole, then error) to fit within maxLength.
std::string FitBody(const std::string& head, const std::string& system,
                    const std::string& middle, const std::string& error,
                    const std::string& tail, size_t maxLength) {
  const size_t fixed = head.size() + middle.size() + tail.size();
  // The comparison keeps the unsigned subtraction from wrapping when the fixed parts alone exceed
  // the limit. For the start report they take 7 + 8 = 15 characters, so 255 leaves 240 for the
  // encoded system.
  size_t room = maxLength > fixed ? maxLength - fixed : 0;
  const std::string fittedSystem = TruncateEncodedValue(EncodeFormValue(system), room);
  // Relies on TruncateEncodedValue returning at most room characters; a longer result would wrap
  // room to a huge value.
  room -= fittedSystem.size();
  const std::string fittedError = TruncateEncodedValue(EncodeFormValue(error), room);
  return head + fittedSystem + middle + fittedError + tail;
}

ServiceAnswer SendReport(const char* path, const std::string& body, int timeoutSeconds,
                         const win::CancelSignal* cancel) {
  HttpResponse response;
  // The request takes a bare pointer and length, so body must stay alive and unchanged until
  // PerformRequest returns.
  HttpRequest request{"POST", ReportAddress(path), response, {},
                      body.data(), static_cast<int32_t>(body.size()), "", timeoutSeconds,
                      cancel};
  PerformRequest(request);  // a lost report changes nothing; the answer decides
  const std::string answer = ResponseText(response);
  ReleaseResponse(response);
  // The code is compared as text, not as a number.
  return ExtractBetween(answer, "{\"code\":", ",") == "0" ? ServiceAnswer::kAccepted
                                                          : ServiceAnswer::kRefused;
}

}  // namespace

ServiceAnswer ReportInstallStart(const std::string& system, const win::CancelSignal* cancel) {
  return SendReport("/install_start",
                    FitBody("system=", system, "", "", "&lang=en", kStartBodyMax),
                    kReportTimeoutSeconds, cancel);
}

ServiceAnswer ReportInstallEnd(int status, const std::string& errorText, int seconds,
                               const std::string& system, int timeoutSeconds) {
  const std::string head =
      "status=" + std::to_string(status) + "&tm=" + std::to_string(seconds) + "&system=";
  return SendReport("/install_end",
                    FitBody(head, system, "&error=", errorText, "&lang=en", kEndBodyMax),
                    timeoutSeconds, nullptr);
}
