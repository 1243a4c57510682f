// Our reading of a ZIP archive's structure on arbitrary bytes, and every
// entry it finds on through the checks a name must pass before anything is
// written: extra fields, name reduction, the decoding of the reduced name,
// name safety, the target path, the overlap check.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "zip/entry_name_reduction.h"
#include "zip/entry_name_safety.h"
#include "engine/extract/entry_target_path.h"
#include "zip/stored_name_decoding.h"
#include "zip/central_directory.h"
#include "zip/entry_overlap.h"

namespace {

constexpr uint16_t kUnicodePathId = 0x7075;
constexpr uint16_t kExtendedTimestampId = 0x5455;
constexpr uint16_t kZip64Id = 0x0001;
constexpr uint16_t kUtf8NameFlag = 0x0800;

// Stands in for the ANSI code page: each byte its own character, as in
// Latin-1, except one byte that converts to nothing.
constexpr unsigned char kUnconvertible = 0x81;
std::wstring ModelWideFromAnsi(const std::string& text) {
  std::wstring wide;
  for (char c : text) {
    if (static_cast<unsigned char>(c) == kUnconvertible) return L"";
    wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  return wide;
}

// UTF-16 code units that pair their surrogates.
bool IsWellFormedUtf16(const std::wstring& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (++i == text.size() || text[i] < 0xDC00 || text[i] > 0xDFFF) return false;
    }
  }
  return true;
}

// A model of how Windows resolves an absolute path: separators unified,
// "." dropped, ".." climbing, and trailing dots and spaces trimmed from
// each component (a component left empty is dropped).
bool ModelFullPathOf(const std::wstring& path, std::wstring& full) {
  if (path.size() < 3 || path[1] != L':') return false;
  std::vector<std::wstring> parts;
  std::wstring part;
  auto flush = [&]() {
    while (!part.empty() && (part.back() == L'.' || part.back() == L' ')) part.pop_back();
    if (!part.empty()) parts.push_back(part);
    part.clear();
  };
  for (size_t i = 3; i <= path.size(); ++i) {
    const wchar_t c = i < path.size() ? path[i] : L'\\';
    if (c == L'\\' || c == L'/') {
      if (part == L"..") {
        if (!parts.empty()) parts.pop_back();
        part.clear();
      } else {
        flush();
      }
    } else {
      part += c;
    }
  }
  full = path.substr(0, 2);
  for (const std::wstring& p : parts) full += L"\\" + p;
  if (parts.empty()) full += L"\\";
  if (path.back() == L'\\' && !parts.empty()) full += L"\\";
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ArchiveBytes bytes;
  bytes.size = size;
  bytes.readAt = [data, size](uint64_t offset, void* out, size_t length) {
    if (offset > size || length > size - offset) return false;
    std::memcpy(out, data + offset, length);
    return true;
  };
  std::vector<CentralEntry> entries;
  if (ReadCentralDirectory(bytes, entries) != DirectoryStatus::kOk) return 0;
  for (const CentralEntry& e : entries) {
    // What the directory claims must lie inside the file.
    if (e.dataStart > e.dataEnd || e.dataEnd > size) __builtin_trap();
    std::string field;
    for (uint16_t id : {kUnicodePathId, kExtendedTimestampId, kZip64Id}) {
      if (FindExtraField(e.extra, id, field) && field.size() > e.extra.size()) __builtin_trap();
    }
    const std::string reduced = ReduceEntryName(e.rawName);
    const bool isUtf8 = (e.flags & kUtf8NameFlag) != 0;
    std::wstring wide;
    if (!DecodeStoredName(reduced, isUtf8, ModelWideFromAnsi, wide)) continue;
    if (isUtf8 && (wide.size() > reduced.size() || !IsWellFormedUtf16(wide))) __builtin_trap();
    IsSafeEntryName(e.rawName, wide);
    const std::wstring base = L"C:\\Program Files\\Product\\";
    const bool isFolder = !reduced.empty() && (reduced.back() == '/' || reduced.back() == '\\');
    std::wstring fullPath, relativePath;
    if (ResolveEntryTarget(base, e.rawName, wide, isFolder, fullPath, relativePath,
                           ModelFullPathOf) == TargetPathStatus::kOk) {
      // Whatever is accepted lies strictly below the base folder; only a
      // folder may be the base folder itself.
      const bool isBase = fullPath + L"\\" == base;
      if (isBase ? !isFolder || !relativePath.empty()
                 : fullPath.compare(0, base.size(), base) != 0 || fullPath.size() <= base.size() ||
                       fullPath.find(L"\\..\\") != std::wstring::npos) {
        __builtin_trap();
      }
    }
  }
  EntriesOverlap(entries);
  return 0;
}
