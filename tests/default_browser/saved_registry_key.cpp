/*
 * Moves a registry tree under a numbered backup key in HKEY_CURRENT_USER and copies it back in the
 * destructor; backup_ links the two steps and stays empty when there was no key.
 */
#include "tests/default_browser/saved_registry_key.h"

#include "win/reg_key.h"

namespace {

const char kBackupFolder[] = "Software\\CorvantaTestBackup";

bool CopyTree(HKEY fromRoot, const std::string& from, HKEY toRoot, const std::string& to) {
  win::RegKey source, target;
  if (RegOpenKeyExA(fromRoot, from.c_str(), 0, KEY_READ, source.put()) != ERROR_SUCCESS)
    return false;
  if (RegCreateKeyExA(toRoot, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.put(),
                      nullptr) != ERROR_SUCCESS)
    return false;
  // A null subkey makes RegCopyTreeA take the values and subkeys of the source key itself.
  return RegCopyTreeA(source.get(), nullptr, target.get()) == ERROR_SUCCESS;
}

bool Exists(HKEY root, const std::string& path) {
  win::RegKey key;
  return RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

}  // namespace

SavedRegistryKey::SavedRegistryKey(HKEY root, const std::string& path) : root_(root), path_(path) {
  if (!Exists(root_, path_)) return;
  static int counter = 0;
  // Process id and counter keep backups apart, such as 4242-0 and 4242-1, across parallel runs and
  // several objects in one run.
  backup_ = std::string(kBackupFolder) + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
  ok_ = CopyTree(root_, path_, HKEY_CURRENT_USER, backup_) &&
        RegDeleteTreeA(root_, path_.c_str()) == ERROR_SUCCESS && !Exists(root_, path_);
}

SavedRegistryKey::~SavedRegistryKey() {
  RegDeleteTreeA(root_, path_.c_str());
  if (backup_.empty()) return;
  // Returning here keeps the backup when copying it back fails.
  if (!CopyTree(HKEY_CURRENT_USER, backup_, root_, path_)) return;
  RegDeleteTreeA(HKEY_CURRENT_USER, backup_.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, kBackupFolder);  // only once it is empty
}
