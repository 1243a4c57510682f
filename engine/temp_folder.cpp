/*
 * Wraps GetTempPathA, mapping failure or an overlong path to an empty string.
 */
#include "engine/temp_folder.h"

#include <windows.h>

std::string TemporaryFolder() {
  char buf[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(sizeof buf, buf);
  if (n == 0 || n > MAX_PATH) return std::string();
  return std::string(buf, n);
}
