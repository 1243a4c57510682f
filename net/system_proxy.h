#pragma once
#include <curl/curl.h>

#include <string>

#include "net/proxy_choice.h"

// The proxy settings of the current user, as Windows programs read them.
ProxySettings ReadUserProxySettings();

// Points the handle at the proxy that the user's Windows settings give for
// the address: the answer of an auto-detected or configured PAC script when
// there is one, else the explicit proxy and its bypass list, else a direct
// connection. When the environment names a proxy (HTTPS_PROXY, HTTP_PROXY,
// ALL_PROXY, with NO_PROXY), libcurl's own reading of it stands instead.
CURLcode ApplySystemProxy(CURL* handle, const std::string& address);
