#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/extract/zip_reader.h"
#include "engine/update/update_bytes.h"

// Which entries of the new archive the earlier installation may already
// hold: a file entry whose installed file, at the name extraction gives
// it, has the entry's size. Whether its bytes are the entry's is learnt
// while copying it (its CRC-32). Each candidate's entry is rewritten in the
// reader as a stored entry whose data is the installed file.
struct ReusePlan {
  std::vector<int> folders;     // folder entries: made, nothing to fetch
  std::vector<int> candidates;  // file entries that may be copied
  std::vector<int> fetched;     // file entries that must be fetched
  uint64_t candidateBytes = 0;
  std::vector<uint64_t> sizes;  // every entry's uncompressed size
};

// False with `failure` set when an entry cannot be extracted at all (an
// unsafe name, an encrypted file, two entries of one name): the whole
// archive decides then, as it would without an earlier installation.
bool PlanReuse(ZipReader& reader, const std::vector<CentralEntry>& directory,
               const std::string& productFolder, UpdateBytes& bytes, ReusePlan& plan,
               std::string& failure);
