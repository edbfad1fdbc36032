#pragma once
// What the icon and navigation item tests share: a white picture painted one world unit a pixel,
// members with a label, and a label laid out as if painted.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"
#include "tests/support/TempProfile.h"

#include <memory>
#include <string>

namespace symbol_kind_fixtures {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kYellow = 0x00FFFF;

// A white 200 x 200 picture, one world unit a pixel (the context's plain mapping).
class WhitePicture {
public:
  WhitePicture() { device.FillSolidRect(0, 0, 200, 200, kWhite); }
  COLORREF Pixel(int x, int y) const { return device.GetPixel(x, y); }
  bool AllWhite() const
  {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (Pixel(x, y) != kWhite)
          return false;
    return true;
  }

  TempProfile profile;
  CBitmap bitmap{200, 200, 32};
  CDC device = CDC::ForBitmap(bitmap);
  SDC dc{&device, kDgmScale(), false};
};

// A rectangle member without outline or fill whose label is the text, in black, 12 units high.
inline std::unique_ptr<kCfWrap> Labelled(const SPoint& centre, std::int32_t width, std::int32_t height,
                                         const std::string& label)
{
  auto member = std::make_unique<kCfWrap>(centre, width, height);
  kStyle& style = member->Qry_Style();
  style.SetFlagBits(kStyle::kFlagNoFill | kStyle::kFlagNoLine);
  LOGFONT font{};
  font.lfHeight = 12;
  style.SetTextStyle(font, 1, 1, viColor(0x000000), viColor(viColor::kTransparent), 0)->SetText(label);
  return member;
}

// Gives the shape's label the layout of one line drawn in the box.
inline void LayOut(kShape& shape, const SRect& box)
{
  auto layout = std::make_unique<ksTextLayout>();
  layout->corners = {SPoint(box.left, box.top), SPoint(box.right, box.top), SPoint(box.right, box.bottom),
                     SPoint(box.left, box.bottom)};
  layout->lines = {shape.GetName()};
  shape.Qry_Style().Qry_Text()->SetLayout(std::move(layout));
}
}  // namespace symbol_kind_fixtures
