#pragma once
#include <string>

// Install reports to the telemetry service. Each is one HTTPS form POST,
// bounded by a 10-second time-out; the result is 0 when the service answers
// with code "0", else 1. Callers go on the same way whatever the result.

// Body: system=<system>&lang=en
int ReportInstallStart(const std::string& system);

// Body: status=<status>&tm=<seconds>&system=<system>&error=<errorText>&lang=en
// Values are form-encoded (see EncodeFormValue); an over-long error text is
// shortened so that the body stays within 1023 bytes.
int ReportInstallEnd(int status, const std::string& errorText, int seconds,
                     const std::string& system);
