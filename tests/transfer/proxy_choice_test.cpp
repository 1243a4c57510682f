/*
 * Runs a table of proxy settings and addresses through ExplicitProxyFor and compares the proxy it
 * picks, where an empty string means a direct connection. The rows fill ProxySettings by hand, so
 * the result does not depend on the settings of the machine. A last block checks how PartsOf
 * splits an address.
 */
#include "net/proxy_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProxyChoice, AsWindowsReadsTheSettings) {
  const struct {
    const char* proxyList;
    const char* bypassList;
    const char* address;
    const char* proxy;
  } cases[] = {
      {"proxy:8080", "", "https://dl.example.com/a.zip", "proxy:8080"},
      {"proxy:8080", "", "http://version.example.com/getversion", "proxy:8080"},
      {"http=p1:80;https=p2:443", "", "https://dl.example.com/a.zip", "p2:443"},
      {"http=p1:80;https=p2:443", "", "http://dl.example.com/", "p1:80"},
      {"ftp=p3:21", "", "https://dl.example.com/", ""},
      {"http://proxy:8080", "", "https://dl.example.com/", "proxy:8080"},
      {"proxy:8080", "<local>", "https://intranet/a.zip", ""},
      {"proxy:8080", "<local>", "https://dl.example.com/a.zip", "proxy:8080"},
      {"proxy:8080", "*.example.com", "https://DL.Example.com/a.zip", ""},
      {"proxy:8080", "*.example.com", "https://example.org/a.zip", "proxy:8080"},
      {"proxy:8080", "10.*; 127.0.0.1:8443", "https://127.0.0.1:8443/a", ""},
      {"proxy:8080", "10.*; 127.0.0.1:8443", "https://127.0.0.1:9443/a", "proxy:8080"},
      {"proxy:8080", "10.*", "https://10.1.2.3/a", ""},
      {"proxy:8080", "", "https://user@dl.example.com:8443/a", "proxy:8080"},
      {"", "", "https://dl.example.com/", ""},
      {"proxy:8080", "a*b*c", "https://a-b-c/", ""},
      {"proxy:8080", "*.*.*", "https://a.b/", "proxy:8080"},
      // Found by fuzzing: many stars against a long host once took minutes.
      {"proxy:8080", "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b",
       "https://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/", "proxy:8080"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.proxyList) + " | " + c.bypassList + " | " + c.address);
    ProxySettings settings;
    settings.proxyList = c.proxyList;
    settings.bypassList = c.bypassList;
    EXPECT_EQ(ExplicitProxyFor(settings, c.address), c.proxy);
  }
  // Scheme and host come back in lower case, and the user and password before the @ belong to
  // neither host field.
  const AddressParts parts = PartsOf("HTTPS://u:p@Host.Example:8443/x?y");
  EXPECT_EQ(parts.scheme, "https");
  EXPECT_EQ(parts.host, "host.example");
  EXPECT_EQ(parts.hostAndPort, "host.example:8443");
}

}  // namespace
