/*
 * Hands the outcome of Run to the observer on the calling thread.
 */
#include "engine/install_thread_body.h"

#include "engine/install.h"

void InstallThreadBody(Install& install) {
  const InstallOutcome outcome = install.Run();
  install.Observer().OnInstallEnded(outcome);
}
