#include "engine/system/file_holders.h"

#include <cstring>

#include "win/ansi_text.h"
#include "win/find_handle.h"
#include "win/restart_manager_session.h"

namespace {

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

std::string Ansi(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string narrow(length, '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], length, nullptr, nullptr);
  narrow.resize(length - 1);
  return narrow;
}

// Every file below a folder; links to folders are not entered.
void CollectFiles(const std::string& folder, std::vector<std::wstring>& files) {
  WIN32_FIND_DATAA entry;
  win::FindHandle find(FindFirstFileA((folder + "\\*").c_str(), &entry));
  if (!find.valid()) return;
  do {
    if (IsDotEntry(entry.cFileName)) continue;
    const std::string path = folder + "\\" + entry.cFileName;
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      files.push_back(win::WideFromAnsi(path));
    } else if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      CollectFiles(path, files);
    }
  } while (FindNextFileA(find.get(), &entry));
}

FileHolderAnswer Unknown(const char* step, DWORD error, size_t filesAsked) {
  FileHolderAnswer answer;
  answer.step = step;
  answer.error = error;
  answer.filesAsked = filesAsked;
  return answer;
}

}  // namespace

FileHolderAnswer FindFileHolders(const std::vector<std::string>& folders) {
  std::vector<std::wstring> files;
  for (const std::string& folder : folders) CollectFiles(folder, files);

  win::RestartManagerSession session;
  if (session.error() != ERROR_SUCCESS) return Unknown("RmStartSession", session.error(), 0);
  std::vector<LPCWSTR> names;
  names.reserve(files.size());
  for (const std::wstring& file : files) names.push_back(file.c_str());
  DWORD error = RmRegisterResources(session.get(), static_cast<UINT>(names.size()), names.data(),
                                    0, nullptr, 0, nullptr);
  if (error != ERROR_SUCCESS) return Unknown("RmRegisterResources", error, files.size());

  // The list may grow between the call that sizes it and the one that fills it.
  std::vector<RM_PROCESS_INFO> found;
  UINT count = 0;
  for (;;) {
    UINT needed = 0;
    count = static_cast<UINT>(found.size());
    DWORD reasons = 0;
    error = RmGetList(session.get(), &needed, &count, found.empty() ? nullptr : found.data(),
                      &reasons);
    if (error != ERROR_MORE_DATA) break;
    found.resize(needed);
  }
  if (error != ERROR_SUCCESS) return Unknown("RmGetList", error, files.size());

  FileHolderAnswer answer;
  answer.known = true;
  answer.filesAsked = files.size();
  for (UINT i = 0; i < count && i < found.size(); ++i) {
    answer.holders.push_back({Ansi(found[i].strAppName), found[i].Process.dwProcessId});
  }
  return answer;
}

std::string HolderNames(const std::vector<FileHolder>& holders) {
  std::string names;
  for (const FileHolder& holder : holders) {
    if (!names.empty()) names += ", ";
    names += holder.appName + " (pid " + std::to_string(holder.id) + ")";
  }
  return names;
}
