#pragma once
#include <string>

// The name an entry is extracted under: drive prefixes, leading separators
// and everything up to a "<sep>..<sep>" are dropped, repeatedly. The result
// can still climb out of the base folder ("../x"); callers check containment.
std::string ReduceEntryName(const std::string& storedName);
