/*
 * Builds skin archives and PNG images in memory, so that a test needs no skin files on disk.
 * MakePng draws a picture pixel by pixel and returns its encoded bytes, which can go into MakeZip
 * as an entry. ScopedSkin passes such an archive to the kit and closes it in its destructor. Both
 * kit calls are static and take no handle, so the lives of two ScopedSkin objects should not
 * overlap.
 */
#include "tests/kit/support/test_skin.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>
#include <zip.h>

#include <cstdio>
#include <memory>

#include "kit/gdiplus_runtime.h"
#include "kit/paint_manager.h"
#include "win/com_ptr.h"

std::string MakeZip(const ZipEntries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
  zip_error_fini(&error);
  if (archive == nullptr) {
    // zip_open_from_source takes over the source only on success, so here it is still ours to
    // free.
    if (buffer) zip_source_free(buffer);
    return std::string();
  }
  zip_source_keep(buffer);  // read the result back after zip_close
  for (const auto& [name, bytes] : entries) {
    // The source points at the entry's bytes without copying them (the last argument is 0), so
    // entries must stay alive until zip_close has read them.
    zip_source_t* entry = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_int64_t index = zip_file_add(archive, name.c_str(), entry, ZIP_FL_OVERWRITE);
    if (index < 0) {
      // zip_file_add owns the source only on success. A rejected entry is left out and the rest of
      // the archive is still built.
      zip_source_free(entry);
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  std::string out;
  if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
    char chunk[65536];
    zip_int64_t got;
    while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(got));
    zip_source_close(buffer);
  } else {
    zip_discard(archive);
  }
  zip_source_free(buffer);
  return out;
}

namespace {

bool PngEncoder(CLSID* clsid) {
  // The size is in bytes and exceeds count structures, because the strings they point to share the
  // same buffer.
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string MakePng(int width, int height, const std::function<uint32_t(int x, int y)>& color) {
  if (!kit::EnsureGdiplus()) return std::string();
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(color(x, y)));
  }
  CLSID png;
  if (!PngEncoder(&png)) return std::string();
  win::ComPtr<IStream> stream;
  *stream.put() = SHCreateMemStream(nullptr, 0);
  if (!stream || bitmap.Save(stream.get(), &png, nullptr) != Gdiplus::Ok) return std::string();
  STATSTG stat = {};
  stream->Stat(&stat, STATFLAG_NONAME);
  // Save leaves the stream position behind the written data, so go back to the start before
  // reading.
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
  ULONG read = 0;
  stream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &read);
  // Read may deliver fewer bytes than asked for; keep only those that came.
  bytes.resize(read);
  return bytes;
}

ScopedSkin::ScopedSkin(const ZipEntries& entries) {
  std::string zip = MakeZip(entries);
  ok_ = kit::CPaintManagerUI::SetResourceZip(zip.data(), zip.size());
}

ScopedSkin::~ScopedSkin() { kit::CPaintManagerUI::CloseResourceZip(); }
