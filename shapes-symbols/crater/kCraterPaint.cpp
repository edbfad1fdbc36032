// The crater's painting: the depth line dashed, the dimension lines kept inside the thick rim, the
// rim, and the three labels, each placed in a box clear of the rim's line.
#include "core/base/MathUtil.h"
#include "core/display/viColor.h"
#include "geometry/SQuad.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

namespace {
// Half of the angle between the tangent's two rim points (2.5 degrees).
constexpr double kTangentHalfAngle = 0.04363323129985824;
constexpr double kTangentExtension = 10.0;
constexpr WORD kDepthPattern = 2;
// Pixels a label box steps away from the line, and how often at most.
constexpr double kLabelStepPixels = 3.0;
constexpr int kDimensionLabelSteps = 30;
constexpr int kDepthLabelSteps = 20;
// The band a dimension label keeps clear of: +-10, or half the line width from this width up.
constexpr std::int32_t kThinBand = 10;
constexpr std::int32_t kWideLine = 20;
// What an empty label measures as, so that it still has a box for the in-place entry.
constexpr char kEmptyLabel[] = "A";
constexpr char kLetterX[] = "X";

// The style with only its line changed: the colour and, when given, the pattern.
kStyle LineStyle(const kStyle& base, std::int32_t colour, WORD pattern)
{
  kStyle style(base);
  style.ClearFlagBits(kStyle::kFlagNoLine);
  style.SetLineColor(static_cast<COLORREF>(colour), 0);
  if (pattern != 0)
    style.SetLinePattern(pattern);
  return style;
}

// The box moved so that its centre goes away from the point by the distance.
void MoveBoxAway(SRect& box, const SPoint& from, double distance)
{
  const SPoint centre = box.Qry_Center();
  SPoint moved = centre;
  moved.MoveToward(from, -distance);
  box.Offset(SaturateCoordinate(std::int64_t{moved.x} - centre.x),
             SaturateCoordinate(std::int64_t{moved.y} - centre.y));
}

// A box of the size (left 0, top 0, right width, bottom -height) centred on the point.
SRect BoxAround(const SPoint& centre, std::int64_t width, std::int64_t height)
{
  SRect box(0, 0, SaturateCoordinate(width), SaturateCoordinate(-height));
  box.CenterOn(centre);
  return box;
}

// The first or last two characters of UTF-8 text.
std::string TwoCharacters(const std::string& text, bool first)
{
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      starts.push_back(i);
  if (starts.size() <= 2)
    return text;
  return first ? text.substr(0, starts[2]) : text.substr(starts[starts.size() - 2]);
}
}  // namespace

void kCrater::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  // 1. The depth line, dashed, in its colour; a colour of -1 draws no line.
  if (m_lines[2] && m_depthColor != kNoColor) {
    const kStyle depthStyle = LineStyle(Qry_Style(), m_depthColor, kDepthPattern);
    kDCStateGuard depth(dc, depthStyle);
    m_lines[2]->Draw(dc);
  }
  // 2. The dimension lines, their ends pulled in by half the line width so they stay inside the rim.
  if (m_lines[0] && m_lines[1] && m_dimColor != kNoColor) {
    const kStyle dimStyle = LineStyle(Qry_Style(), m_dimColor, 0);
    kDCStateGuard dimension(dc, dimStyle);
    const double inset = Qry_LineWidth() / 2.0;
    m_lines[0]->Draw_Dashed(dc, inset, inset);
    m_lines[1]->Draw_Dashed(dc, inset, inset);
  }
  // 3. The rim.
  m_rim.Draw(dc);
  // 4. The labels.
  if (ksText* text = Qry_Style().Qry_Text()) {
    for (int i = 0; i < 3; ++i)
      Draw_LabelText(dc, *text, i);
  }
}

void kCrater::Draw_LabelText(SDC& dc, ksText& textStyle, int index)
{
  std::optional<SRect>& stored = m_labelBoxes[static_cast<std::size_t>(index)];
  stored.reset();
  const std::string& text = m_texts[static_cast<std::size_t>(index)];
  SRect box;
  if (text.empty() || !Qry_LabelBox(dc, index, box))
    return;
  stored = box;
  // A copy carries the label, so that the crater's own text stays as it is.
  ksText label(textStyle);
  label.SetText(text);
  label.Exec_Draw(dc, 0.0, box);
}

bool kCrater::Qry_LabelBox(SDC& dc, int index, SRect& box) const
{
  if (Qry_Style().Qry_Text() == nullptr || index < 0 || index > 2)
    return false;
  const std::string& custom = m_texts[static_cast<std::size_t>(index)];
  const std::string text = custom.empty() ? std::string(kEmptyLabel) : custom;
  kDCStateGuard guard(dc, Qry_Style());
  if (index == 2)
    return Qry_DepthLabelBox(dc, text, box);
  return Qry_DimensionLabelBox(dc, index, text, box);
}

