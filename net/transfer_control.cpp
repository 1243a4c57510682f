#include "net/transfer_control.h"

#include <curl/curl.h>

int ReportTransferProgress(void* data, curl_off_t total, curl_off_t received, curl_off_t,
                           curl_off_t) {
  const auto* control = static_cast<const TransferControl*>(data);
  if (control->cancel && control->cancel->IsRaised()) return kTransferAbandon;
  if (control->onPercent && total > 0 && received > 0) {
    control->onPercent(static_cast<int>(static_cast<double>(received) * 100.0 /
                                        static_cast<double>(total)));
  }
  return kTransferContinue;
}

bool IsHttpsAddress(const char* address) {
  return curl_strnequal(address, "https://", 8) != 0;
}
