#include "engine/identity/product_identity.h"

#include <windows.h>

#include "settings/build_settings.h"

const char* const PublisherSiteHost = corvanta::settings::kPublisherSiteHost;
const char* const DownloadHost = corvanta::settings::kDownloadHost;
const char* const DefaultBaseFolder = "C:\\Program Files (x86)";
const char* const UninstallerFileName = "unins000.exe";
const char* const AdbProcessName = "adb.exe";

const ProductIdentityFields ProductIdentity = {
    "Corvanta Chatrion Transfer",
    "Corvanta Technology Co., Ltd",
    "0.0.1",
    std::string("https://") + corvanta::settings::kPublisherSiteHost,
};

const std::string FallbackArchiveAddress =
    std::string("https://") + corvanta::settings::kDownloadHost +
    "/products/corvanta-chatrion-transfer.zip";

std::string ProductFolderOf(const std::string& baseFolder) {
  return baseFolder + "\\" + ProductIdentity.displayName;
}

std::string ExecutableFileName() { return ProductIdentity.displayName + ".exe"; }

std::string ExecutablePathOf(const std::string& productFolder) {
  return productFolder + "\\" + ExecutableFileName();
}

std::string UninstallerPathOf(const std::string& productFolder) {
  return productFolder + "\\" + UninstallerFileName;
}

std::string ProductRegistryKey() { return "Software\\" + ProductIdentity.displayName; }

std::string UninstallRegistryKey() {
  return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
         ProductIdentity.displayName;
}

std::string ProbeMarkerPathOf(const std::string& productFolder) {
  return productFolder + "\\.lifile";
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
