// Proxy lists, bypass lists and addresses as the registry and a PAC script
// may hold them: the choice is always one of the list's own entries or direct.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/proxy_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Three fields separated by newlines: proxy list, bypass list, address.
  const size_t first = input.find('\n');
  const size_t second = first == std::string::npos ? first : input.find('\n', first + 1);
  ProxySettings settings;
  settings.proxyList = input.substr(0, first);
  if (first != std::string::npos) settings.bypassList = input.substr(first + 1, second - first - 1);
  const std::string address = second == std::string::npos ? "https://x/" : input.substr(second + 1);
  const std::string proxy = ExplicitProxyFor(settings, address);
  if (!proxy.empty() && settings.proxyList.find(proxy) == std::string::npos) __builtin_trap();
  return 0;
}
