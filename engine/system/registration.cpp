#include "engine/system/registration.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "engine/identity/product_identity.h"
#include "win/reg_key.h"
#include "win/registry_text.h"

namespace {

// Both builds must land where the 32-bit installer has always written.
const REGSAM kView = KEY_WOW64_32KEY;
const DWORD kValueBufferSize = 512;

using NamedText = std::pair<const char*, std::string>;

win::RegKey OpenForWriting(const std::string& path) {
  win::RegKey key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_WRITE | kView, key.put()) ==
      ERROR_SUCCESS)
    return key;
  win::RegKey created;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE | kView, nullptr, created.put(), nullptr) != ERROR_SUCCESS)
    return win::RegKey();
  created.reset();
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_WRITE | kView, key.put()) !=
      ERROR_SUCCESS)
    return win::RegKey();
  return key;
}

bool SetText(HKEY key, const char* name, const std::string& text) {
  const auto* data = reinterpret_cast<const BYTE*>(text.c_str());
  return RegSetValueExA(key, name, 0, REG_SZ, data, static_cast<DWORD>(text.size() + 1)) ==
         ERROR_SUCCESS;
}

// Writes the values in order and stops at the first failure.
bool WriteKey(const std::string& path, const std::vector<NamedText>& values) {
  win::RegKey key = OpenForWriting(path);
  if (!key.valid()) return false;
  for (const NamedText& value : values) {
    if (!SetText(key.get(), value.first, value.second)) return false;
  }
  return true;
}


}  // namespace

bool RegisterProduct(const std::string& baseFolder, const std::string& version) {
  const std::string productFolder = ProductFolderOf(baseFolder);
  const bool productKeyWritten = WriteKey(ProductRegistryKey(), {
      {"InstallDir", baseFolder},
      {"Version", version},
      {"AllUser", "1"},
  });
  if (!productKeyWritten) return false;

  const bool uninstallEntryWritten = WriteKey(UninstallRegistryKey(), {
      {"DisplayName", ProductIdentity.displayName},
      {"UninstallString", "\"" + UninstallerPathOf(productFolder) + "\""},
      {"DisplayIcon", ExecutablePathOf(productFolder)},
      {"Publisher", ProductIdentity.publisher},
      {"HelpLink", ProductIdentity.webSite},
      {"DisplayVersion", version},
      {"InstallLocation", productFolder},
  });
  if (!uninstallEntryWritten) return false;
  // Lets the change settle before the install-end report follows.
  Sleep(500);
  return true;
}

bool ReadInstalledProduct(std::string& installDir, std::string& version) {
  win::RegKey key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ProductRegistryKey().c_str(), 0, KEY_READ | kView,
                    key.put()) != ERROR_SUCCESS)
    return false;
  std::string dir, ver;
  if (!win::ReadRegistryText(key.get(), "InstallDir", kValueBufferSize, dir) ||
      !win::ReadRegistryText(key.get(), "Version", kValueBufferSize, ver)) {
    return false;
  }
  installDir = dir;
  version = ver;
  return true;
}
