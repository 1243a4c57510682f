#pragma once
#include <string>

#include "net/service_answer.h"
#include "win/cancel_signal.h"

// Asks the version service where the newest product archive lies. Accepted,
// with both outputs written, when the answer's code is exactly "0" and its
// archive address is an HTTPS address on downloadHost; otherwise refused and
// the outputs keep their values. Blocks for at most about 10 seconds, less
// when `cancel` (may be null) is raised.
ServiceAnswer QueryVersion(const std::string& downloadHost, const win::CancelSignal* cancel,
                           std::string& archiveAddress, std::string& productVersion);
