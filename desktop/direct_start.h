#pragma once
#include <string>

// Creates the process of commandLine in workingFolder ("" for this
// process's), shown normally, without handing it any of this process's
// handles. Does not wait for it. Returns 0 or the Windows error.
unsigned long StartWithoutInheritance(const std::string& commandLine,
                                      const std::string& workingFolder);
