#include "net/tls_read_ahead.h"

#include <openssl/ssl.h>

static_assert(LIBCURL_VERSION_NUM >= 0x080000,
              "read-ahead stalls at the end of a transfer with curl before 8");

namespace {

// One socket read can fill this much of OpenSSL's read-ahead buffer. Under
// Wine each socket read costs two round trips to the wine server; with 1 MB
// a read from a fast server brings about 500 KB (with 256 KB, about 125 KB),
// a quarter of the round trips, for 768 KB more memory. The socket's own
// receive buffer is left to the system's auto-tuning: a fixed size would cap
// the window on long, fast paths.
constexpr size_t kTlsReadBufferBytes = 1024 * 1024;

CURLcode EnableReadAhead(CURL*, void* sslContext, void*) {
  auto* context = static_cast<SSL_CTX*>(sslContext);
  SSL_CTX_set_read_ahead(context, 1);
  SSL_CTX_set_default_read_buffer_len(context, kTlsReadBufferBytes);
  return CURLE_OK;
}

}  // namespace

CURLcode ApplyTlsReadAhead(CURL* handle) {
  return curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, EnableReadAhead);
}
