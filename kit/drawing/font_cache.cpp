#include "kit/drawing/font_cache.h"

#include <cwchar>
#include <map>
#include <memory>
#include <string>

#include "kit/drawing/gdiplus_runtime.h"
#include "win/gdi_object.h"
#include "win/memory_dc.h"

namespace kit {
namespace {

std::wstring KeyOf(const FontSpec& s) {
  return s.face + L"|" + std::to_wstring(s.size) + (s.bold ? L"b" : L"") + (s.italic ? L"i" : L"") +
         (s.underline ? L"u" : L"");
}

struct FontCache {
  win::MemoryDc dc{nullptr};
  std::map<std::wstring, std::unique_ptr<Gdiplus::Font>> gdiplus;
  std::map<std::wstring, win::FontHandle> gdi;
};

FontCache& Cache() {
  EnsureGdiplus();
  static FontCache cache;
  return cache;
}

}  // namespace

LOGFONTW LogFontOf(const FontSpec& spec) {
  LOGFONTW lf = {};
  lf.lfHeight = -spec.size;
  lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = spec.italic ? TRUE : FALSE;
  lf.lfUnderline = spec.underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = ANTIALIASED_QUALITY;
  wcsncpy(lf.lfFaceName, spec.face.c_str(), LF_FACESIZE - 1);
  return lf;
}

Gdiplus::Font* FindGdiplusFont(const FontSpec& spec) {
  FontCache& cache = Cache();
  std::wstring key = KeyOf(spec);
  auto it = cache.gdiplus.find(key);
  if (it != cache.gdiplus.end()) return it->second.get();

  LOGFONTW lf = LogFontOf(spec);
  auto font = std::make_unique<Gdiplus::Font>(cache.dc.get(), &lf);
  if (font->GetLastStatus() != Gdiplus::Ok) {
    INT style = (spec.bold ? Gdiplus::FontStyleBold : 0) | (spec.italic ? Gdiplus::FontStyleItalic : 0) |
                (spec.underline ? Gdiplus::FontStyleUnderline : 0);
    font = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(),
                                           static_cast<Gdiplus::REAL>(spec.size), style,
                                           Gdiplus::UnitPixel);
  }
  return cache.gdiplus.emplace(key, std::move(font)).first->second.get();
}

HFONT FindGdiFont(const FontSpec& spec) {
  FontCache& cache = Cache();
  std::wstring key = KeyOf(spec);
  auto it = cache.gdi.find(key);
  if (it != cache.gdi.end()) return it->second.get();
  LOGFONTW lf = LogFontOf(spec);
  return cache.gdi.emplace(key, win::FontHandle(CreateFontIndirectW(&lf))).first->second.get();
}

}  // namespace kit
