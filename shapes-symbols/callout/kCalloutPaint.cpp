// How the callout lays its box out and paints: the box sized to the text on the painting context,
// the leader trimmed behind the arrowhead, the three box styles, the text at its angle, the
// selection and drag feedback, the grips, the bounds and the hit tests.
#include "core/base/MathUtil.h"
#include "core/display/viColor.h"
#include "drawing/drawings/kDrawing.h"
#include "gdi/dc/CDC.h"
#include "geometry/PointMath.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Without text metrics the margin is this many device pixels.
constexpr double kCalloutMarginPixels = 8.0;
// The rotation grip's distance beyond the box's right edge, in device pixels.
constexpr double kCalloutRotateHandlePixels = 15.0;
// Handle drag modes the grips start (their direction field carries them).
constexpr int kCalloutStartHandleMode = 2;
constexpr int kCalloutRotateHandleMode = 14;

// A box side: text extent + margin + line width, in 64 bits and saturated to the coordinate range.
std::int32_t CalloutBoxSide(std::int64_t extent, std::int64_t margin, std::int64_t width)
{
  return SaturateCoordinate(extent + margin + width);
}

// The drawing the context paints, when it paints one of a casebook.
const kDrawing* CalloutPaintedDrawing(const SDC& dc)
{
  const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources();
  return resources != nullptr ? dynamic_cast<const kDrawing*>(resources->drawing) : nullptr;
}
}  // namespace

cfRect kCallout::Qry_TextBox(SDC& dc) const
{
  // 1. Measure in the callout's own style; the guard puts the context back.
  kDCStateGuard guard(dc, Qry_Style());
  // 2. An empty text is measured as the placeholder note.
  const std::string text = GetName();
  const SIZE extent = dc.Qry_TextExtent(text.empty() ? std::string(kNewNote) : text);
  // 3. A fifth of the font's height as margin, or eight pixels without metrics.
  TEXTMETRIC metrics{};
  std::int64_t margin = 0;
  if (dc.Qry_AttribDC() != nullptr && dc.Qry_AttribDC()->GetTextMetrics(metrics))
    margin = std::abs(metrics.tmHeight / 5);
  else
    margin = static_cast<std::int64_t>(std::ceil(kCalloutMarginPixels * dc.Qry_WorldUnitsPerPixel()));
  guard.Restore();
  // 4. Centred on the leader's end, unturned.
  const std::int64_t w = Qry_LineWidth();
  const std::int32_t width = CalloutBoxSide(extent.cx, margin, w);
  const std::int32_t height = CalloutBoxSide(extent.cy, margin, w);
  SPoint centre = m_leader.Qry_End();
  // 5. Underlined text on a horizontal leader sits on it: the bottom edge at the leader's y.
  if (m_boxStyle == kUnderlinedText && m_leader.Qry_Start().y == m_leader.Qry_End().y)
    centre.y = SaturateCoordinate(std::int64_t{centre.y} + height / 2);
  cfRect box(centre, width, height, 0.0);
  // 6. Turned about its centre by the text angle.
  if (m_textAngle != 0.0)
    box.SetRotation(m_textAngle);
  return box;
}

void kCallout::Exec_Layout(SDC& dc)
{
  m_box = Qry_TextBox(dc);
  m_stale = false;
}

SPoint kCallout::Qry_RotationHandlePoint(SDC& dc)
{
  if (m_stale)
    Exec_Layout(dc);
  const SPoint centre = m_box.Qry_Center();
  // Half the box width plus the grip's pixel distance, rounded up, to the right of the centre;
  // then turned by the text angle about the centre.
  const double reach = std::ceil(0.5 * m_box.Qry_Width() + kCalloutRotateHandlePixels * dc.Qry_WorldUnitsPerPixel());
  SPoint point(SaturateCoordinate(std::int64_t{centre.x} + static_cast<std::int64_t>(reach)), centre.y);
  if (m_textAngle != 0.0)
    point.RotateAbout(m_textAngle, centre);
  return point;
}

void kCallout::Exec_RebuildArrow()
{
  m_arrow.Exec_Rebuild(*this, m_leader, true, false);
}

void kCallout::Draw(SDC& dc)
{
  // 1. The callout's style, its text scale remembered, and a fresh layout.
  kDCStateGuard guard(dc, Qry_Style());
  m_textScale = dc.Qry_TextScaleY();
  m_stale = true;
  Exec_Layout(dc);
  // 2. An arrowhead without a size takes the painted drawing's pick tolerance, or the font's height.
  if (!m_arrow.Qry_IsNone() && m_arrow.WidthLu == 0) {
    const kDrawing* drawing = CalloutPaintedDrawing(dc);
    m_arrow.SetSize(drawing != nullptr ? drawing->Qry_HitTolerance() : std::abs(dc.Qry_FontHeight()));
  }
  // 3. Leader and box by the box style.
  Draw_LeaderAndBox(dc, m_arrow.Qry_Setback());
  // 4. One line of text in the box, at the text angle.
  const std::string text = GetName();
  if (ksText* component = Qry_Style().Qry_Text(); component != nullptr && !text.empty()) {
    const SPoint centre = m_box.Qry_Center();
    const std::int64_t halfW = m_box.Qry_Width() / 2;
    const std::int64_t halfH = m_box.Qry_Height() / 2;
    const SRect rect(SaturateCoordinate(centre.x - halfW), SaturateCoordinate(centre.y + halfH),
                     SaturateCoordinate(centre.x + halfW), SaturateCoordinate(centre.y - halfH));
    component->Exec_Draw(dc, m_textAngle, rect);
  }
  // 5. The arrowhead at the commented spot.
  if (!m_arrow.Qry_IsNone()) {
    Exec_RebuildArrow();
    m_arrow.Draw(dc);
  }
  guard.Restore();
}

