// How the closed-figure shape paints: its fill rectangle, the figure with a gradient clipped to its
// outline and the outline over it, the label in the figure's rectangle, the blast radius of a
// circle, the selection and drag feedback, and the bounds and hit tests that painting implies.
#include "core/base/Log.h"
#include "core/base/MathUtil.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/SQuad.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
constexpr COLORREF kDiagnosticLineColour = 255;
constexpr COLORREF kDiagnosticEllipseColour = 0xFF00FF;
// The text component's font was set on it rather than taken from the context.
constexpr BYTE kOwnFontBit = 0x10;
constexpr BYTE kFitBreakMode = 2;
constexpr COLORREF kNoTextBackground = 0xFFFFFFFF;

// Half the line profile, rounded down: what the label box keeps from the outline.
std::int32_t PaintHalfProfile(const kStyle& style)
{
  return style.Qry_LineProfile() / 2;
}

// 4 x resolution / 72 rounded to the nearest pixel, halves away from zero, as the platform's
// multiply-divide rounds.
std::int64_t FourPointsInPixels(int resolution)
{
  const std::int64_t product = 4 * std::int64_t{resolution};
  return product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
}

void PaintSegment(SDC& dc, const kShape::Line& line)
{
  dc.MoveTo(line.first);
  dc.LineTo(line.second);
}

// Whether the missing closed-figure kinds were reported since a gradient last found them.
std::atomic<bool> g_missingKindsReported = false;

// A gradient's fill rectangle could not be made. Without the closed-figure kinds (a program that
// embeds the libraries without the module's start-up) no figure converts into the rectangle or
// ellipse the gradient spans, and the fill paints in one colour: said once in the log, until a
// gradient finds the kinds again.
void ReportGradientWithoutFigureKinds()
{
  if (GetRectEllipseMakers().rect || g_missingKindsReported.exchange(true))
    return;
  QLOG(kLogError) << "No closed-figure kinds are registered (RegisterClosedFigureKinds was not called at "
                     "start-up): gradient fills paint in one colour";
}

}  // namespace

const cfRect* kCfWrap::Qry_AsRect(std::unique_ptr<closedFigure>& temporary) const
{
  if (const auto* rect = dynamic_cast<const cfRect*>(m_figure.get()))
    return rect;
  if (!m_figure)
    return nullptr;
  temporary = m_figure->ToRect();
  return dynamic_cast<const cfRect*>(temporary.get());
}

SRect kCfWrap::Qry_LabelBox(const cfRect& rect) const
{
  const std::int32_t m = PaintHalfProfile(Qry_Style());
  if (rect.Qry_Rotation() == 0.0) {
    SRect box = rect.Qry_BoundingRect();
    box.Inflate(-m, -m);
    return box;
  }
  // The unturned box about the centre; the text is turned with the rectangle when drawn. Integer
  // divisions of (size + 1) / 2, in 64 bits, each edge pulled in by m.
  const SPoint c = rect.Qry_Center();
  const std::int64_t halfW = (std::int64_t{rect.Qry_Width()} + 1) / 2;
  const std::int64_t halfH = (std::int64_t{rect.Qry_Height()} + 1) / 2;
  return SRect(SaturateCoordinate(c.x + m - halfW), SaturateCoordinate(c.y + halfH - m),
               SaturateCoordinate(c.x + halfW - m), SaturateCoordinate(c.y + m - halfH));
}

void kCfWrap::Exec_FitFontToHeight(SDC& dc, const cfRect& rect) const
{
  ksText* text = const_cast<kStyle&>(Qry_Style()).Qry_Text();
  if (text == nullptr)
    return;
  const std::string& string = text->Qry_String();
  // One line more than there are carriage returns; the height less the line's profile shared out.
  const auto lines = 1 + std::count(string.begin(), string.end(), '\r');
  const std::int64_t g = (std::int64_t{rect.Qry_Height()} - Qry_Style().Qry_LineProfile()) / lines;
  LOGFONT font{};
  const bool own = text->Qry_IncludeBits(kOwnFontBit);
  if (own)
    font = text->Qry_LogFont();
  else
    dc.Qry_CurrentLogFont(font);
  if (!own || font.lfHeight != g) {
    font.lfHeight = static_cast<LONG>(std::llabs(g));
    if (own)
      text->SetFont(font);
    else
      text->SetDefaultFont(font);
  }
  text->SetMargin(0);
  text->SetBreakMode(kFitBreakMode);
}

