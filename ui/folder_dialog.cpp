/*
 * Shows the shell's folder browser and turns the chosen item into a file system path; path is
 * written only on success.
 */
#include "ui/folder_dialog.h"

#include <windows.h>
#include <shlobj.h>

namespace {

// Owns an item identifier list from the shell.
class ItemIdList {
 public:
  explicit ItemIdList(LPITEMIDLIST p) : p_(p) {}
  ~ItemIdList() { if (p_) CoTaskMemFree(p_); }
  ItemIdList(const ItemIdList&) = delete;
  ItemIdList& operator=(const ItemIdList&) = delete;
  LPITEMIDLIST get() const { return p_; }

 private:
  LPITEMIDLIST p_;
};

}  // namespace

bool BrowseForInstallFolder(std::string& path) {
  BROWSEINFOA info = {};
  info.lpszTitle = "Please select the installation directory";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
  // The shell allocates the list for the caller, so the wrapper frees it on each return below.
  ItemIdList chosen(SHBrowseForFolderA(&info));
  if (!chosen.get()) return false;
  char buffer[MAX_PATH] = {};
  if (!SHGetPathFromIDListA(chosen.get(), buffer)) return false;
  path = buffer;
  return true;
}
