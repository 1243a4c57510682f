#pragma once
#include <string>

// Removes the downloaded archive. The name lies in a folder that others can
// write, so a link planted there is left alone rather than followed: only a
// plain file reached directly is deleted.
void RemoveTempArchive(const std::string& path);
