/*
 * Models a region as a width around a centre line. SetGeometry replaces the line, while the width
 * changes through its setter, scaling or loading. Hit tests and distances add half the width on
 * either side of the line. Both load paths put in a default line when the archive gave none, and
 * SetGeometry ignores a missing parallel, so the methods here use m_figure without testing it.
 * Derived kinds copy themselves through CopyRegionFrom, because Clone at this level yields null.
 */
#include "streets/components/kSCRgn.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksDragTracker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(kSCRgn, kStComp, SerialSchemaOf("kSCRgn"))

namespace {
constexpr int kXorPen = 7;
constexpr int kTransparent = 1;
// Twice the hit tolerance of 3 pixels, four times that in touch mode.
constexpr double kDropPixels = 6.0;
constexpr double kTouchFactor = 4.0;
constexpr std::array<std::pair<UINT, UINT>, 6> kWidthCommands{{
    {33201, 33201},
    {33203, 33206},
    {33208, 33209},
    {33211, 33211},
    {33214, 33214},
    {33217, 33219},
}};

// Nearest integer with an exact half going toward zero, saturated to the 32-bit range.
std::int32_t RoundHalfTowardZero(double value)
{
  // std::round takes exact halves away from zero, so they are found separately and truncated: -3.5
  // rounds to -4, is seen as a half and becomes -3.
  double rounded = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5)
    rounded = std::trunc(value);
  // The negated comparison is also true for NaN, which would slip past a plain "less than" and
  // make the cast below undefined.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min()))
    return std::isnan(rounded) ? 0 : std::numeric_limits<std::int32_t>::min();
  if (rounded > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

std::unique_ptr<outlineFigure> DefaultCentreLine()
{
  return std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 100));
}
}  // namespace

// The product is formed in double, so a large width saturates instead of wrapping: 2000000000
// times 2 gives 2147483647.
std::int32_t ScaleWidth(std::int32_t width, double factor)
{
  return RoundHalfTowardZero(static_cast<double>(width) * factor);
}

kSCRgn::kSCRgn() : kSCRgn(0) {}

kSCRgn::kSCRgn(std::int32_t width) : m_width(width), m_figure(DefaultCentreLine()) {}

void kSCRgn::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  m_figure.Serialize(ar);
  if (ar.IsStoring()) {
    // Storing returns before the default line is considered, so saving does not alter the region.
    ar << m_width;
    return;
  }
  // A record without a centre line gets the default one, so no operation meets a missing figure.
  if (m_figure.Qry_Inner() == nullptr)
    m_figure.SetFigure(DefaultCentreLine());
  ar >> m_width;
}

// The width is not part of this form, so loading leaves m_width as it was.
void kSCRgn::SerializeContents(CArchive& ar)
{
  m_figure.Serialize(ar);
  if (!ar.IsStoring() && m_figure.Qry_Inner() == nullptr)
    m_figure.SetFigure(DefaultCentreLine());
}

// The offset places the centre line, not an edge: offset 1000 with width 400 answers hits from 800
// to 1200. The width itself is not changed here.
void kSCRgn::SetGeometry(const outlineFigure& axis, std::int32_t offset)
{
  if (std::unique_ptr<outlineFigure> parallel = axis.Qry_Offset(offset))
    m_figure.SetFigure(std::move(parallel));
}

std::string kSCRgn::Qry_Keyword() const
{
  return "streetregion";
}

std::string kSCRgn::Qry_RemoveLabel() const
{
  return {};
}

// Rounding happens at every call, so scaling back need not restore the width: 5 times 0.5 gives 2,
// and 2 times 2 gives 4.
void kSCRgn::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_width = ScaleWidth(m_width, factor);
  m_figure.Exec_Scale(factor);
}

void kSCRgn::Draw(SDC&) {}

void kSCRgn::Draw_Handles(SDC& dc)
{
  kStyle feedback;
  feedback.SetLineColor(kFeedbackColour, 0);
  feedback.SetLinePattern(0);
  feedback.SetProfile(0);
  feedback.ClearFill();
  // With an XOR pen, drawing the same band a second time brings the old pixels back.
  feedback.SetRop2(kXorPen);
  feedback.SetBkMode(kTransparent);
  // A band nine device pixels thick, truncated to whole world units.
  const double profile = std::clamp(kFeedbackPixels * dc.Qry_WorldUnitsPerPixel(), 0.0, 65535.0);
  // At 2.5 world units per pixel the product 22.5 becomes 22. The clamp keeps the value within a
  // WORD before the cast.
  feedback.SetProfile(static_cast<WORD>(profile));
  kDCStateGuard guard(dc, feedback);
  m_figure.Draw_WithGuides(dc);
  guard.Restore();
}

void kSCRgn::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  // Kind 1 is left to the base. Any other kind moves a handle of the centre line, and the width
  // stays as it is.
  if (tracker->Qry_DragKind() == 1) {
    kShape::Exec_DragTo(point, shape);
    return;
  }
  m_figure.Exec_MoveHandle(point, tracker->Qry_DragKind(), tracker->Qry_HandleIndex(), tracker->Qry_Value());
}

std::string kSCRgn::Qry_Measurements(const std::string&) const
{
  return "_width_=" + std::to_string(m_width);
}

bool kSCRgn::Qry_CommandEnabled(UINT command, std::string& text)
{
  // Both ends of a range belong to it: 33206 is a width command, 33207 goes to the base.
  const bool widthCommand = std::any_of(kWidthCommands.begin(), kWidthCommands.end(), [command](const auto& range) {
    return command >= range.first && command <= range.second;
  });
  if (!widthCommand)
    return kShape::Qry_CommandEnabled(command, text);
  text = LoadResString(kSetWidthText);
  return true;
}

std::unique_ptr<kShape> kSCRgn::Qry_DropFeedback(double unitsPerPixel, bool touchMode) const
{
  std::unique_ptr<CObject> made = m_figure.CreateShape();
  auto* shape = dynamic_cast<kShape*>(made.get());
  if (shape == nullptr)
    return nullptr;
  // Ownership passes on after the cast has succeeded; on failure the first pointer still frees the
  // object.
  made.release();
  std::unique_ptr<kShape> feedback(shape);
  const double pixels = kDropPixels * (touchMode ? kTouchFactor : 1.0);
  // At 2.5 units per pixel the 6 pixels give 15, and the 24 of touch mode give 60.
  feedback->Qry_Style().SetProfile(
      static_cast<WORD>(std::clamp(RoundHalfTowardZero(pixels * unitsPerPixel), 0, 65535)));
  return feedback;
}

SRect kSCRgn::Qry_Bounds() const
{
  return m_figure.Qry_BoundingRect();
}

// The larger of the two reaches counts, not their sum: width 400 with tolerance 50 reaches 200
// from the line, width 60 reaches 50.
bool kSCRgn::Qry_IsNear(const SPoint& point, double tolerance) const
{
  return m_figure.Qry_HitTest(point, std::max(tolerance, m_width * 0.5));
}

// Zero anywhere inside the region: with width 400, a point 150 from the line gives 0 and one 260
// away gives 60.
double kSCRgn::Qry_Distance(const SPoint& point) const
{
  return std::max(0.0, m_figure.Qry_Distance(point) - m_width * 0.5);
}

std::unique_ptr<kShape> kSCRgn::Clone() const
{
  return nullptr;
}

// Called on a newly made object of the derived kind. A kind that adds fields of its own has to
// copy them after this call.
void kSCRgn::CopyRegionFrom(const kSCRgn& other)
{
  Exec_CopyFrom(other);
  m_width = other.m_width;
  m_figure = other.m_figure;
}
