#pragma once
#include <string>

#include "engine/switch/in_use_wait.h"
#include "win/cancel_signal.h"

// Removes a folder the installer made (staging, a switched-out installation)
// with everything in it. Links inside are removed, never followed. What
// other processes hold is left for the next run and marked for removal at
// the next restart. True when nothing is left.
bool RemoveInstallerTree(const std::string& folder);

// The same, but entries that other processes hold are waited for first
// (see InUseWait; the stop signal, which may be null, ends the wait).
bool RemoveInstallerTree(const std::string& folder, const win::CancelSignal* stop,
                         const InUseListener& listener);
