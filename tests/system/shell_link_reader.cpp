#include "tests/system/shell_link_reader.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "win/com_ptr.h"

bool ReadShellLink(const std::string& linkPath, ShellLinkFields& fields) {
  win::ComApartment apartment;
  win::ComPtr<IShellLinkA> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              link.put_void())))
    return false;
  win::ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return false;
  WCHAR wide[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
  if (FAILED(file->Load(wide, STGM_READ))) return false;

  char text[INFOTIPSIZE] = {};
  if (FAILED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) return false;
  fields.target = text;
  if (FAILED(link->GetWorkingDirectory(text, MAX_PATH))) return false;
  fields.workingFolder = text;
  if (FAILED(link->GetDescription(text, INFOTIPSIZE))) return false;
  fields.description = text;
  int index = -1;
  if (FAILED(link->GetIconLocation(text, MAX_PATH, &index))) return false;
  fields.iconPath = text;
  fields.iconIndex = index;
  return true;
}
