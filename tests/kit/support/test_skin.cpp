#include "tests/kit/support/test_skin.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <cstdio>
#include <memory>

#include "kit/drawing/gdiplus_runtime.h"
#include "kit/window/paint_manager.h"
#include "tests/zip/zip_writer.h"
#include "win/com_ptr.h"

std::string MakeZip(const ZipEntries& entries) {
  std::vector<CraftedEntry> crafted;
  for (const auto& [name, bytes] : entries) {
    CraftedEntry entry = File(name, bytes);
    entry.deflated = true;
    crafted.push_back(entry);
  }
  return CraftZip(crafted);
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
