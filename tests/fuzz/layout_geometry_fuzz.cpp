// The kit's geometry on arbitrary numbers, as layout attributes can give
// them (any 32-bit value): flows, stacks and floating children, scroll bars,
// image placement and nine-slicing at any scale, and text placement.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/layout/dpi_scale.h"
#include "kit/layout/image_geometry.h"
#include "kit/layout/layout_geometry.h"
#include "kit/layout/scroll_geometry.h"
#include "kit/layout/text_layout.h"

namespace {

// Children per container, enough to reach any sum.
constexpr size_t kMaxChildren = 12;

// Four separate statements fix the order in which the input is read: left, top, right, bottom.
// Nothing sorts the values, so right may lie below left and a difference of two sides may not fit
// in 32 bits.
kit::Edges TakeEdges(FuzzedDataProvider& in) {
  kit::Edges e;
  e.left = in.ConsumeIntegral<int32_t>();
  e.top = in.ConsumeIntegral<int32_t>();
  e.right = in.ConsumeIntegral<int32_t>();
  e.bottom = in.ConsumeIntegral<int32_t>();
  return e;
}

// Sides that meet count as empty too: left 5 and right 5 cover no pixel.
bool IsEmpty(const kit::Edges& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

// The order of the reads is the input format, so moving one gives saved inputs another meaning.
// When the bytes run out, the integers come back as the lowest of their range and the bools as
// false, so even an empty input runs on to the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const kit::Edges inner = TakeEdges(in);
  std::vector<kit::ChildBox> children(in.ConsumeIntegralInRange<size_t>(0, kMaxChildren));
  for (kit::ChildBox& c : children) {
    c.floating = in.ConsumeBool();
    c.pos = TakeEdges(in);
    c.fixedWidth = in.ConsumeIntegral<int32_t>();
    c.fixedHeight = in.ConsumeIntegral<int32_t>();
    c.padding = TakeEdges(in);
  }
  for (kit::FlowAxis axis : {kit::FlowAxis::kVertical, kit::FlowAxis::kHorizontal}) {
    // One box per child, floating ones included, since a caller matches results to children by
    // index.
    if (kit::LayoutFlow(axis, inner, children).size() != children.size()) __builtin_trap();
    kit::FlowExtent(axis, inner, children);
  }
  kit::LayoutStacked(inner, children);
  for (const kit::ChildBox& c : children) kit::PlaceFloating(inner, c);

  const kit::Edges bar = TakeEdges(in);
  const int32_t range = in.ConsumeIntegral<int32_t>();
  const int32_t page = in.ConsumeIntegral<int32_t>();
  const int32_t pos = in.ConsumeIntegral<int32_t>();
  // The bar, range, page and position are drawn independently, so the position may lie outside the
  // range and the page may exceed it.
  const kit::ScrollBarParts parts = kit::LayoutScrollBar(bar, in.ConsumeBool(), in.ConsumeBool(), range, page, pos);
  const int32_t dragged =
      kit::ScrollPosForDrag(parts, range, in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>());
  // A negative range sets no usable upper limit, so only the lower bound is checked then.
  if (dragged < 0 || (range >= 0 && dragged > range)) __builtin_trap();

  kit::ImageDescription image;
  image.file = "x.png";
  image.hasDest = in.ConsumeBool();
  image.dest = TakeEdges(in);
  image.hasSource = in.ConsumeBool();
  image.source = TakeEdges(in);
  image.corner = TakeEdges(in);
  const kit::Extent imageSize{in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>()};
  const kit::DpiScale window(in.ConsumeIntegral<int32_t>());
  // Art is drawn at the layout's DPI or at twice that, while the window's DPI may be any number.
  const kit::DpiScale art(kit::kLayoutDpi * in.ConsumeIntegralInRange<int32_t>(1, 2));
  kit::Edges dest, source;
  if (kit::PlaceImage(inner, image, imageSize, window, art, &dest, &source)) {
    // The corner is given in layout pixels and is scaled twice: by the art's scale to cut the
    // source, by the window's to cut the destination.
    for (const kit::ImagePiece& piece : kit::NineSlice(dest, source, art.Rect(image.corner), window.Rect(image.corner))) {
      if (IsEmpty(piece.dest) || IsEmpty(piece.source)) __builtin_trap();
    }
  }
  // Scaled boxes lay out like any others; a distance scaled and brought
  // back lands within one pixel of where it started.
  std::vector<kit::ChildBox> scaled;
  for (const kit::ChildBox& c : children) scaled.push_back(window.Box(c));
  if (kit::LayoutFlow(kit::FlowAxis::kHorizontal, window.Rect(inner), scaled).size() != children.size()) {
    __builtin_trap();
  }
  // At ten times, the largest scale, 1 << 20 becomes 10485760, well inside 32 bits, so saturation
  // cannot spoil the round trip.
  const int32_t length = in.ConsumeIntegralInRange<int32_t>(-(1 << 20), 1 << 20);
  const int64_t back = window.ToLayout(window.Length(length));
  // Below the layout's DPI one window pixel stands for several layout pixels and more is lost: at
  // a quarter, 2 becomes 0.5, rounds to 1 and comes back as 4.
  if (window.dpi() >= kit::kLayoutDpi && (back - length > 1 || length - back > 1)) __builtin_trap();

  kit::TextBoxOptions options;
  options.align = static_cast<kit::HAlign>(in.ConsumeIntegralInRange<int>(0, 2));
  options.valign = static_cast<kit::VAlign>(in.ConsumeIntegralInRange<int>(0, 2));
  options.wrap = in.ConsumeBool();
  const int32_t charWidth = in.ConsumeIntegral<int32_t>();
  const int32_t lineHeight = in.ConsumeIntegral<int32_t>();
  // Read last, because it takes all the bytes that are left.
  const std::string text = in.ConsumeRemainingBytesAsString();
  const std::wstring wide(text.begin(), text.end());
  kit::MeasureText measure = [&](const std::wstring& piece, const kit::TextStyle&) {
    // As a font would: the width of each character, summed without overflow.
    const int64_t width = static_cast<int64_t>(charWidth < 0 ? 0 : charWidth) * static_cast<int64_t>(piece.size());
    // With a charWidth of 2147483647, three characters sum to 6442450941 in 64 bits and are
    // reported as INT32_MAX.
    return kit::TextExtent{static_cast<int32_t>(width > INT32_MAX ? INT32_MAX : width),
                           lineHeight < 0 ? 0 : lineHeight};
  };
  kit::LayoutText(kit::ParseMarkup(wide), inner, options, measure);
  return 0;
}
