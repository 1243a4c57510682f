#include "engine/system/probe_install_folder.h"

#include <windows.h>

#include "engine/identity/product_identity.h"
#include "engine/system/write_bytes_to_file.h"

bool ProbeInstallFolder(const std::string& baseFolder) {
  if (!FileExists(baseFolder)) return false;
  const std::string productFolder = ProductFolderOf(baseFolder);
  // One level only: the base folder is its parent and exists.
  if (!FileExists(productFolder + "\\") && !CreateDirectoryA(productFolder.c_str(), nullptr))
    return false;
  static const char kMarker[] = {'0', '9'};
  return WriteBytesToFile(ProbeMarkerPathOf(productFolder), kMarker, sizeof kMarker);
}
