/*
 * Fetches one address over a libcurl handle set up by ApplyTransferPolicy and returns the result,
 * error text, body and trace together with details of the TLS connection. Those details are read
 * from inside the write callback, while the connection is still in use.
 */
#include "tests/transfer/policy_transfer.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "net/tls_trust.h"

namespace {

struct Receiver {
  CURL* handle;
  PolicyTransfer* out;
};

void NoteConnection(CURL* handle, PolicyTransfer& out) {
  curl_tlssessioninfo* info = nullptr;
  // For plain HTTP or another TLS backend the TLS fields keep their defaults. The cast below is
  // valid only because the backend was checked to be OpenSSL.
  if (curl_easy_getinfo(handle, CURLINFO_TLS_SSL_PTR, &info) != CURLE_OK || !info ||
      info->backend != CURLSSLBACKEND_OPENSSL || !info->internals) {
    return;
  }
  SSL* ssl = static_cast<SSL*>(info->internals);
  out.protocol = SSL_get_version(ssl);
  out.readAhead = SSL_get_read_ahead(ssl) != 0;
  if (X509* peer = SSL_get0_peer_certificate(ssl)) {
    out.peerKeyType = EVP_PKEY_get_base_id(X509_get0_pubkey(peer));
  }
}

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Receiver*>(user);
  // Later pieces find the body filled and skip this.
  if (r->out->body.empty()) NoteConnection(r->handle, *r->out);
  r->out->body.append(data, size * count);
  // Any other count would make libcurl abort with a write error.
  return size * count;
}

int KeepTrace(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  if (type == CURLINFO_TEXT) static_cast<std::string*>(user)->append(data, size);
  return 0;
}

}  // namespace

PolicyTransfer FetchWithPolicy(const std::string& address, long boundSeconds) {
  PolicyTransfer out;
  CURL* h = curl_easy_init();
  if (!h) return out;
  Receiver receiver{h, &out};
  char error[CURL_ERROR_SIZE] = "";
  out.result = ApplyTransferPolicy(h);
  if (out.result == CURLE_OK) {
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, KeepTrace);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &out.trace);
    // Zero or less leaves the transfer without a time limit of its own.
    if (boundSeconds > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT, boundSeconds);
    out.result = curl_easy_perform(h);
    out.error = error;
  }
  curl_easy_cleanup(h);
  return out;
}
