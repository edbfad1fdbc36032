// How the line shape paints: the terminators and the line trimmed behind them, the text along the
// line (its place and angle, and the measured length of a dimension line), the selection and drag
// feedback, the invalidation bounds and the measurement readout.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/SQuad.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

namespace {
// Half a degree: angles this close to the ends of the turn count as 0.
constexpr double kAngleTolerance = 0.0087266465;
// Drag modes that move or turn the whole line rather than a handle of its figure.
constexpr std::int32_t kMoveDrag = 1;
constexpr std::int32_t kRotateDrag = 14;

// The rectangle's corners turned by the angle about its centre.
std::array<SPoint, 4> TurnedCorners(const SRect& rect, double angle)
{
  const SPoint centre = rect.Qry_Center();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  std::array<SPoint, 4> corners{SPoint(rect.left, rect.top), SPoint(rect.right, rect.top),
                                SPoint(rect.right, rect.bottom), SPoint(rect.left, rect.bottom)};
  for (SPoint& corner : corners) {
    // Offsets from the centre in 64 bits, turned, then put back about the centre.
    const double dx = static_cast<double>(std::int64_t{corner.x} - centre.x);
    const double dy = static_cast<double>(std::int64_t{corner.y} - centre.y);
    corner = SPoint(RoundToInt(centre.x + dx * c - dy * s), RoundToInt(centre.y + dx * s + dy * c));
  }
  return corners;
}
}  // namespace

std::string kLnWrap::Qry_ShownText(const kDgmScale& scale) const
{
  if (m_dimensionFlag == 1)
    // The length's own rounding here is half away from zero, unlike the terminator's.
    return scale.FormatLength(std::round(m_figure.Qry_Length()));
  const ksText* text = Qry_Style().Qry_Text();
  return text != nullptr ? text->Qry_String() : std::string();
}

void kLnWrap::Exec_SetDimensionText(const kDgmScale& scale)
{
  if (ksText* text = Qry_Style().Qry_Text(); text != nullptr && m_dimensionFlag == 1)
    text->SetText(Qry_ShownText(scale));
}

bool kLnWrap::Qry_TextRect(SDC& dc, SRect& rect, double& angle) const
{
  const ksText* text = Qry_Style().Qry_Text();
  if (text == nullptr || text->Qry_String().empty())
    return false;
  return Qry_TextRectFor(dc, *text, text->Qry_String(), rect, angle);
}

SIZE kLnWrap::Qry_TextBoxSize(SDC& dc, const ksText& text, const std::string& shown)
{
  SIZE box = dc.Qry_TextExtent(shown);
  if (text.Qry_Margin() >= 1) {
    const std::int64_t h = box.cy;
    box.cx = static_cast<LONG>(std::int64_t{box.cx} + 2 * (h * 20 / 100) + 2);
    box.cy = static_cast<LONG>(h + 2 * (h * 10 / 100) + 2);
  }
  return box;
}

SRect kLnWrap::CentredBox(const SPoint& centre, std::int64_t w, std::int64_t h)
{
  const std::int64_t halfW = (w + 1) / 2;
  const std::int64_t halfH = (h + 1) / 2;
  return SRect(SaturateCoordinate(centre.x - halfW), SaturateCoordinate(centre.y + halfH),
               SaturateCoordinate(centre.x + halfW), SaturateCoordinate(centre.y - halfH));
}

double kLnWrap::UprightAngle(double direction)
{
  if (direction == 0.0)
    return 0.0;
  const double angle = NormalizeAngle(direction, kAngleTolerance);
  return angle > kPi / 2 && angle < 3 * kPi / 2 ? angle - kPi : angle;
}

void kLnWrap::UniteTurnedRect(SRect& bounds, const SRect& rect, double angle)
{
  if (angle == 0.0) {
    bounds.Union(rect);
    return;
  }
  for (const SPoint& corner : TurnedCorners(rect, angle))
    bounds = UnionRectPoint(bounds, corner);
}