void kCfWrap::Draw(SDC& dc)
{
  if (!m_figure)
    return;
  kStyle& style = Qry_Style();
  kRect placement;
  if (ksFill* fill = style.Qry_Fill(); fill != nullptr && Qry_FillRect(placement))
    fill->SetFillRect(placement);
  ksText* text = style.Qry_Text();
  std::unique_ptr<closedFigure> temporary;
  const cfRect* rect = text != nullptr ? Qry_AsRect(temporary) : nullptr;
  if (rect != nullptr && (m_closedFlags & kTextFitVertical) != 0)
    Exec_FitFontToHeight(dc, *rect);

  kDCStateGuard guard(dc, style);
  Draw_Figure(dc);
  Draw_BlastRadius(dc);
  if (rect != nullptr) {
    const SRect box = Qry_LabelBox(*rect);
    const double rotation = rect->Qry_Rotation();
    if ((m_closedFlags & kTextFitToRect) != 0) {
      text->Exec_FitText(dc, rotation, (m_closedFlags & kTextConstrain) != 0, kNoTextBackground, box);
    } else {
      kDCStateGuard second(dc, style);
      text->Exec_Draw(dc, rotation, box);
      second.Restore();
    }
  }
  guard.Restore();
}

void kCfWrap::Exec_ClippedToFigure(SDC& dc, const std::function<void()>& paint) const
{
  CRgn region = m_figure->Qry_OutlineRegion(dc);
  CDC* device = dc.Qry_OutputDC();
  if (device == nullptr || !region.IsValid() || region.IsEmpty())
    return;
  // The device's own clip region comes back with its saved state (none stays none).
  const int saved = device->SaveDC();
  const int result = device->SelectClipRgn(&region, RGN_AND);
  if (result != RGN_ERROR && result != NULLREGION)
    paint();
  device->RestoreDC(saved);
}

void kCfWrap::Draw_Figure(SDC& dc)
{
  if (!m_figure)
    return;
  if (!dc.Qry_HasGradient()) {
    m_figure->Draw(dc);
    return;
  }
  const CRgn region = m_figure->Qry_OutlineRegion(dc);
  if (!region.IsValid() || region.IsEmpty()) {
    m_figure->Draw(dc);
    return;
  }
  m_figure->Draw(dc);
  Exec_ClippedToFigure(dc, [&dc] { dc.Exec_PaintGradient(); });

  kStyle hollow;
  Qry_Style().Exec_CopyTo(hollow);
  hollow.ClearFill();
  kDCStateGuard outline(dc, hollow);
  m_figure->Draw(dc);
  outline.Restore();

  if (IniReadInt("User", "GradientDiag", 0) == 1)
    Draw_GradientDiagnostics(dc);
}

void kCfWrap::Draw_GradientDiagnostics(SDC& dc) const
{
  Line middle;
  Line first;
  Line second;
  if (Qry_Style().Qry_HasShadedGradient()) {
    if (!Qry_GradientLines(middle, first, second))
      return;
    kStyle red;
    Qry_Style().Exec_CopyTo(red);
    red.ClearFlagBits(kStyle::kFlagNoLine);
    red.SetLineColor(kDiagnosticLineColour, 0);
    red.SetProfile(0);
    kDCStateGuard guard(dc, red);
    PaintSegment(dc, middle);
    PaintSegment(dc, first);
    PaintSegment(dc, second);
    guard.Restore();
    return;
  }
  if (!Qry_Style().Qry_HasGradient() || !dc.Qry_HasGradient())
    return;
  kRect rect;
  std::vector<TRIVERTEX> vertices;
  std::vector<GRADIENT_TRIANGLE> triangles;
  dc.Qry_Gradient(rect, vertices, triangles);
  if (rect.IsEmpty())
    return;
  kStyle magenta;
  magenta.SetLineColor(kDiagnosticEllipseColour, 0);
  magenta.SetLinePattern(0);
  magenta.SetProfile(0);
  // Nine pixels wide at the context's zoom, the integer part of the logical width.
  magenta.SetProfile(static_cast<WORD>(9.0 * dc.Qry_WorldUnitsPerPixel()));
  magenta.SetIncludeBits(kStyle::kIncludeProfile);
  magenta.ClearFill();
  magenta.SetRop2(R2_XORPEN);
  magenta.SetBkMode(TRANSPARENT);
  kDCStateGuard guard(dc, magenta);
  cfEllip(rect).Draw(dc);
  guard.Restore();
}

