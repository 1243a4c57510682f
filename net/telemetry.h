#pragma once
#include <string>

#include "net/service_answer.h"
#include "win/cancel_signal.h"

// Install reports to the telemetry service. Each is one HTTPS form POST;
// accepted when the service answers with code "0". Callers go on the same
// way whatever the answer.

// Seconds a report may take unless the caller needs it shorter.
inline constexpr int kReportTimeoutSeconds = 10;

// Body: system=<system>&lang=en. Abandoned early when `cancel` (may be null)
// is raised.
ServiceAnswer ReportInstallStart(const std::string& system, const win::CancelSignal* cancel);

// Body: status=<status>&tm=<seconds>&system=<system>&error=<errorText>&lang=en
// Values are form-encoded (see EncodeFormValue); an over-long error text is
// shortened so that the body stays within 1023 bytes.
ServiceAnswer ReportInstallEnd(int status, const std::string& errorText, int seconds,
                               const std::string& system,
                               int timeoutSeconds = kReportTimeoutSeconds);
