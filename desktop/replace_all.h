#pragma once
#include <string>

// Replaces every occurrence of from in text by to, scanning left to right
// without overlap; inserted text is not scanned again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);
