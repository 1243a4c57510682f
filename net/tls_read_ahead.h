#pragma once
#include <curl/curl.h>

// Makes TLS reception cheap in system calls: OpenSSL reads ahead into one
// large buffer, so a single socket read brings in many TLS records. Under
// Wine every socket call is a round trip to the wine server, so this decides
// the download speed there. Relies on curl 8's read loop, which keeps reading
// while OpenSSL holds buffered, not yet decrypted records.
CURLcode ApplyTlsReadAhead(CURL* handle);