void kCfWrap::Draw_BlastRadius(SDC& dc) const
{
  const auto* circle = dynamic_cast<const cfCirc*>(m_figure.get());
  if (circle == nullptr || (m_closedFlags & kTextBlastRadius) == 0)
    return;
  const SPoint centre = circle->Qry_Center();
  const SRect bounds = circle->Qry_BoundingRect();
  auto radius = std::make_unique<olLn>(centre, SPoint(centre.x, bounds.top));
  const double length = radius->Qry_Length();
  std::unique_ptr<CObject> made = MakeLineShapeOf(std::move(radius));
  auto* line = dynamic_cast<kShape*>(made.get());
  if (line == nullptr)
    return;
  LOGFONT font{};
  InitDefaultLogFont(font);
  font.lfHeight = std::abs(RoundToInt(length / 5.0));
  ksText* text = line->Qry_Style().SetTextStyle(font, 0, 0, viColor(0), viColor(viColor::kTransparent), 0);
  if (text != nullptr)
    text->SetText(dc.Qry_Scale().FormatLength(RoundToInt(length)));
  line->Draw(dc);
}

std::vector<SPoint> kCfWrap::Qry_InnerStopPoints() const
{
  std::vector<SPoint> points;
  const ksFill* fill = Qry_Style().Qry_Fill();
  std::vector<GradientTransition> stops;
  Line middle;
  Line first;
  Line second;
  if (fill == nullptr || !Qry_Style().Qry_HasShadedGradient() || !fill->Qry_GradientStops(stops) || stops.size() < 3 ||
      !Qry_GradientLines(middle, first, second))
    return points;
  const olLn axis(middle.first, middle.second);
  const double length = axis.Qry_Length();
  if (length <= 0.0)
    return points;
  // Stop i lies at (its position x the axis length) from the axis start.
  for (std::size_t i = 1; i + 1 < stops.size(); ++i)
    points.push_back(axis.Qry_PointAtDistance(stops[i].Qry_Position() * length));
  return points;
}

bool kCfWrap::Qry_FillRect(kRect& rect) const
{
  if (!m_figure)
    return false;
  const kStyle& style = Qry_Style();
  if (style.Qry_HasGradient()) {
    const std::unique_ptr<closedFigure> ellipse = m_figure->ToCircumscribedEllipse();
    if (!ellipse) {
      ReportGradientWithoutFigureKinds();
      return false;
    }
    g_missingKindsReported = false;
    rect = kRect(ellipse->Qry_FigureCenter(), ellipse->Qry_Width(), ellipse->Qry_Height(), ellipse->Qry_Rotation());
    return true;
  }
  if (!style.Qry_HasShadedGradient())
    return false;
  const double angle = style.Qry_FillAngle();
  if (const auto* circle = dynamic_cast<const cfCirc*>(m_figure.get())) {
    const SRect bounds = circle->Qry_BoundingRect();
    rect = kRect(bounds.Qry_Center(), bounds.Width(), bounds.Height(), angle);
    return true;
  }
  std::unique_ptr<closedFigure> temporary;
  const cfRect* figureRect = Qry_AsRect(temporary);
  if (figureRect == nullptr) {
    ReportGradientWithoutFigureKinds();
    return false;
  }
  g_missingKindsReported = false;
  const kRect& k = figureRect->Qry_Rect();
  if (angle == 0.0) {
    rect = k;
    return true;
  }
  // K turned back by the fill angle, its upright bounds, then turned on by the rotation and angle.
  cfRect turned(k);
  turned.Exec_RotateAround(-angle, k.Qry_Center());
  const SRect upright = turned.Qry_BoundingRect();
  rect = kRect(upright.Qry_Center(), upright.Width(), upright.Height(), k.Qry_Rotation() + angle);
  return true;
}

void kCfWrap::Draw_Handles(SDC& dc)
{
  if (!m_figure)
    return;
  m_figure->Draw_WithGuides(dc);
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr) {
    const auto& c = text->Qry_Layout()->corners;
    SQuad(c[0], c[1], c[2], c[3]).DrawOutline(dc);
  }
}

