#pragma once
#include <windows.h>

#include "engine/install_status.h"

// Installation values travel from the worker thread to the window thread as
// posted messages: the worker never waits, and the window applies them in
// the order they were posted. A value posted after the window is gone is lost.
constexpr UINT kInstallStatusMessage = WM_APP + 19;
constexpr UINT kInstallProgressMessage = WM_APP + 20;
constexpr UINT kInstallEndedMessage = WM_APP + 21;

void PostInstallStatus(HWND window, InstallStatus status);
void PostInstallProgress(HWND window, int value);
void PostInstallEnded(HWND window, InstallOutcome outcome);
