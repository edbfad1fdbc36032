// How the measuring tape lays itself out: the label height from the font and the zoom, the band as
// wide as a label is high, the step that keeps marks apart at any zoom, the major, medium and
// minor marks on one edge of the band and the numbered labels beyond the other, each label left
// out where it would meet the one before.
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "geometry/DivisorCheck.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/kLnTp.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
constexpr UINT kTapeMetreName = 6650;
constexpr UINT kTapeFootName = 6652;
constexpr int kTapeCopyPen = 13;
// Where the zero text factor is reported.
constexpr int kTapeDivisorLine = 3393;

kLnTp::MarkKind TapeMarkAt(std::int64_t n, std::int64_t labelInterval)
{
  if (n % labelInterval == 0)
    return kLnTp::MarkKind::kLabel;
  return n % 5 == 0 ? kLnTp::MarkKind::kMedium : kLnTp::MarkKind::kShort;
}

// The point at the perpendicular offset from the figure's point at the distance.
SPoint TapeAcross(const olWrap& figure, double distance, double offset)
{
  return figure.Qry_PerpendicularPoint(figure.Qry_PointAtDistance(distance), offset);
}

// Whether two label rectangles meet, edges that touch included (any corner order).
bool TapeLabelsMeet(const SRect& a, const SRect& b)
{
  const auto lo = [](std::int32_t p, std::int32_t q) { return std::min(p, q); };
  const auto hi = [](std::int32_t p, std::int32_t q) { return std::max(p, q); };
  return lo(a.left, a.right) <= hi(b.left, b.right) && lo(b.left, b.right) <= hi(a.left, a.right) &&
         lo(a.top, a.bottom) <= hi(b.top, b.bottom) && lo(b.top, b.bottom) <= hi(a.top, a.bottom);
}

// The label font: the height in twips (negative), character set 1, the configured tape face.
LOGFONT TapeLabelFont(std::int32_t twips)
{
  LOGFONT font;
  InitDefaultLogFont(font);
  const std::string defaultFace = font.lfFaceName;
  font = LOGFONT();
  // The absolute value in 64 bits, so that the least int has one.
  font.lfHeight = static_cast<std::int32_t>(
      -std::min<std::int64_t>(std::llabs(std::int64_t{twips}), std::numeric_limits<std::int32_t>::max()));
  font.lfCharSet = 1;
  SetLogFontFace(font, IniReadString("MeasuringTape", "TypeFace", defaultFace));
  return font;
}

void TapeAddSegment(SRect& area, const SPoint& a, const SPoint& b)
{
  area.IncludePoint(a);
  area.IncludePoint(b);
}
}  // namespace

std::int32_t kLnTp::Qry_LabelTwips(SDC& dc) const
{
  // The font's points in twips; on the editing view the same size on screen at any zoom: through
  // the zoom rounded up, then the text factor. A zero text factor is reported and keeps the twips.
  const double zoom = dc.Qry_Zoom();
  const double textFactor = dc.Qry_TextScaleY();
  const double twips = m_fontHeightPts * 20.0;
  if (dc.Qry_EditorFlag() && Divisible(textFactor, "Linear", kTapeDivisorLine))
    return RoundToInt(std::trunc(std::ceil(twips / zoom)) / textFactor);
  return RoundToInt(twips);
}

std::int32_t kLnTp::Qry_LabelHeight(SDC& dc) const
{
  // The twips through the text factor, rounded, in logical units of the context's scale.
  return dc.Qry_Scale().TwipsToLogical(RoundToInt(Qry_LabelTwips(dc) * dc.Qry_TextScaleY()));
}

SRect kLnTp::DrawTape(SDC& dc, bool draw)
{
  // 1-2. The band is as wide as a label is high: the pen width (at most a WORD) in logical units.
  const std::int32_t t = Qry_LabelTwips(dc);
  const std::int32_t h = dc.Qry_Scale().TwipsToLogical(RoundToInt(t * dc.Qry_TextScaleY()));
  Qry_Style().SetProfile(static_cast<WORD>(std::clamp<std::int32_t>(h, 0, 0xFFFF)));

  // 3. The band: a straight tape as a rectangle of the pen width, a curved one as the line draws.
  const olWrap& figure = Qry_Figure();
  if (draw) {
    if (figure.Qry_IsStraight()) {
      kDCStateGuard guard(dc, Qry_Style());
      olLn(figure.Qry_Start(), figure.Qry_End()).Draw_Band(dc);
      guard.Restore();
    } else {
      kLnWrap::Draw(dc);
    }
  }
  // 4. The area starts as the line's own.
  SRect area = kLnWrap::Qry_InvalidBounds(dc, 1);

  // 5. Black label text, a copy pen and no background, in the tape's font.
  kStyle labels;
  labels.SetLineColor(COLORREF{0}, 0);
  labels.SetLinePattern(0);
  labels.SetProfile(0);
  labels.SetRop2(kTapeCopyPen);
  labels.SetTextStyle(TapeLabelFont(t), 1, 1, viColor(0), viColor(viColor::kTransparent), 1);
  kDCStateGuard labelGuard(dc, labels);
  TapeVisitor visitor;
  if (draw) {
    visitor.mark = [&dc](MarkKind, const SPoint& from, const SPoint& to) { olLn(from, to).Draw(dc); };
    visitor.label = [&dc](const TapeLabel& label) { dc.TextOut(label.centre.x, label.centre.y, label.text); };
  }
  Exec_LayOut(dc, h, visitor, area);
  // 10. The label style goes back.
  labelGuard.Restore();
  return area;
}