void kCfWrap::Draw_Tracking(SDC& dc)
{
  if (!m_figure)
    return;
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr) {
    m_figure->Draw_Outline(dc);
    return;
  }
  switch (tracker->Qry_DragKind()) {
  case kRotateDrag:
    m_figure->Draw_Outline(dc);
    dc.MoveTo(tracker->Qry_Pivot());
    dc.LineTo(tracker->Qry_CurrentPoint());
    return;
  case kGradientCentreDrag: {
    const ksFill* fill = Qry_Style().Qry_Fill();
    SPoint centre;
    if (fill == nullptr || !fill->Qry_GradientCentrePoint(*this, centre))
      return;
    // Four points at the device's vertical resolution, in world units, rounded up.
    CDC* device = dc.Qry_AttribDC();
    const std::int64_t pixels = device != nullptr ? FourPointsInPixels(device->GetDeviceCaps(LOGPIXELSY)) : 4;
    const auto radius = static_cast<std::int32_t>(std::ceil(pixels * dc.Qry_WorldUnitsPerPixel()));
    dc.Circle(cfCirc(centre, radius));
    return;
  }
  case kGradientStopDrag: {
    const ksFill* fill = Qry_Style().Qry_Fill();
    std::vector<GradientTransition> stops;
    Line middle;
    Line first;
    Line second;
    const std::int32_t k = tracker->Qry_HandleIndex();
    if (fill == nullptr || !fill->Qry_GradientStops(stops) || stops.empty() ||
        !Qry_GradientLines(middle, first, second) || k < 0 || static_cast<std::size_t>(k) >= stops.size())
      return;
    const olLn axis(middle.first, middle.second);
    const double length = axis.Qry_Length();
    if (length <= 0.0)
      return;
    const SPoint q = axis.Qry_PointAtDistance(stops[static_cast<std::size_t>(k)].Qry_Position() * length);
    // Far enough to either side to cross the whole figure.
    const double reach = olLn(second.first, second.second).Qry_Length() + length;
    const olLn through(q, axis.Qry_End());
    const SPoint from = through.Qry_PerpendicularPoint(q, reach);
    const SPoint to = through.Qry_PerpendicularPoint(q, -reach);
    Exec_ClippedToFigure(dc, [&] {
      dc.MoveTo(from);
      dc.LineTo(to);
    });
    return;
  }
  default:
    m_figure->Draw_Outline(dc);
    return;
  }
}

void kCfWrap::Draw_TrackingAll(SDC& dc)
{
  if (m_figure)
    m_figure->Draw_Traced(dc);
}

SRect kCfWrap::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (!m_figure)
    return kShape::Qry_InvalidBounds(dc, flag);
  SRect bounds = m_figure->Qry_DrawBounds(&dc, 0);
  const std::int32_t margin = PaintHalfProfile(Qry_Style()) + 1;
  bounds.Inflate(margin, margin);

  const ksText* text = Qry_Style().Qry_Text();
  const bool labelOutside = (m_closedFlags & kTextFitVertical) != 0 || (m_closedFlags & kTextFitToRect) == 0;
  if (text != nullptr && !text->Qry_String().empty() && labelOutside) {
    if (flag != 0 || text->Qry_Layout() == nullptr) {
      std::unique_ptr<closedFigure> temporary;
      if (const cfRect* rect = Qry_AsRect(temporary)) {
        if ((m_closedFlags & kTextFitVertical) != 0)
          Exec_FitFontToHeight(dc, *rect);
        const SRect box = text->Qry_TextBox(dc, Qry_Style(), Qry_LabelBox(*rect), rect->Qry_Rotation());
        if (!box.IsNull())
          bounds = UnionWorldRect(bounds, box);
      }
    } else {
      const auto& c = text->Qry_Layout()->corners;
      bounds = UnionWorldRect(bounds, SQuad(c[0], c[1], c[2], c[3]).Qry_BoundingRect());
    }
  }

  for (const SPoint& point : Qry_InnerStopPoints())
    bounds = UnionRectPoint(bounds, point);

  if (m_rotationHandle)
    bounds = UnionRectPoint(bounds, *m_rotationHandle);
  return bounds;
}

bool kCfWrap::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (!m_figure)
    return false;
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr) {
    const auto& c = text->Qry_Layout()->corners;
    if (SQuad(c[0], c[1], c[2], c[3]).Contains(point))
      return true;
  }
  if (Qry_InteriorHit() && m_figure->Qry_Contains(point))
    return true;
  // At least half the line's width, rounded down, and one more unit.
  const double t = std::max(tolerance, static_cast<double>(PaintHalfProfile(Qry_Style()) + 1));
  SRect bounds = Qry_Bounds();
  const auto grow = static_cast<std::int32_t>(std::min(std::ceil(t), 2147483647.0));
  bounds.Inflate(grow, grow);
  if (!bounds.Contains(point))
    return false;
  return m_figure->Qry_HitTest(point, t);
}

double kCfWrap::Qry_Distance(const SPoint& point) const
{
  if (!m_figure)
    return kFarAway;
  if (!Qry_Style().Qry_FlagBits(kStyle::kFlagNoFill) && m_figure->Qry_Contains(point))
    return 0.0;
  const double distance = m_figure->Qry_Distance(point) - (PaintHalfProfile(Qry_Style()) + 1);
  return std::max(distance, 0.0);
}
