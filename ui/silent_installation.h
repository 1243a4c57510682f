#pragma once
#include <string>

#include "engine/run_log.h"
#include "ui/exit_codes.h"

// The whole installation with no window (/S): the same write probe as the
// window's INSTALL, the same run; the product is not started. Returns the
// exit code for the outcome. `wholeArchive` (/FULL): no update by ranges.
ExitCode RunSilentInstallation(const std::string& baseFolder, bool wholeArchive, RunLog& log);
