/*
 * Sets the protocol, redirect, read-ahead and certificate options on a curl handle, stopping at
 * the first that fails and returning its code.
 */
#include "net/tls_trust.h"

#include <cstring>

#include "net/ca_bundle.h"
#include "net/tls_read_ahead.h"

CURLcode ApplyTransferPolicy(CURL* handle) {
  CURLcode rc = curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  if (rc == CURLE_OK) rc = curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  if (rc == CURLE_OK) rc = curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  if (rc == CURLE_OK) rc = ApplyTlsReadAhead(handle);
  if (rc != CURLE_OK) return rc;
  if (kCaBundlePem[0] == '\0') {
    return curl_easy_setopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
  }
  curl_blob blob{};
  blob.data = const_cast<char*>(kCaBundlePem);
  blob.len = std::strlen(kCaBundlePem);
  // With NOCOPY curl keeps the pointer, so the bundle must outlive the handle's use.
  blob.flags = CURL_BLOB_NOCOPY;
  return curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
}
