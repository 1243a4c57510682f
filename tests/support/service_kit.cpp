#include "tests/support/service_kit.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace kit {
namespace {

// curl aborts the transfer when the returned count differs from what it passed in.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// One plain-HTTP call to the kit's control API.
bool Control(const std::string& method, const std::string& pathAndQuery,
             const std::string& body, std::string* answer) {
  CURL* h = curl_easy_init();
  if (!h) return false;
  std::string url = Url("http", pathAndQuery);
  std::string sink;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
  // Collect appends without a null check, so a caller that wants no answer still gets a string to
  // write to.
  curl_easy_setopt(h, CURLOPT_WRITEDATA, answer ? answer : &sink);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 30L);
  if (method == "POST") {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // The explicit size lets the body hold zero bytes. curl does not copy POSTFIELDS data, so body
    // must live until the transfer is done.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
  }
  CURLcode rc = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(h);
  return rc == CURLE_OK && status == 200;
}

std::string Escape(const std::string& s) {
  std::string out;
  const char* hex = "0123456789ABCDEF";
  // Unsigned, so bytes from 0x80 up give a valid index into hex. A space (0x20) becomes "%20":
  // 0x20 >> 4 is 2 and 0x20 & 15 is 0.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string FromHex(const std::string& hex) {
  std::string out;
  // Takes digits in pairs, "4A4B" giving "JK"; a single leftover character is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
  }
  return out;
}

}  // namespace

// "https" reads CORVANTA_KIT_HTTPS_PORT. An unset variable gives port 0.
int Port(const std::string& listener) {
  std::string var = "CORVANTA_KIT_";
  for (char c : listener) var += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  var += "_PORT";
  const char* v = std::getenv(var.c_str());
  return v ? std::atoi(v) : 0;
}

std::string Url(const std::string& listener, const std::string& path) {
  std::string scheme = listener == "http" ? "http" : "https";
  return scheme + "://127.0.0.1:" + std::to_string(Port(listener)) + path;
}

bool Reset() { return Control("POST", "/_kit/reset", "", nullptr); }

bool SetRoute(const std::string& path, const Route& r) {
  std::string q = "/_kit/route?path=" + Escape(path) + "&status=" + std::to_string(r.status) +
                  "&mode=" + r.mode;
  if (!r.file.empty()) q += "&file=" + Escape(r.file);
  if (r.size >= 0) q += "&size=" + std::to_string(r.size);
  if (!r.location.empty()) q += "&location=" + Escape(r.location);
  if (!r.contentType.empty()) q += "&ctype=" + Escape(r.contentType);
  if (r.rate > 0) q += "&rate=" + std::to_string(r.rate);
  if (!r.etag.empty()) q += "&etag=" + Escape(r.etag);
  if (!r.lastModified.empty()) q += "&lastmod=" + Escape(r.lastModified);
  if (!r.changedLastModified.empty()) q += "&changed_lastmod=" + Escape(r.changedLastModified);
  if (r.changes) q += "&change=1";
  if (!r.range.empty()) q += "&range=" + Escape(r.range);
  if (r.ignoresIfRange) q += "&if_range=ignore";
  if (!r.cuts.empty()) q += "&cut=" + Escape(r.cuts);
  if (r.cutAlways >= 0) q += "&cut_always=" + std::to_string(r.cutAlways);
  if (r.stallAt >= 0) q += "&stall_at=" + std::to_string(r.stallAt);
  if (r.rangeFrom > 0) q += "&range_from=" + std::to_string(r.rangeFrom);
  if (r.changeFrom > 0) q += "&change_from=" + std::to_string(r.changeFrom);
  if (r.refuseSuffix) q += "&suffix=refuse";
  if (r.refuseMultiple) q += "&multi=refuse";
  return Control("POST", q, r.body, nullptr);
}

std::vector<Request> Requests(const std::string& path) {
  std::string answer;
  std::vector<Request> out;
  // A failed call looks the same to the caller as a path without requests: an empty list.
  if (!Control("GET", "/_kit/requests?path=" + Escape(path), "", &answer)) return out;
  std::istringstream lines(answer);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    Request r;
    std::string headersHex, bodyHex;
    fields >> r.listener >> r.method >> r.path >> headersHex >> bodyHex;
    r.headers = FromHex(headersHex);
    r.body = FromHex(bodyHex);
    out.push_back(r);
  }
  return out;
}

long long BytesSent(const std::string& path) {
  std::string answer;
  if (!Control("GET", "/_kit/sent?path=" + Escape(path), "", &answer)) return -1;
  return std::atoll(answer.c_str());
}

// Names are compared without regard to case and the first match wins. Lines without a colon are
// skipped.
std::string Request::Header(const std::string& name) const {
  std::istringstream lines(headers);
  std::string line;
  while (std::getline(lines, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    if (key.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < key.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(key[i])) !=
          std::tolower(static_cast<unsigned char>(name[i]))) same = false;
    }
    if (!same) continue;
    std::string value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    return value;
  }
  return std::string();
}

std::string PatternBytes(size_t n) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(i % 256);
  return out;
}

std::string ChangedPatternBytes(size_t n) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>((i + 1) % 256);
  return out;
}

}  // namespace kit
