#pragma once

// The installer's process exit codes (also in the usage text and README).
enum ExitCode : int {
  kExitSuccess = 0,
  kExitLayoutUnreadable = 1,  // the skin package could not be read
  kExitBadCommandLine = 2,
  kExitDownloadFailed = 3,
  kExitArchiveFailed = 4,     // the archive or its extraction failed
  kExitNoPermission = 5,      // the folder cannot take the installation
  kExitCancelled = 6,
  kExitAlreadyRunning = 7,    // silent mode: another installer is running
};
