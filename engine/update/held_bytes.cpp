#include "engine/update/held_bytes.h"

#include <cstring>

void HeldBytes::Add(uint64_t offset, std::string bytes) {
  if (bytes.empty()) return;
  // Parts that overlap or touch become one, so a read may cross them.
  uint64_t first = offset;
  std::string merged = std::move(bytes);
  for (auto it = parts_.begin(); it != parts_.end();) {
    const uint64_t end = it->first + it->second.size();
    const uint64_t mergedEnd = first + merged.size();
    if (it->first > mergedEnd || end < first) {
      ++it;
      continue;
    }
    if (it->first < first) {
      merged = it->second.substr(0, first - it->first) + merged;
      first = it->first;
    }
    if (end > first + merged.size()) merged += it->second.substr(first + merged.size() - it->first);
    it = parts_.erase(it);
  }
  parts_.emplace(first, std::move(merged));
}

bool HeldBytes::Holds(uint64_t first, uint64_t end) const {
  if (first >= end) return true;
  auto it = parts_.upper_bound(first);
  if (it == parts_.begin()) return false;
  --it;
  return end <= it->first + it->second.size();
}

uint64_t HeldBytes::HeldUpTo(uint64_t end) const {
  if (end == 0) return end;
  auto it = parts_.upper_bound(end - 1);
  if (it == parts_.begin()) return end;
  --it;
  return end <= it->first + it->second.size() ? it->first : end;
}

bool HeldBytes::Read(uint64_t offset, void* out, size_t length) {
  if (length == 0) return true;
  if (offset > total_ || length > total_ - offset) return false;
  if (!Holds(offset, offset + length)) {
    if (missingEnd_ == 0) {
      missingFirst_ = offset;
      missingEnd_ = offset + length;
    }
    return false;
  }
  auto it = --parts_.upper_bound(offset);
  std::memcpy(out, it->second.data() + (offset - it->first), length);
  return true;
}

ArchiveBytes HeldBytes::View() {
  ArchiveBytes bytes;
  bytes.size = total_;
  bytes.readAt = [this](uint64_t offset, void* out, size_t length) {
    return Read(offset, out, length);
  };
  return bytes;
}
