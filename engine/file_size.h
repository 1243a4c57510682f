#pragma once
#include <cstdint>
#include <string>

// Size of the file in bytes; 0 when it cannot be had or does not fit 32 bits.
uint32_t FileSizeOf(const std::string& path);
