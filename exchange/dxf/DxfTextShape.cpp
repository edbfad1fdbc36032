#include "exchange/dxf/DxfTextShape.h"

#include "afx/Codepage.h"
#include "core/settings/ProfileAccess.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kImportTexts = 1;
constexpr BYTE kHorzAlign = 0;
constexpr BYTE kVertAlign = 1;
// Flag set 5, bit 1: the box is an imported text.
constexpr int kTextFlagSet = 5;
constexpr DWORD kTextFlag = 1;
// TEXT justification: horizontal (group 72) and vertical (group 73).
constexpr int kLeft = 0;
constexpr int kCentre = 1;
constexpr int kRight = 2;
constexpr int kAligned = 3;
constexpr int kMiddle = 4;
constexpr int kFit = 5;
constexpr int kBaseline = 0;
constexpr int kVerticalMiddle = 2;
constexpr int kTop = 3;

// Characters of UTF-8 text: every byte that does not continue a character.
std::int64_t CharacterCount(const std::string& text)
{
  std::int64_t count = 0;
  for (const char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::string DxfTextValue(const std::string& value)
{
  return IsValidUtf8(value) ? value : Cp1252ToUtf8(value);
}

bool DxfTextsImported()
{
  return IniReadInt("Import", "DxfText", kImportTexts) == kImportTexts;
}

std::unique_ptr<kShape> MakeDxfText(const DxfRecord& record, double divisor, const kStyle& textStyle)
{
  const SPoint insertion(GroupLogical(record, 10, divisor), GroupLogical(record, 20, divisor));
  const std::string text = DxfTextValue(GroupText(record, 1));
  const std::int64_t height = GroupLogical(record, 40, divisor);
  double rotation = GroupRadians(record, 50);

  LOGFONT font;
  const ksText* styleText = textStyle.Qry_Text();
  if (!styleText || !styleText->Qry_Font(font))
    InitDefaultLogFont(font);

  // The box: g is the height with a quarter for the descent, the width two thirds of g per
  // character; both divisions truncate toward zero.
  const std::int64_t g = height + height / 4;
  const std::int64_t width = (2 * CharacterCount(text) * g) / 3;

  // The point the text turns about, and where the box's left and bottom lie from it. A text that
  // starts on its baseline, or is aligned or fitted between its two points, stands on the
  // insertion point; every other justification has the alignment point (11, 21) as its anchor.
  SPoint pivot = insertion;
  std::int64_t left = 0;
  std::int64_t bottom = 0;
  const int horizontal = GroupInt(record, 72, kLeft);
  const int vertical = GroupInt(record, 73, kBaseline);
  const bool runsAlong = vertical == kBaseline && (horizontal == kLeft || horizontal == kAligned || horizontal == kFit);
  if (!runsAlong && FindGroup(record, 11)) {
    pivot = SPoint(GroupLogical(record, 11, divisor), GroupLogical(record, 21, divisor));
    left = horizontal == kRight ? -width : (horizontal == kCentre || horizontal == kMiddle ? -width / 2 : 0);
    bottom = horizontal == kMiddle || vertical == kVerticalMiddle ? -g / 2 : (vertical == kTop ? -g : 0);
  } else if (rotation == 0.0 && FindGroup(record, 11)) {
    // The text runs along the line to the second alignment point, counter-clockwise from +x.
    const SPoint second(GroupLogical(record, 11, divisor), GroupLogical(record, 21, divisor));
    const double dx = static_cast<double>(std::int64_t{second.x} - insertion.x);
    const double dy = static_cast<double>(std::int64_t{second.y} - insertion.y);
    rotation = std::atan2(dy, dx);
  }
  // Mirrored, the text reads back from its anchor along the mirrored baseline: the readable box
  // covering it ends at the anchor and turns the other way.
  if (IsMirroredExtrusion(record)) {
    pivot = MirroredPoint(pivot);
    left = -left - width;
    rotation = -rotation;
  }
  const std::int64_t boxLeft = std::int64_t{pivot.x} + left;
  const std::int64_t boxBottom = std::int64_t{pivot.y} + bottom;
  const SRect box(SaturateCoordinate(boxLeft), SaturateCoordinate(boxBottom + g), SaturateCoordinate(boxLeft + width),
                  SaturateCoordinate(boxBottom));
  auto shape = std::make_unique<kCfTxt>(box);
  shape->Qry_Style().Exec_EnsureText(font, kHorzAlign, kVertAlign)->SetText(text);
  shape->SetFlag(kTextFlagSet, kTextFlag, true);
  if (rotation != 0.0)
    shape->Exec_RotateAround(rotation, pivot);
  return shape;
}
