/*
 * Decides from proxy settings in text form which proxy an address should use, without any system
 * or network calls. ExplicitProxyFor splits the address, picks the list entry for its scheme and
 * then lets the bypass list overrule that choice. An empty string means direct throughout. Schemes
 * and hosts are compared in lower case.
 */
#include "net/proxy_choice.h"

#include <cctype>
#include <vector>

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsSeparator(char c) { return c == ';' || c == ' ' || c == '\t' || c == ','; }

std::vector<std::string> Entries(const std::string& list) {
  std::vector<std::string> entries;
  std::string current;
  for (char c : list) {
    if (IsSeparator(c)) {
      // Runs of separators produce no empty entries: "a:80; b:81" gives two.
      if (!current.empty()) entries.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) entries.push_back(current);
  return entries;
}

// '*' matches any run of characters; everything else itself. Linear in
// backtracking: only the last star is ever resumed, so a pattern of many
// stars cannot make it take exponential time.
bool WildcardMatch(const char* pattern, const char* text) {
  // star remembers the last '*' and resume the text position it was tried from. Matching
  // "*.corp.example" against "dl.corp.example" fails at 'd' and 'l', each time letting the star
  // take one more character, and then matches from the first dot on.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*text) {
    if (*pattern == '*') {
      star = pattern++;
      resume = text;
    } else if (*pattern == *text) {
      ++pattern;
      ++text;
    } else if (star) {
      pattern = star + 1;
      text = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  // The text is used up, so the pattern must be as well, apart from trailing stars.
  return *pattern == '\0';
}

std::string WithoutScheme(const std::string& entry) {
  const size_t marker = entry.find("://");
  return marker == std::string::npos ? entry : entry.substr(marker + 3);
}

}  // namespace

AddressParts PartsOf(const std::string& address) {
  AddressParts parts;
  const size_t marker = address.find("://");
  if (marker == std::string::npos) return parts;
  parts.scheme = Lower(address.substr(0, marker));
  std::string authority = address.substr(marker + 3);
  // The path is cut off before the search for '@', so an '@' in a path or query is not taken for
  // the end of user information.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) authority = authority.substr(at + 1);
  parts.hostAndPort = Lower(authority);
  // An IPv6 host contains colons, so it ends at its bracket and keeps both: "[::1]:8080" gives
  // "[::1]".
  if (!authority.empty() && authority[0] == '[') {
    parts.host = Lower(authority.substr(0, authority.find(']') + 1));
  } else {
    parts.host = Lower(authority.substr(0, authority.find(':')));
  }
  return parts;
}

// The scheme must be passed in lower case. An entry for the scheme wins wherever it stands in the
// list: "p:80;https=q:81" gives "q:81" for https and "p:80" for http.
std::string ProxyForScheme(const std::string& proxyList, const std::string& scheme) {
  std::string general;
  for (const std::string& entry : Entries(proxyList)) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) {
      if (general.empty()) general = WithoutScheme(entry);
    } else if (Lower(entry.substr(0, equals)) == scheme) {
      return WithoutScheme(entry.substr(equals + 1));
    }
  }
  return general;
}

bool BypassesProxy(const std::string& bypassList, const AddressParts& address) {
  for (const std::string& raw : Entries(bypassList)) {
    // A scheme in a bypass entry is dropped, so the entry applies to every scheme.
    const std::string entry = Lower(WithoutScheme(raw));
    if (entry == "<local>") {
      // The test for a colon keeps IPv6 addresses, which have no dots either, from counting as
      // local names.
      if (address.host.find('.') == std::string::npos && address.host.find(':') == std::string::npos)
        return true;
      continue;
    }
    if (WildcardMatch(entry.c_str(), address.host.c_str()) ||
        WildcardMatch(entry.c_str(), address.hostAndPort.c_str())) {
      return true;
    }
  }
  return false;
}

std::string ExplicitProxyFor(const ProxySettings& settings, const std::string& address) {
  const AddressParts parts = PartsOf(address);
  if (parts.scheme.empty()) return std::string();
  const std::string proxy = ProxyForScheme(settings.proxyList, parts.scheme);
  if (proxy.empty() || BypassesProxy(settings.bypassList, parts)) return std::string();
  return proxy;
}
