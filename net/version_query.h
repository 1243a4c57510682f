#pragma once
#include <string>

// Asks the version service where the newest product archive lies. Returns 0
// and writes both outputs when the answer's code is exactly "0" and its
// archive address is an HTTPS address on the download host; otherwise 1 and
// the outputs keep their values. Blocks for at most about 10 seconds.
int QueryVersion(std::string& archiveAddress, std::string& productVersion);
