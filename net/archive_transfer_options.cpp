#include "net/archive_transfer_options.h"

#include "net/easy_handle.h"
#include "net/system_proxy.h"
#include "net/tls_trust.h"

namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kStallBytesPerSecond = 1;
// Probes keep an idle connection through NAT and firewalls during the long
// silences of a slow server, and find a dead peer.
constexpr long kKeepAliveIdleSeconds = 120;
constexpr long kKeepAliveIntervalSeconds = 60;

}  // namespace

CURLcode ApplyArchiveTransferOptions(CURL* handle, const std::string& address, bool httpsOnly,
                                     long stallSeconds) {
  net::OptionSetter set(handle);
  set(CURLOPT_FOLLOWLOCATION, 1L)(CURLOPT_SSL_VERIFYPEER, 1L)(CURLOPT_SSL_VERIFYHOST, 2L)
     (CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs)(CURLOPT_NOSIGNAL, 1L)
     (CURLOPT_TCP_KEEPALIVE, 1L)(CURLOPT_TCP_KEEPIDLE, kKeepAliveIdleSeconds)
     (CURLOPT_TCP_KEEPINTVL, kKeepAliveIntervalSeconds)(CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond)
     (CURLOPT_LOW_SPEED_TIME, stallSeconds);
  set.Also(ApplyTransferPolicy(handle));
  set.Also(ApplySystemProxy(handle, address));
  // An archive asked for over HTTPS is never handed over in the clear.
  if (httpsOnly) set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  return set.result();
}
