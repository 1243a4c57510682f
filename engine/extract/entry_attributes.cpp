#include "engine/extract/entry_attributes.h"

namespace {

constexpr uint8_t kMsDos = 0, kMacintosh = 7, kNtfs = 10, kVfat = 14;
constexpr DWORD kDosBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                           FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY |
                           FILE_ATTRIBUTE_ARCHIVE;
constexpr uint32_t kUnixTypeMask = 0170000, kUnixDirectory = 0040000, kUnixOwnerWrite = 0200;

}  // namespace

DWORD EntryAttributes(uint8_t madeBySystem, uint32_t externalAttributes) {
  switch (madeBySystem) {
    case kMsDos: case kMacintosh: case kNtfs: case kVfat:
      return externalAttributes & kDosBits;
    default:
      break;
  }
  const uint32_t mode = externalAttributes >> 16;
  DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
  if ((mode & kUnixTypeMask) == kUnixDirectory) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(mode & kUnixOwnerWrite)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}
