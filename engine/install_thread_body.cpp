#include "engine/install_thread_body.h"

#include "engine/install.h"
#include "engine/install_observer.h"
#include "engine/product_identity.h"

void InstallThreadBody(InstallObserver* mainWindow, std::string baseFolder) {
  ChosenBaseFolder = baseFolder;
  const std::string productFolder = ProductFolderOf(baseFolder);
  mainWindow->SetProductFolder(productFolder);
  Install& install = Install::Instance();
  install.progressCallback = [mainWindow](int value, const std::string& text) {
    mainWindow->OnInstallProgress(value, text);
  };
  install.statusCallback = [mainWindow](int code) { mainWindow->OnInstallStatus(code); };
  install.Run(productFolder);
}
