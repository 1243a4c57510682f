#pragma once
#include <curl/curl.h>

#include <string>

// What one GET through a handle configured only by ApplyTransferPolicy saw.
struct PolicyTransfer {
  CURLcode result = CURLE_FAILED_INIT;
  std::string error;       // the library's detailed message (CURLOPT_ERRORBUFFER)
  std::string trace;       // the library's informational trace lines
  std::string body;
  // Seen on the TLS connection while the body arrived:
  std::string protocol;    // "TLSv1.2", "TLSv1.3"
  int peerKeyType = 0;     // EVP_PKEY_RSA, EVP_PKEY_EC
  bool readAhead = false;
};

// GETs the address into memory; boundSeconds > 0 bounds the whole transfer.
PolicyTransfer FetchWithPolicy(const std::string& address, long boundSeconds = 30);
