#pragma once
#include <cstdint>
#include <vector>

#include "engine/update/held_bytes.h"
#include "zip/central_directory.h"

// The central directory of an archive known only by the parts fetched so
// far (its tail, at first), with the checks the directory of a downloaded
// archive passes before anything is extracted from it.
struct RemoteDirectory {
  enum class State {
    kRead,      // entries hold the directory
    kNeedMore,  // the part [needFirst, needEnd) is wanted first
    kRefused,   // not an archive we read (status says why)
  };
  State state = State::kRefused;
  DirectoryStatus status = DirectoryStatus::kOk;
  DirectoryLocation where;
  uint64_t needFirst = 0;
  uint64_t needEnd = 0;
  std::vector<CentralEntry> entries;
};

RemoteDirectory ReadRemoteDirectory(HeldBytes& held);

// The bytes fetched to read a directory: the end record with the longest
// comment a ZIP may carry.
inline constexpr uint64_t kDirectoryTailSize = 22 + 0xFFFF;
