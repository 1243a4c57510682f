#pragma once
#include <windows.h>

#include <string>

// Writes the link file linkPath pointing at target, starting in the target's
// folder, with the target's icon iconIndex and the product's description.
// Returns S_OK on success, E_INVALIDARG when target is empty, else the
// failing HRESULT (including that of the save). Initialises COM on the
// thread for the call.
HRESULT CreateShellLink(const std::string& target, const std::string& linkPath, int iconIndex);

// "<common desktop>\<name>.lnk" to target, then tells the shell about it.
// Returns the link's path, or "" when it could not be made (a failure
// leaves no link).
std::string CreateDesktopShortcut(const std::string& target, const std::string& name,
                                  int iconIndex);

// Same in the common Start menu folder itself (not its Programs folder).
std::string CreateStartMenuShortcut(const std::string& target, const std::string& name,
                                    int iconIndex);
