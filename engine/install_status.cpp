/*
 * Scales a download percentage linearly onto the bar; 50 gives 45, and the cast drops any
 * fraction.
 */
#include "engine/install_status.h"

namespace {
constexpr double kDownloadShare = 0.8;
constexpr double kDownloadStart = 5.0;
}  // namespace

int DisplayedDownloadPercent(int percent) {
  return static_cast<int>(percent * kDownloadShare + kDownloadStart);
}
