#include "engine/system/shortcuts.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "win/com_ptr.h"

namespace {

// Two characters in code page 936, passed unchanged whatever the system's
// code page is.
const char kDescription[] = "\xC3\xE8\xCA\xF6";

std::string LinkPathIn(int folderId, const std::string& name) {
  char folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, folder)))
    return std::string();
  return std::string(folder) + "\\" + name + ".lnk";
}

std::string CreateShortcutIn(int folderId, const std::string& target, const std::string& name,
                             int iconIndex) {
  const std::string linkPath = LinkPathIn(folderId, name);
  if (linkPath.empty()) return linkPath;
  const HRESULT made = CreateShellLink(target, linkPath, iconIndex);
  // Sent even when the link failed; FLUSH returns only after delivery.
  SHChangeNotify(SHCNE_CREATE | SHCNE_INTERRUPT, SHCNF_PATHA | SHCNF_FLUSH, linkPath.c_str(),
                 nullptr);
  return SUCCEEDED(made) ? linkPath : std::string();
}

// The link path as UTF-16; a longer path than the shell accepts is refused
// rather than cut, which would save the link somewhere else.
HRESULT WideLinkPath(const std::string& linkPath, WCHAR (&wide)[MAX_PATH]) {
  if (!MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH))
    return HRESULT_FROM_WIN32(GetLastError());
  return S_OK;
}

std::string WorkingFolderOf(const std::string& target) {
  const size_t slash = target.rfind('\\');
  return slash == std::string::npos ? std::string() : target.substr(0, slash);
}

}  // namespace

HRESULT CreateShellLink(const std::string& target, const std::string& linkPath, int iconIndex) {
  if (target.empty()) return E_INVALIDARG;
  win::ComApartment apartment;
  win::ComPtr<IShellLinkA> link;
  HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                link.put_void());
  if (FAILED(hr)) return hr;

  link->SetPath(target.c_str());
  link->SetDescription(kDescription);
  link->SetWorkingDirectory(WorkingFolderOf(target).c_str());
  link->SetIconLocation(target.c_str(), iconIndex);

  win::ComPtr<IPersistFile> file;
  hr = link->QueryInterface(IID_IPersistFile, file.put_void());
  if (FAILED(hr)) return hr;
  WCHAR wide[MAX_PATH] = {};
  hr = WideLinkPath(linkPath, wide);
  if (FAILED(hr)) return hr;
  hr = file->Save(wide, TRUE);
  return FAILED(hr) ? hr : S_OK;
}

std::string CreateDesktopShortcut(const std::string& target, const std::string& name,
                                  int iconIndex) {
  return CreateShortcutIn(CSIDL_COMMON_DESKTOPDIRECTORY, target, name, iconIndex);
}

std::string CreateStartMenuShortcut(const std::string& target, const std::string& name,
                                    int iconIndex) {
  return CreateShortcutIn(CSIDL_COMMON_STARTMENU, target, name, iconIndex);
}
