#include "net/tls_read_ahead.h"

#include <winsock2.h>
#include <openssl/ssl.h>

static_assert(LIBCURL_VERSION_NUM >= 0x080000,
              "read-ahead stalls at the end of a transfer with curl before 8");

namespace {

// One socket read can fill this much of OpenSSL's read-ahead buffer.
constexpr size_t kTlsReadBufferBytes = 256 * 1024;
// Receive buffer of the connection's socket.
constexpr int kSocketReceiveBufferBytes = 1024 * 1024;

CURLcode EnableReadAhead(CURL*, void* sslContext, void*) {
  auto* context = static_cast<SSL_CTX*>(sslContext);
  SSL_CTX_set_read_ahead(context, 1);
  SSL_CTX_set_default_read_buffer_len(context, kTlsReadBufferBytes);
  return CURLE_OK;
}

int EnlargeReceiveBuffer(void*, curl_socket_t socket, curlsocktype purpose) {
  if (purpose == CURLSOCKTYPE_IPCXN) {
    const int bytes = kSocketReceiveBufferBytes;
    // A refusal only costs speed; the transfer goes on with the default.
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&bytes),
               sizeof bytes);
  }
  return CURL_SOCKOPT_OK;
}

}  // namespace

CURLcode ApplyTlsReadAhead(CURL* handle) {
  CURLcode rc = curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, EnableReadAhead);
  if (rc == CURLE_OK) rc = curl_easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, EnlargeReceiveBuffer);
  return rc;
}
