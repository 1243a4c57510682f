#pragma once
#include <string>

// The text between the first `begin` marker and the first `end` marker after
// it; empty when either is missing. The text is searched only up to its first
// zero byte. Service answers are read this way and never parsed as JSON.
std::string ExtractBetween(const std::string& text, const std::string& begin,
                           const std::string& end);
