#pragma once
#include <curl/curl.h>

// Points the handle at the compiled-in trust anchors (a PEM bundle), or at
// the Windows certificate store when none were compiled in. Also restricts
// the handle to HTTP(S), including redirects, and lets TLS read ahead
// (net/tls_read_ahead.h).
CURLcode ApplyTransferPolicy(CURL* handle);
