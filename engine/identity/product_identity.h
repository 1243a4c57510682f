#pragma once
#include <string>

// The one product this installer installs, and every name derived from it.
// Paths are joined by plain concatenation with one backslash; nothing is
// normalised, so a base folder ending in "\" yields a doubled separator.

struct ProductIdentityFields {
  const std::string displayName;
  const std::string publisher;
  const std::string version;  // recorded unless the version service names a newer one
  const std::string webSite;
};

extern const ProductIdentityFields ProductIdentity;

extern const char* const PublisherSiteHost;
extern const char* const DownloadHost;
extern const char* const DefaultBaseFolder;
extern const std::string FallbackArchiveAddress;
extern const char* const UninstallerFileName;
extern const char* const AdbProcessName;

std::string ProductFolderOf(const std::string& baseFolder);
std::string ExecutableFileName();
std::string ExecutablePathOf(const std::string& productFolder);
std::string UninstallerPathOf(const std::string& productFolder);
std::string ProductRegistryKey();
std::string UninstallRegistryKey();
std::string ProbeMarkerPathOf(const std::string& productFolder);

// True when the path exists as a file or a folder; opens nothing.
bool FileExists(const std::string& path);
