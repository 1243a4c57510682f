#pragma once

class Install;

// Body of the installation thread: runs the installation, then tells the
// observer that the run has ended.
void InstallThreadBody(Install& install);
