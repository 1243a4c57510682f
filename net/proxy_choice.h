#pragma once
#include <string>

// The user's proxy settings as Windows keeps them (Internet Options).
struct ProxySettings {
  bool autoDetect = false;
  std::string autoConfigUrl;  // a PAC script
  std::string proxyList;      // "host:port" or "http=host:port;https=host:port"
  std::string bypassList;     // "<local>;*.corp.example;10.*", ';' or blank separated
};

// Scheme and host[:port] of an address ("https", "dl.example.com:8443").
struct AddressParts {
  std::string scheme;
  std::string host;
  std::string hostAndPort;
};
AddressParts PartsOf(const std::string& address);

// The proxy ("host:port") that the list names for a scheme, as Windows
// reads it: a "scheme=" entry for it, else an entry without a scheme; "" for none.
std::string ProxyForScheme(const std::string& proxyList, const std::string& scheme);

// True when the bypass list exempts the host: "<local>" for names without a
// dot, otherwise entries matched against the host or host:port, with '*' as
// a wildcard, case-insensitively.
bool BypassesProxy(const std::string& bypassList, const AddressParts& address);

// The proxy for an address from explicit settings; "" means direct.
std::string ExplicitProxyFor(const ProxySettings& settings, const std::string& address);
