#pragma once
#include <string>

// Creates or truncates the file and writes count bytes to it. True only when
// the file could be opened and every byte was written.
bool WriteBytesToFile(const std::string& path, const char* bytes, int count);