void kLnTp::Exec_LayOut(SDC& dc, std::int32_t h, const TapeVisitor& visitor, SRect& area) const
{
  const auto add = [&](const SPoint& a, const SPoint& b) { TapeAddSegment(area, a, b); };
  const auto mark = [&](MarkKind kind, const SPoint& from, const SPoint& to) {
    if (visitor.mark)
      visitor.mark(kind, from, to);
    add(from, to);
  };

  const olWrap& figure = Qry_Figure();

  // 6. The counting unit (the metre with UnitType 1, else the foot) in logical units.
  const int unitType = GetUnitTypeSetting();
  const std::int32_t unit = unitType == 1 ? kDgmScale::kMetre : kDgmScale::kFoot;
  const kDgmScale& scale = dc.Qry_Scale();
  const double length = figure.Qry_Length();
  const double unitLength = scale.WorldToLogical(kDgmScale::UnitRatio(unit, scale.Qry_WorldUnit()));

  // 7. The side: P at half the length, A and B at +h and -h across it. Marks start on the band's
  //    edge with the smaller y and run towards larger y; labels lie beyond the band there.
  const SPoint middle = figure.Qry_PointAtDistance(length / 2);
  const SPoint plus = figure.Qry_PerpendicularPoint(middle, h);
  const SPoint minus = figure.Qry_PerpendicularPoint(middle, -static_cast<double>(h));
  const double half = h / 2.0;
  const double truncatedHalf = std::trunc(half);
  const bool flipped = plus.y > minus.y;
  const double c = flipped ? -half : half;
  const double labelOffset = flipped ? truncatedHalf + half : -half - truncatedHalf;

  // 8. The step by the unit's size in device pixels D: ten units under 2 pixels, five under 4.
  const double pixel = dc.Qry_WorldUnitsPerPixel();
  const double unitPixels = pixel > 0.0 ? unitLength / pixel : 0.0;
  double step = unitLength;
  std::int64_t increment = 1;
  if (unitPixels < 2) {
    step = 10 * unitLength;
    increment = 10;
  } else if (unitPixels < 4) {
    step = 5 * unitLength;
    increment = 5;
  }
  const std::int64_t labelInterval = unitType == 1 ? 5 : 10;
  // A tape of no length has no marks; a unit of no length would never advance.
  if (!(length > 0.0) || !(step > 0.0))
    return;

  // 9. Minor marks every inch (UnitType 0) or tenth, only when they stay apart on screen.
  const double minor = unitType == 0 ? step / 12 : step / 10;
  const double minorThreshold = dc.Qry_EditorFlag() ? 5.0 : 10.0;
  const bool minorMarks = pixel > 0.0 && minor / pixel > minorThreshold;
  bool anyLabel = false;
  SRect lastLabel;
  std::int64_t n = 0;
  for (double at = 0.0; at < length; at += step, n += increment) {
    if (minorMarks)
      for (double x = at; x < length && x < at + step; x += minor)
        mark(MarkKind::kMinor, TapeAcross(figure, x, c), TapeAcross(figure, x, -c / 5));
    const MarkKind kind = TapeMarkAt(n, labelInterval);
    // Short marks span the band (-c), medium ones twice, labelled ones three times.
    const double markEnd = kind == MarkKind::kShort ? -c : kind == MarkKind::kMedium ? -2 * c : -3 * c;
    if (kind == MarkKind::kLabel) {
      // The counter, the first with the unit's name, measured in the label font (1 by 1 failing).
      TapeLabel label;
      label.text = std::to_string(n);
      if (n == 0)
        label.text += " " + LoadResString(unitType == 1 ? kTapeMetreName : kTapeFootName);
      const SIZE extent = dc.Qry_TextExtent(label.text);
      const std::int64_t cx = extent.cx;
      const std::int64_t cy = extent.cy;
      // The centre: two pixels and half the text past the mark, beyond the band.
      label.centre = TapeAcross(figure, at + 2 * pixel + static_cast<double>(cx / 2), labelOffset);
      // The rectangle: half the extent (rounded up) to each side, in 64 bits, saturated.
      const std::int64_t halfWidth = (cx + 1) / 2;
      const std::int64_t halfHeight = (cy + 1) / 2;
      label.rect =
          SRect(SaturateCoordinate(label.centre.x - halfWidth), SaturateCoordinate(label.centre.y + halfHeight),
                SaturateCoordinate(label.centre.x + halfWidth), SaturateCoordinate(label.centre.y - halfHeight));
      // The first label always; a later one only clear of the last placed one.
      if (!anyLabel || !TapeLabelsMeet(label.rect, lastLabel)) {
        anyLabel = true;
        lastLabel = label.rect;
        add(SPoint(label.rect.left, label.rect.top), SPoint(label.rect.right, label.rect.bottom));
        if (visitor.label)
          visitor.label(label);
      }
    }
    mark(kind, TapeAcross(figure, at, c), TapeAcross(figure, at, markEnd));
  }
}
