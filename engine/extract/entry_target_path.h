#pragma once
#include <functional>
#include <string>

enum class TargetPathStatus {
  kOk,
  kUnsafeName,  // a name Windows would read as a device, stream or drive
  kTooLong,     // longer than 259 characters
  kOutside,     // resolves outside the base folder
};

// Where an entry lands: the base folder (ending in a separator) plus the
// decoded reduced name, resolved the way Windows resolves it. A file must
// resolve strictly below the base folder; a folder may also be the base
// folder itself. The resolved path must hold no "." or ".." component and
// must resolve to itself again, so the answer does not depend on how the
// platform treats unusual names. On kOk, fullPath is the resolved path and
// relativePath the part below the base folder ("" for the base folder),
// with '\' separators.
//
// `fullPathOf` resolves a path the way the platform does (on Windows,
// GetFullPathNameW; see entry_target_path_win.h); false when it cannot.
using FullPathFunction = std::function<bool(const std::wstring& path, std::wstring& full)>;
TargetPathStatus ResolveEntryTarget(const std::wstring& baseFolder, const std::string& storedName,
                                    const std::wstring& reducedName, bool isDirectory,
                                    std::wstring& fullPath, std::wstring& relativePath,
                                    const FullPathFunction& fullPathOf);
