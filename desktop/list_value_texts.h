#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The data of every value of an open key, read as text whatever its type (up
// to the first zero byte), in the registry's index order. A value whose data
// cannot be read (longer than 16383 bytes) gives an empty text.
std::vector<std::string> ListValueTexts(HKEY key);
