#pragma once
#include <cstdint>
#include <string>

// False when the volume that holds (or would hold) folder has less free
// space for this user than `bytes`. When the free space cannot be learned,
// the answer is true and later writes report any shortage themselves.
bool VolumeHasRoomFor(const std::string& folder, uint64_t bytes);
