// The crosswalk's drawing by style: the band filled with the current brush, the side lines as
// mitred bands, bars across the axis, and diagonal hatching clipped to the band.

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr COLORREF kNoColour = 0xFFFFFFFF;
constexpr char kSection[] = "StreetDefaults";
constexpr char kBarWidthKey[] = "CrossWalkBarWidth";
constexpr char kBarGapKey[] = "CrossWalkBarGap";
constexpr char kBarWidthDefault[] = "1 ft";
constexpr char kBarGapDefault[] = "1.5 ft";
// Hatching lines lean by a quarter turn's half against the axis.
constexpr double kHatchTurn = 0.7853981633974483;
// The hatching reaches this many pitches beyond each end, and one more per 4064 units of width,
// so that the leaning lines still cover the corners of a wide band.
constexpr int kHatchExtraPitches = 4;
constexpr int kHatchExtraPerWidth = 4064;

// The current pen's colour, width and pattern with the fill changed.
DrawStyle PenStyle(const FigureDrawContext& dc)
{
  DrawStyle style;
  style.lineColour = dc.Qry_PenColor();
  style.lineWidth = dc.Qry_LineWidth();
  style.linePattern = dc.Qry_LinePattern();
  return style;
}

void DrawCorners(FigureDrawContext& dc, const cfRect& rect)
{
  dc.Polygon(rect.Qry_Corners().data(), rect.Qry_Corners().size());
}
}  // namespace

void cfCrossWalk::Draw(FigureDrawContext& dc) const
{
  switch (m_style) {
  case kSideLines:
    DrawBand(dc);
    DrawSideLines(dc);
    break;
  case kBandAndBars:
    DrawBand(dc);
    DrawBars(dc, true);
    break;
  case kBars:
    DrawBars(dc, false);
    break;
  case kHatching:
    DrawBand(dc);
    DrawHatching(dc);
    break;
  default:
    break;
  }
}

void cfCrossWalk::Draw_WithGuides(FigureDrawContext& dc) const
{
  m_sideA.Draw(dc);
  m_sideB.Draw(dc);
  m_axis.Draw(dc);
  dc.MoveTo(m_outline[5]);
  dc.LineTo(m_outline[2]);
}

void cfCrossWalk::Draw_Outline(FigureDrawContext& dc) const
{
  m_sideA.Draw(dc);
  m_sideB.Draw(dc);
}

std::int32_t cfCrossWalk::Qry_BandLength(int penWidth) const
{
  const bool square =
      std::all_of(m_endAngles.begin(), m_endAngles.end(), [](std::int16_t angle) { return angle >= -1 && angle <= 1; });
  // Square ends leave half the pen beyond each end of the band, cut ends the whole pen.
  const double shortening = square ? penWidth / 2.0 : penWidth;
  return TruncateToInt(m_axis.Qry_Length() - shortening);
}

void cfCrossWalk::DrawBand(FigureDrawContext& dc) const
{
  // The band lies across the axis: its width is the crosswalk's width, its height runs along the
  // axis.
  const cfRect band(m_axis.Qry_MidPoint(), m_width, Qry_BandLength(dc.Qry_LineWidth()),
                    -LineAngle(m_axis.Qry_Start(), m_axis.Qry_End()) - kPi / 2.0);
  DrawStyle noOutline = PenStyle(dc);
  noOutline.lineColour = kNoColour;
  const DrawStateGuard guard(dc, noOutline);
  DrawCorners(dc, band);
}

void cfCrossWalk::DrawSideLines(FigureDrawContext& dc) const
{
  if (dc.Qry_LinePattern() != 0) {
    m_sideA.Draw(dc);
    m_sideB.Draw(dc);
    return;
  }
  if (m_sideA.Draw_MitredBand(dc, m_endAngles[0], m_endAngles[1]) == 0)
    m_sideA.Draw_Band(dc);
  if (m_sideB.Draw_MitredBand(dc, m_endAngles[2], m_endAngles[3]) == 0)
    m_sideB.Draw_Band(dc);
}

int cfCrossWalk::Qry_BarSetting(const FigureDrawContext& dc, const char* key, const char* defaultText) const
{
  return dc.Qry_Scale().GetLengthSetting(kSection, key, defaultText, m_width / 3);
}

void cfCrossWalk::DrawBars(FigureDrawContext& dc, bool inPenColour) const
{
  const int barWidth = Qry_BarSetting(dc, kBarWidthKey, kBarWidthDefault);
  const std::int64_t pitch = std::int64_t{barWidth} + Qry_BarSetting(dc, kBarGapKey, kBarGapDefault);
  // A zero pitch (a crosswalk of width 0 without settings) would lay endless bars on one spot.
  if (pitch <= 0)
    return;
  const int count = RoundToInt(m_axis.Qry_Length() / pitch);
  const double rotation = NormalizeAngle(kPi / 2.0 - LineAngle(m_axis.Qry_Start(), m_axis.Qry_End()), kRotationSnap);
  DrawStyle penFill = PenStyle(dc);
  penFill.solidFill = true;
  penFill.fillColour = dc.Qry_PenColor();
  std::optional<DrawStateGuard> guard;
  if (inPenColour)
    guard.emplace(dc, penFill);
  for (int k = 0; k < count; ++k) {
    // Bar k starts k pitches from the axis start; its middle lies half a bar further.
    const double along = static_cast<double>(k) * pitch + barWidth / 2.0;
    const cfRect bar(m_axis.Qry_PointAtDistance(along), m_width, barWidth, rotation);
    DrawCorners(dc, bar);
  }
}

void cfCrossWalk::DrawHatching(FigureDrawContext& dc) const
{
  const int penWidth = dc.Qry_LineWidth();
  const std::int64_t pitch = std::int64_t{Qry_BarSetting(dc, kBarGapKey, kBarGapDefault)} + penWidth;
  if (pitch <= 0)
    return;
  // The band once more, as a path, gives the clipping region.
  dc.BeginPath();
  DrawBand(dc);
  dc.EndPath();
  const CRgn region = dc.PathToRegion();
  const int clip = dc.Exec_ClipToRegion(region);

  DrawStyle hatchStyle = PenStyle(dc);
  hatchStyle.noFill = true;
  hatchStyle.solidFill = dc.Qry_PenColor() != kNoColour;
  hatchStyle.fillColour = dc.Qry_PenColor();
  {
    const DrawStateGuard guard(dc, hatchStyle);
    const int extra = m_width / kHatchExtraPerWidth + kHatchExtraPitches;
    const int count = RoundToInt(m_axis.Qry_Length() / pitch);
    const std::int64_t lines = std::int64_t{count} + 2 * std::int64_t{extra};
    for (std::int64_t i = 0; i < lines; ++i) {
      // Line i crosses the axis (i - extra) pitches from its start, before the start for i < extra.
      const double along = static_cast<double>(i - extra) * pitch + penWidth / 2.0;
      const SPoint at = m_axis.Qry_PointAtDistance(along);
      SPoint from = m_axis.Qry_PerpendicularPoint(at, m_width);
      SPoint to = m_axis.Qry_PerpendicularPoint(at, -static_cast<double>(m_width));
      from.RotateAbout(kHatchTurn, at);
      to.RotateAbout(kHatchTurn, at);
      dc.MoveTo(from);
      dc.LineTo(to);
    }
  }
  dc.Exec_RestoreClip(clip);
}
