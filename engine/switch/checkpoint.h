#pragma once
#include <functional>
#include <string>

// Called with the name of each point an installation passes where a crash
// could leave it half-done ("switch:old-moved", "extract:12", ...). Empty in
// the product; tests end the process there to prove it can recover.
using CheckpointHook = std::function<void(const std::string& point)>;

inline void PassCheckpoint(const CheckpointHook& hook, const std::string& point) {
  if (hook) hook(point);
}
