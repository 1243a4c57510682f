#pragma once
#include <string>

class InstallObserver;

// Body of the installation thread: records the chosen base folder, hands the
// product folder to the window, binds the callbacks and runs the installation.
void InstallThreadBody(InstallObserver* mainWindow, std::string baseFolder);
