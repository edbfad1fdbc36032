#include "ui/dialogs/TextFormatRules.h"

#include "afx/Codepage.h"
#include "ui/dialogs/ShapeTextEntry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace text_format_rules {
namespace {

constexpr LONG kTwentiethsPerPoint = 20;
constexpr LONG kBold = 700;
constexpr LONG kNormal = 400;
constexpr LONG kTwipsPerInch = 1440;
// The edit stands this far above and below its lines.
constexpr LONG kLineMargin = 3;

// The number the whole text reads as; false when it is no number.
bool ReadNumber(const std::string& text, double& number)
{
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

}  // namespace
}  // namespace text_format_rules

std::string PointSizeText(LONG height)
{
  using namespace text_format_rules;
  const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(height));
  if (magnitude % kTwentiethsPerPoint == 0)
    return std::to_string(magnitude / kTwentiethsPerPoint);
  // One decimal, written the same in every locale.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                    static_cast<double>(magnitude) / kTwentiethsPerPoint, std::chars_format::fixed, 1);
  return std::string(buffer, result.ptr);
}

int SelectOrInsertSize(std::vector<std::string>& entries, const std::string& text)
{
  using namespace text_format_rules;
  const auto equal = std::find(entries.begin(), entries.end(), text);
  if (equal != entries.end())
    return static_cast<int>(equal - entries.begin());
  double size = 0;
  const bool isNumber = ReadNumber(text, size);
  auto larger = entries.end();
  if (isNumber)
    larger = std::find_if(entries.begin(), entries.end(), [size](const std::string& entry) {
      double number = 0;
      return ReadNumber(entry, number) && number > size;
    });
  const auto inserted = entries.insert(larger, text);
  return static_cast<int>(inserted - entries.begin());
}

bool HeightOfSizeEntry(const std::string& entry, LONG& height)
{
  using namespace text_format_rules;
  double points = 0;
  if (!ReadNumber(entry, points) || points == 0 || !std::isfinite(points) || std::abs(points) > 10000)
    return false;
  height = -static_cast<LONG>(std::lround(std::abs(points) * kTwentiethsPerPoint));
  return true;
}

LONG ToggledBoldWeight(LONG weight)
{
  using namespace text_format_rules;
  return weight == kBold ? kNormal : kBold;
}

void SetFaceName(LOGFONT& font, const std::string& name)
{
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  const std::string bytes = Utf8ToCp1252(name);
  std::memcpy(font.lfFaceName, bytes.data(), std::min(bytes.size(), sizeof font.lfFaceName - 1));
}

std::string FormattedDialogText(const std::string& typed)
{
  return IsBlankShapeText(typed) ? std::string() : typed;
}

LONG EditFontPixels(int pixelsPerInch, LONG logFontHeight)
{
  using namespace text_format_rules;
  // 1. In 64 bits: the product of a resolution and a height does not fit 32.
  const std::int64_t product = static_cast<std::int64_t>(pixelsPerInch) * logFontHeight;
  // 2. Divided with rounding half away from zero.
  const std::int64_t half = kTwipsPerInch / 2;
  return static_cast<LONG>(product >= 0 ? (product + half) / kTwipsPerInch : (product - half) / kTwipsPerInch);
}

RECT EditRectOverPicture(const RECT& picture, LONG textWidth, LONG shapeHeight)
{
  RECT rect;
  // 1. Horizontally: the text width centred on the picture, from its left edge at the least.
  rect.left = picture.left + std::max<LONG>(0, (picture.right - picture.left - textWidth) / 2);
  rect.right = std::min(rect.left + textWidth, picture.right);
  // 2. Vertically: the shape's height centred on the picture's middle, inside the picture.
  const LONG middle = (picture.top + picture.bottom) / 2;
  rect.top = std::max(middle - shapeHeight / 2, picture.top);
  rect.bottom = std::min(rect.top + shapeHeight, picture.bottom);
  return rect;
}

RECT EditRectForLines(const RECT& textArea, int vertAlign, int lines, int lineHeight, const RECT& frame)
{
  using namespace text_format_rules;
  // 1. The height of the lines, in 64 bits for any count.
  const LONG height = static_cast<LONG>(static_cast<std::int64_t>(lines) * lineHeight);
  // 2. The top by the alignment: kept, grown upwards from the bottom, or centred.
  LONG top = 0;
  if (vertAlign == 0)
    top = textArea.top;
  else if (vertAlign == 2)
    top = textArea.bottom - height;
  else
    top = (textArea.top + textArea.bottom) / 2 - height / 2;
  // 3. The lines with their margin, clipped to the frame.
  RECT rect{textArea.left, top - kLineMargin, textArea.right, top + height + kLineMargin};
  rect.bottom = std::min(rect.bottom, frame.bottom);
  rect.top = std::max(rect.top, frame.top);
  rect.left = std::max<LONG>(rect.left, 0);
  rect.right = std::min(rect.right, frame.right - frame.left);
  return rect;
}