void kCallout::Draw_LeaderAndBox(SDC& dc, double setback)
{
  const bool horizontal = m_leader.Qry_Start().y == m_leader.Qry_End().y;
  switch (m_boxStyle) {
  case kFramedBox:
    m_leader.Draw_Dashed(dc, setback, 0.0);
    m_box.Draw(dc);
    return;
  case kBorderlessBox: {
    m_leader.Draw_Dashed(dc, setback, 0.0);
    kStyle fillOnly(Qry_Style());
    fillOnly.SetLineColor(viColor(viColor::kTransparent, 0));
    kDCStateGuard noLine(dc, fillOnly);
    m_box.Draw(dc);
    noLine.Restore();
    return;
  }
  case kUnderlinedText: {
    // A horizontal leader is drawn over the box, so that the drawn bottom edge continues it.
    if (!horizontal)
      m_leader.Draw_Dashed(dc, setback, 0.0);
    kStyle fillOnly(Qry_Style());
    fillOnly.SetLineColor(viColor(viColor::kTransparent, 0));
    kDCStateGuard noLine(dc, fillOnly);
    m_box.Draw(dc);
    noLine.Restore();
    if (horizontal)
      m_leader.Draw_Dashed(dc, setback, 0.0);
    dc.MoveTo(m_box.Qry_Corner(1));
    dc.LineTo(m_box.Qry_Corner(2));
    return;
  }
  default:
    // A box style this version does not know shows neither leader nor box.
    return;
  }
}

void kCallout::Draw_Outlines(SDC& dc) const
{
  m_leader.Draw_Outline(dc);
  m_box.Draw_Outline(dc);
}

void kCallout::Draw_Handles(SDC& dc)
{
  if (m_stale || m_textScale != dc.Qry_TextScaleY())
    Exec_Layout(dc);
  Draw_Outlines(dc);
}

void kCallout::Draw_Tracking(SDC& dc)
{
  m_textScale = dc.Qry_TextScaleY();
  Exec_Layout(dc);
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  Draw_Outlines(dc);
}

SRect kCallout::Qry_BoundsWith(const cfRect& box) const
{
  SRect bounds = m_leader.Qry_BoundingRect();
  if (box.Qry_Width() != 0 || box.Qry_Height() != 0)
    bounds.Union(box.Qry_BoundingRect());
  const std::int32_t margin = Qry_LineWidth() / 2 + 1;
  bounds.Inflate(margin, margin);
  return bounds;
}

SRect kCallout::Qry_Bounds() const
{
  return Qry_BoundsWith(m_box);
}

SRect kCallout::Qry_InvalidBounds(SDC& dc, int flag) const
{
  // The box is measured anew unless the caller takes the cached one and it is current.
  const cfRect box = flag != 0 || m_stale ? Qry_TextBox(dc) : m_box;
  SRect bounds = m_leader.Qry_DrawBounds(&dc, 0);
  bounds.Union(box.Qry_BoundingRect());
  const std::int32_t margin = Qry_LineWidth() / 2 + 1;
  bounds.Inflate(margin, margin);
  return bounds;
}

void kCallout::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  const SPoint start = m_leader.Qry_Start();
  handles.push_back(
      std::make_unique<CRectHandlePoint>(start, start, this, kStartCursor, 0, kCalloutStartHandleMode, dc));
  const SPoint turn = Qry_RotationHandlePoint(dc);
  handles.push_back(
      std::make_unique<CCircleHandlePoint>(turn, turn, this, kRotateCursor, 0, kCalloutRotateHandleMode, dc));
}

bool kCallout::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (m_box.Qry_HitTest(point, tolerance) || m_box.Qry_Contains(point))
    return true;
  if (!m_arrow.Qry_IsNone() && m_arrow.Qry_HitTest(point, tolerance))
    return true;
  // The leader is thin: at least half its width + 1 (1 for a style without width).
  const double leaderTolerance = std::max(tolerance, static_cast<double>(Qry_LineWidth() / 2 + 1));
  return m_leader.Qry_HitTest(point, leaderTolerance);
}

double kCallout::Qry_Distance(const SPoint& point) const
{
  return std::max(0.0, std::min(m_leader.Qry_Distance(point), m_box.Qry_Distance(point)));
}
