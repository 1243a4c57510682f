/*
 * Gives a libcurl handle the proxy that the current Windows user has configured. ApplySystemProxy
 * first yields to proxy environment variables, then tries automatic configuration through WinHTTP,
 * and uses the explicit proxy list only if that gave no answer. Strings allocated by WinHTTP pass
 * through TakeGlobalText, which converts them to UTF-8 and frees them. The choice among list
 * entries is left to the functions of net/proxy_choice.h.
 */
#include "net/system_proxy.h"

#include <windows.h>
#include <winhttp.h>

#include <cctype>

namespace {

// Resolving a PAC script or auto-detection must not hold a transfer long.
constexpr int kResolveTimeoutMs = 5000;

// Owns a WinHTTP handle.
class WinHttpHandle {
 public:
  explicit WinHttpHandle(HINTERNET h) : h_(h) {}
  ~WinHttpHandle() {
    // WinHttpOpen returns null on failure, so the owner may hold nothing.
    if (h_) WinHttpCloseHandle(h_);
  }
  WinHttpHandle(const WinHttpHandle&) = delete;
  WinHttpHandle& operator=(const WinHttpHandle&) = delete;
  HINTERNET get() const { return h_; }

 private:
  HINTERNET h_;
};

// Takes a string that WinHTTP allocated, and frees it.
std::string TakeGlobalText(LPWSTR text) {
  if (!text) return std::string();
  std::string narrow;
  // With -1 as input length the result counts the terminating zero: "a:80" gives 5, and the string
  // is sized to 4. A result of 1 is an empty text and 0 a failed conversion; both yield an empty
  // string.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length > 1) {
    narrow.resize(static_cast<size_t>(length - 1));
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &narrow[0], length, nullptr, nullptr);
  }
  // Reached after a failed conversion too, so the caller must not use the pointer again.
  GlobalFree(text);
  return narrow;
}

std::wstring Wide(const std::string& text) {
  // Sized in the same way: a first call measures, including the terminating zero, and a second one
  // converts.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 1) return std::wstring();
  std::wstring wide(static_cast<size_t>(length - 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], length);
  return wide;
}

bool EnvironmentHas(const char* name) {
  char value[2];
  // The value itself is not needed. One too long for the buffer returns the size it would need,
  // which is also above 0; a variable that is set but empty returns 0 and counts as absent.
  return GetEnvironmentVariableA(name, value, sizeof value) > 0;
}

// The variables libcurl itself reads for a scheme.
bool EnvironmentNamesProxy(const std::string& scheme) {
  if (EnvironmentHas("ALL_PROXY") || EnvironmentHas("all_proxy")) return true;
  if (scheme == "http") return EnvironmentHas("http_proxy");
  if (scheme == "https") return EnvironmentHas("HTTPS_PROXY") || EnvironmentHas("https_proxy");
  return false;
}

// kDirect is a real answer and rules out the explicit proxy; kUnresolved lets the caller fall back
// to it.
enum class AutoProxy { kUnresolved, kDirect, kNamed };

// Asks WinHTTP to run auto-detection or the PAC script for the address.
AutoProxy ResolveAutoProxy(const ProxySettings& settings, const std::string& address,
                           std::string& proxy) {
  WinHttpHandle session(WinHttpOpen(L"", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session.get()) return AutoProxy::kUnresolved;
  // The four limits cover name resolution, connecting, sending and receiving separately, so the
  // total wait can exceed 5000 ms.
  WinHttpSetTimeouts(session.get(), kResolveTimeoutMs, kResolveTimeoutMs, kResolveTimeoutMs,
                     kResolveTimeoutMs);
  WINHTTP_AUTOPROXY_OPTIONS options = {};
  const std::wstring scriptUrl = Wide(settings.autoConfigUrl);
  // A configured script takes precedence over detection, which is not tried when both are set.
  // options stores only a pointer, so scriptUrl must live until the lookup is done.
  if (!scriptUrl.empty()) {
    options.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
    options.lpszAutoConfigUrl = scriptUrl.c_str();
  } else {
    options.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT;
    options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
  }
  options.fAutoLogonIfChallenged = TRUE;
  WINHTTP_PROXY_INFO info = {};
  if (!WinHttpGetProxyForUrl(session.get(), Wide(address).c_str(), &options, &info)) {
    return AutoProxy::kUnresolved;
  }
  // Both strings are taken before any of the returns below, so they are freed on each path.
  const std::string list = TakeGlobalText(info.lpszProxy);
  const std::string bypass = TakeGlobalText(info.lpszProxyBypass);
  if (info.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY || list.empty()) {
    return AutoProxy::kDirect;
  }
  const AddressParts parts = PartsOf(address);
  if (BypassesProxy(bypass, parts)) return AutoProxy::kDirect;
  // The script's answer can have the same "scheme=host:port" form as the user's own list, so it is
  // read by the same rules.
  proxy = ProxyForScheme(list, parts.scheme);
  return proxy.empty() ? AutoProxy::kDirect : AutoProxy::kNamed;
}

}  // namespace

ProxySettings ReadUserProxySettings() {
  ProxySettings settings;
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config = {};
  // On failure the defaults go back: no automatic configuration and empty lists, which lead to a
  // direct connection.
  if (!WinHttpGetIEProxyConfigForCurrentUser(&config)) return settings;
  settings.autoDetect = config.fAutoDetect != FALSE;
  settings.autoConfigUrl = TakeGlobalText(config.lpszAutoConfigUrl);
  settings.proxyList = TakeGlobalText(config.lpszProxy);
  settings.bypassList = TakeGlobalText(config.lpszProxyBypass);
  return settings;
}

CURLcode ApplySystemProxy(CURL* handle, const std::string& address) {
  const AddressParts parts = PartsOf(address);
  // CURLOPT_PROXY is left unset here, because setting it, even to an empty string, would override
  // the environment variables that libcurl reads.
  if (EnvironmentNamesProxy(parts.scheme)) return CURLE_OK;
  const ProxySettings settings = ReadUserProxySettings();
  std::string proxy;
  AutoProxy automatic = AutoProxy::kUnresolved;
  // Skipped when neither method is configured; automatic then stays kUnresolved and the explicit
  // settings decide.
  if (settings.autoDetect || !settings.autoConfigUrl.empty()) {
    automatic = ResolveAutoProxy(settings, address, proxy);
  }
  // When automatic configuration cannot answer, the explicit proxy, if any.
  if (automatic == AutoProxy::kUnresolved) proxy = ExplicitProxyFor(settings, address);
  if (automatic == AutoProxy::kDirect) proxy.clear();
  // An empty proxy is a direct connection.
  return curl_easy_setopt(handle, CURLOPT_PROXY,
                          proxy.empty() ? "" : ("http://" + proxy).c_str());
}
