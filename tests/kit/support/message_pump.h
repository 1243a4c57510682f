#pragma once
#include <windows.h>

#include <functional>

// Dispatches the thread's messages the way the kit's message loop does.
void PumpFor(DWORD milliseconds);
// Pumps until done() or the timeout; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000);
