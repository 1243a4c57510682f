#include "net/version_query.h"

#include <cstdio>

#include "engine/build_settings.h"
#include "engine/product_identity.h"
#include "net/extract_between.h"
#include "net/http_transfer.h"

namespace {

constexpr int kTimeoutSeconds = 10;

std::string ServiceAddress() {
  return std::string("http://") + corvanta::settings::kVersionServiceHost + "/getversion";
}

// The archive is fetched only over HTTPS from the download server.
bool IsDownloadServerAddress(const std::string& address) {
  const std::string prefix = std::string("https://") + DownloadHost + "/";
  return address.compare(0, prefix.size(), prefix) == 0;
}

std::string AskService() {
  char body[256] = {};
  const int length = std::snprintf(body, sizeof body, "en=%s&myver=%s&sysver=win", "en", "0.0.0");
  HttpResponse response;
  HttpRequest request{"POST", ServiceAddress(), response, {}, body, length, "", kTimeoutSeconds};
  // A failed transfer leaves no answer to accept; what arrived is still read.
  PerformRequest(request);
  std::string answer = ResponseText(response);
  ReleaseResponse(response);
  return answer;
}

}  // namespace

int QueryVersion(std::string& archiveAddress, std::string& productVersion) {
  const std::string answer = AskService();
  if (ExtractBetween(answer, "{\"code\":", ",") != "0") return 1;
  const std::string address = ExtractBetween(answer, "\"durl\":\"", "\"");
  if (!IsDownloadServerAddress(address)) return 1;
  archiveAddress = address;
  productVersion = ExtractBetween(answer, "\"newver\":\"", "\"");
  return 0;
}
