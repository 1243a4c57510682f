#pragma once
#include <string>

#include "engine/extract/entry_target_path.h"

// The platform's resolution of a path: GetFullPathNameW, with room for any
// path up to the classic limit resolved again with a separator added.
bool WindowsFullPathOf(const std::wstring& path, std::wstring& full);
