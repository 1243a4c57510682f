/*
 * Posts a small form to the version service over HTTP and picks the code, archive address and
 * version out of the answer by text search. QueryVersion tests the code first, then the address,
 * and writes its outputs only after both pass.
 */
#include "net/version_query.h"

#include <cstdio>

#include "net/extract_between.h"
#include "net/http_transfer.h"
#include "settings/build_settings.h"

namespace {

constexpr int kTimeoutSeconds = 10;

std::string ServiceAddress() {
  return std::string("http://") + corvanta::settings::kVersionServiceHost + "/getversion";
}

// The archive is fetched only over HTTPS from the download server.
bool IsDownloadServerAddress(const std::string& address, const std::string& downloadHost) {
  const std::string prefix = "https://" + downloadHost + "/";
  return address.compare(0, prefix.size(), prefix) == 0;
}

std::string AskService(const win::CancelSignal* cancel) {
  char body[256] = {};
  // The text comes to 28 characters, well under the 256 of the buffer, so length is exactly what
  // body holds without its terminator.
  const int length = std::snprintf(body, sizeof body, "en=%s&myver=%s&sysver=win", "en", "0.0.0");
  HttpResponse response;
  HttpRequest request{"POST", ServiceAddress(), response, {}, body, length, "", kTimeoutSeconds,
                      cancel};
  // A failed transfer leaves no answer to accept; what arrived is still read.
  PerformRequest(request);
  std::string answer = ResponseText(response);
  ReleaseResponse(response);
  return answer;
}

}  // namespace

ServiceAnswer QueryVersion(const std::string& downloadHost, const win::CancelSignal* cancel,
                           std::string& archiveAddress, std::string& productVersion) {
  const std::string answer = AskService(cancel);
  if (ExtractBetween(answer, "{\"code\":", ",") != "0") return ServiceAnswer::kRefused;
  const std::string address = ExtractBetween(answer, "\"durl\":\"", "\"");
  if (!IsDownloadServerAddress(address, downloadHost)) return ServiceAnswer::kRefused;
  archiveAddress = address;
  productVersion = ExtractBetween(answer, "\"newver\":\"", "\"");
  return ServiceAnswer::kAccepted;
}
