// Turning an object into an icon symbol: a copy of the object at the origin with its label in a
// text box under it.
#include "core/tables/ShapeProperties.h"
#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"

#include <vector>

namespace {
constexpr int kLabelBackgroundMode = TRANSPARENT;
}  // namespace

std::unique_ptr<kShape> kShape::Exec_MakeIcon(std::int32_t width, std::int32_t height, const ksText& textStyle)
{
  // The label's look: the default font, text colour 1 and background 0, unless the style sets them.
  LOGFONT font;
  InitDefaultLogFont(font);
  textStyle.Qry_Font(font);
  viColor textColour(1);
  textStyle.Qry_TextColor(textColour);
  viColor background(0);
  textStyle.Qry_BkColor(background);

  std::unique_ptr<kShape> clone = Clone();
  if (!clone)
    return nullptr;
  clone->Exec_MoveTo(SPoint(0, 0));
  clone->Exec_AlignTop(0);
  const SRect bounds = clone->Qry_Bounds();
  // Under the copy: its bottom less half the box's height, less its top, less one.
  const auto y = static_cast<std::int32_t>(std::int64_t{bounds.bottom} - height / 2 - bounds.top - 1);
  auto label = std::make_unique<kCfTxt>(SPoint(0, y), width, height);
  kStyle& look = label->Qry_Style();
  look.SetFlagBits(kStyle::kFlagNoLine | kStyle::kFlagNoFill);
  look.SetTextStyle(font, 1, 1, textColour, background, 0)->SetText(Qry_Property(kPropLabel));
  look.SetBkMode(kLabelBackgroundMode);

  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(std::move(clone));
  members.push_back(std::move(label));
  std::unique_ptr<kShape> icon = MakeFamilyIcon(std::move(members));
  if (icon)
    icon->Exec_CopyFrom(*this);
  return icon;
}
