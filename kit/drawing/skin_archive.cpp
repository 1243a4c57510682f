#include "kit/drawing/skin_archive.h"

#include <cstring>
#include <new>

#include "zip/entry_decoder.h"

namespace kit {
namespace {

// General-purpose flag bit 0: the entry's data is encrypted.
constexpr uint16_t kEncryptedFlag = 1u << 0;

bool SameNameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

ArchiveBytes SkinArchive::BytesOfBuffer() const {
  ArchiveBytes bytes;
  bytes.size = buffer_.size();
  bytes.readAt = [this](uint64_t offset, void* out, size_t length) {
    if (offset > buffer_.size() || length > buffer_.size() - offset) return false;
    if (length > 0) std::memcpy(out, buffer_.data() + offset, length);
    return true;
  };
  return bytes;
}

bool SkinArchive::Open(const void* data, size_t size) {
  Close();
  if (data == nullptr || size == 0) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  try {
    buffer_.assign(bytes, bytes + size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (ReadCentralDirectory(BytesOfBuffer(), entries_) != DirectoryStatus::kOk) {
    Close();
    return false;
  }
  open_ = true;
  return true;
}

void SkinArchive::Close() {
  open_ = false;
  entries_.clear();
  buffer_.clear();
  ++generation_;
}

bool SkinArchive::Read(const std::string& name, std::string* bytes) const {
  bytes->clear();
  if (!open_) return false;
  for (const CentralEntry& entry : entries_) {
    if (!SameNameIgnoringAsciiCase(entry.rawName, name)) continue;
    if ((entry.flags & kEncryptedFlag) != 0 || entry.uncompressedSize > kMaxEntrySize) return false;
    const ArchiveBytes archive = BytesOfBuffer();
    EntryDecoder decoder(archive, entry);
    if (decoder.status() != EntryDecodeStatus::kOk) return false;
    bytes->resize(static_cast<size_t>(entry.uncompressedSize));
    if (!DecodeWhole(decoder, bytes->empty() ? nullptr : &(*bytes)[0], bytes->size())) {
      bytes->clear();
      return false;
    }
    return true;
  }
  return false;
}

SkinArchive& ProcessSkinArchive() {
  static SkinArchive archive;
  return archive;
}

SkinResourceLoad LoadSkinResource(HINSTANCE module, int id) {
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), "ZIPRES");
  if (info == nullptr) return SkinResourceLoad::kMissing;
  DWORD size = SizeofResource(module, info);
  HGLOBAL handle = LoadResource(module, info);  // module memory: nothing to free
  const void* data = handle ? LockResource(handle) : nullptr;
  if (data == nullptr || size == 0) return SkinResourceLoad::kMissing;
  return ProcessSkinArchive().Open(data, size) ? SkinResourceLoad::kLoaded
                                               : SkinResourceLoad::kUnreadable;
}

}  // namespace kit
