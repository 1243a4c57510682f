#pragma once

#include <curl/curl.h>

#include <string>

// The options every transfer of the product archive sets, whole or by ranges:
// verified TLS under the transfer policy, the user's proxy, redirects that
// stay on HTTPS when the address is HTTPS, a bounded connect and a stall
// bound, and TCP keep-alive.
CURLcode ApplyArchiveTransferOptions(CURL* handle, const std::string& address, bool httpsOnly,
                                     long stallSeconds);
