#pragma once
#include <windows.h>

#include <string>

// Moves a registry key (with everything below it) aside for a test, so the
// test starts without it, and on destruction replaces whatever the test left
// there with the original.
class SavedRegistryKey {
 public:
  SavedRegistryKey(HKEY root, const std::string& path);
  ~SavedRegistryKey();
  SavedRegistryKey(const SavedRegistryKey&) = delete;
  SavedRegistryKey& operator=(const SavedRegistryKey&) = delete;

  // False when an existing key could not be saved or removed.
  bool ok() const { return ok_; }

 private:
  HKEY root_;
  std::string path_;
  std::string backup_;  // below HKEY_CURRENT_USER; empty when the key did not exist
  bool ok_ = true;
};