bool kLnWrap::Qry_TextRectFor(SDC& dc, const ksText& text, const std::string& shown, SRect& rect, double& angle) const
{
  // 1. The text's box.
  const SIZE box = Qry_TextBoxSize(dc, text, shown);
  const std::int64_t w = box.cx;
  const std::int64_t h = box.cy;
  // 2. Half the height, and the clearance the arrows need when they show.
  const std::int64_t halfH = (h + 1) / 2;
  const bool flagged = Qry_TerminatorAtStart() || Qry_TerminatorAtEnd();
  const double length = m_figure.Qry_Length();
  const double clearance =
      flagged && !m_terminator.Qry_IsNone() ? std::min<double>(m_terminator.WidthLu, length / 4) : 0.0;
  // 3. The distance along the line and the offset from it by position; 3 to 5 on the other side.
  const double o = static_cast<double>(halfH + Qry_HalfWidth());
  double along = length / 2;
  double offset = o + clearance / 2;
  switch (m_textPosition) {
  case 0:
  case 5:
    along = static_cast<double>(w / 2);
    break;
  case 2:
  case 3:
    along = length - static_cast<double>(w / 2);
    break;
  default:
    // The middle: moved out only when the text would reach the arrows.
    if (!(flagged && length <= 2 * m_terminator.Qry_Depth() + static_cast<double>(w)))
      offset = o;
    break;
  }
  if (m_textPosition >= 3 && m_textPosition <= 5)
    offset = -offset;
  // 4. The box centred on the point there.
  double direction = 0.0;
  const SPoint p = m_figure.Qry_PointAndAngleAtDistance(along, offset, &direction);
  rect = CentredBox(p, w, h);
  // 5. Never upside down.
  angle = UprightAngle(direction);
  return true;
}

void kLnWrap::Draw(SDC& dc)
{
  kStyle& style = Qry_Style();
  kDCStateGuard guard(dc, style);
  const bool atStart = Qry_TerminatorAtStart();
  const bool atEnd = Qry_TerminatorAtEnd();
  if (atStart || atEnd) {
    m_terminator.Draw(dc);
    const double setback = m_terminator.Qry_Setback();
    m_figure.Draw_Dashed(dc, atStart ? setback : 0.0, atEnd ? setback : 0.0);
  } else {
    m_figure.Draw(dc);
  }
  if (ksText* text = style.Qry_Text()) {
    Exec_SetDimensionText(dc.Qry_Scale());
    SRect rect;
    double angle = 0.0;
    if (Qry_TextRect(dc, rect, angle))
      text->Exec_Draw(dc, angle, rect);
  }
  guard.Restore();
}

void kLnWrap::Draw_Handles(SDC& dc)
{
  m_figure.Draw_WithGuides(dc);
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr) {
    const auto& c = text->Qry_Layout()->corners;
    SQuad(c[0], c[1], c[2], c[3]).DrawOutline(dc);
  }
}

void kLnWrap::Draw_Tracking(SDC& dc)
{
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  m_figure.Draw_Outline(dc);
}

SRect kLnWrap::Qry_InvalidBounds(SDC& dc, int flag) const
{
  SRect bounds = m_figure.Qry_DrawBounds(&dc, 0);
  const std::int32_t margin = Qry_HalfWidth() + 1;
  bounds.Inflate(margin, margin);

  const kStyle& style = Qry_Style();
  if (const ksText* text = style.Qry_Text()) {
    if (flag == 0 && text->Qry_Layout() != nullptr) {
      for (const SPoint& corner : text->Qry_Layout()->corners)
        bounds = UnionRectPoint(bounds, corner);
    } else {
      kDCStateGuard guard(dc, style);
      const std::string shown = Qry_ShownText(dc.Qry_Scale());
      SRect rect;
      double angle = 0.0;
      if (!shown.empty() && Qry_TextRectFor(dc, *text, shown, rect, angle))
        UniteTurnedRect(bounds, rect, angle);
      guard.Restore();
    }
  }
  m_terminator.Qry_Bounds(bounds);
  return bounds;
}

void kLnWrap::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  m_figure.Exec_BuildHandles(dc, handles);
}

void kLnWrap::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  // A highlighter stroke is drawn freehand and shows no readout.
  if ((m_flags & kHighlighter) != 0)
    return;
  if (Qry_IsCreating()) {
    m_figure.Exec_WriteCreationMeasurements(out, scale);
    return;
  }
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker != nullptr && tracker->Qry_DragKind() != kMoveDrag && tracker->Qry_DragKind() != kRotateDrag)
    m_figure.Exec_WriteMeasurements(out, scale, tracker->Qry_DragKind(), tracker->Qry_HandleIndex());
  else
    m_figure.Exec_WriteMeasurements(out, scale);
}