bool kCrater::Qry_DimensionLabelBox(SDC& dc, int index, const std::string& text, SRect& box) const
{
  const double t = m_angles[static_cast<std::size_t>(index)];
  const std::int32_t m3 = RoundToInt(kLabelStepPixels * dc.Qry_WorldUnitsPerPixel());
  const SRect within = Qry_Bounds();
  std::vector<std::string> lines;
  // 1. The tangent at the label's rim point: the chord over 2.5 degrees each side, lengthened at
  // both ends by ten times its length.
  olLn tangent(Qry_RimPoint(t - kTangentHalfAngle), Qry_RimPoint(t + kTangentHalfAngle));
  tangent.Extend(kTangentExtension * tangent.Qry_Length());
  // 2. The box of an "X" plus three pixels.
  const SIZE letter = dc.Exec_WrapText(kLetterX, lines, within, 0);
  const std::int64_t height = letter.cy;
  // 3. The inner point: the larger rim side away from the tangent's middle, on its left, inside the rim.
  const SPoint middle(SaturateCoordinate((std::int64_t{tangent.Qry_Start().x} + tangent.Qry_End().x) / 2),
                      SaturateCoordinate((std::int64_t{tangent.Qry_Start().y} + tangent.Qry_End().y) / 2));
  const SPoint inner = tangent.Qry_PerpendicularPoint(middle, std::max(m_rim.Qry_Width(), m_rim.Qry_Height()));
  // 4. Centred half its height outside the labelled end.
  SPoint anchor = Qry_RimPoint(t);
  anchor.MoveToward(inner, -static_cast<double>(height) / 2.0);
  box = BoxAround(anchor, std::int64_t{letter.cx} + m3, height);
  // 5. The band along the tangent that the box keeps clear of.
  const std::int32_t lineWidth = Qry_LineWidth();
  const double a = lineWidth < kWideLine ? kThinBand : lineWidth / 2.0;
  const SQuad band(
      tangent.Qry_PerpendicularPoint(tangent.Qry_Start(), -a), tangent.Qry_PerpendicularPoint(tangent.Qry_Start(), a),
      tangent.Qry_PerpendicularPoint(tangent.Qry_End(), a), tangent.Qry_PerpendicularPoint(tangent.Qry_End(), -a));
  // 6. Widened to the text, away from the side the tangent comes from.
  const std::int64_t width = dc.Exec_WrapText(text, lines, within, 0).cx;
  if (tangent.Qry_Start().y > tangent.Qry_End().y)
    box.left = SaturateCoordinate(std::int64_t{box.right} - width - m3);
  else
    box.right = SaturateCoordinate(std::int64_t{box.left} + m3 + width);
  // 7. Stepped outward while it still cuts the band.
  for (int step = 0; step < kDimensionLabelSteps && SQuad(box).CrossesQuad(band); ++step)
    MoveBoxAway(box, inner, kLabelStepPixels * dc.Qry_WorldUnitsPerPixel());
  return true;
}

bool kCrater::Qry_DepthLabelBox(SDC& dc, const std::string& text, SRect& box) const
{
  if (!m_lines[2])
    return true;
  const double t = m_angles[2];
  const std::int32_t m3 = RoundToInt(kLabelStepPixels * dc.Qry_WorldUnitsPerPixel());
  const SRect within = Qry_Bounds();
  std::vector<std::string> lines;
  // 1. Which way the text reads from the line's end: two characters measure the end it starts at.
  const SPoint p1 = Qry_RimPoint(t);
  const SPoint p2 = Qry_RimPoint(t + std::numbers::pi);
  const bool rightward = p2.x <= p1.x;
  const SIZE two = dc.Exec_WrapText(TwoCharacters(text, rightward), lines, within, 0);
  // 2. Just beyond the outer end and the thick line's half width.
  SPoint end = m_lines[2]->Qry_Start();
  end.MoveToward(p2, -Qry_LineWidth() / 2.0);
  SPoint centre = end;
  centre.MoveToward(p2, -static_cast<double>(two.cy / 2));
  // 3. Two characters wide, centred there.
  box = BoxAround(centre, std::int64_t{m3} + two.cx, two.cy);
  // 4. Stepped away until the end is outside it (edges count as inside).
  for (int step = 0; step < kDepthLabelSteps && box.Contains(end); ++step)
    MoveBoxAway(box, p2, kLabelStepPixels * dc.Qry_WorldUnitsPerPixel());
  // 5. Widened to the whole text, away from the line.
  const std::int64_t width = dc.Exec_WrapText(text, lines, within, 0).cx;
  if (rightward)
    box.right = SaturateCoordinate(std::int64_t{box.left} + m3 + width);
  else
    box.left = SaturateCoordinate(std::int64_t{box.right} - width - m3);
  return true;
}
