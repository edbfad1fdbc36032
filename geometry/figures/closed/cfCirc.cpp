/*
 * Implements a circle by storing an upright square whose side is the diameter. Centre and width
 * are read from that square, and changes of size or place replace or move it, so no separate
 * radius can fall out of step. Transformations run on a copy of the square, from which the circle
 * takes back only centre and width. A default-constructed circle has no square, which is why many
 * methods test Square() first.
 */
#include "geometry/figures/closed/cfCirc.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/SchemaByte.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cmath>
#include <ostream>

IMPLEMENT_SERIAL(cfCirc, cfWrap, SerialSchemaOf("cfCirc"))

namespace {
constexpr UINT kCircleName = 5035;
constexpr UINT kCircleHint = 5072;
constexpr int kCircleCursor = 4288;
constexpr UINT kRadiusCaption = 5695;
// A step this fine (a zero or tiny arc gap) would trace without end; the outline stops here.
constexpr double kMostOutlinePoints = 1 << 16;
}  // namespace

cfCirc::cfCirc(const SPoint& centre, std::int32_t radius) : cfWrap(std::make_unique<cfSq>(centre, 2 * radius, 0.0)) {}

const cfSq* cfCirc::Square() const
{
  // Gives null when there is no inner figure or when it is not a cfSq.
  return dynamic_cast<const cfSq*>(Qry_Inner());
}

void cfCirc::SetSquare(const SPoint& centre, std::int32_t side)
{
  SetInner(std::make_unique<cfSq>(centre, side, 0.0));
}

void cfCirc::TraceOutline(SPointArray& points, double step) const
{
  points.RemoveAll();
  const double quotient = kFullTurn / step;
  // Capping the quotient before the cast keeps it within int range even when a step of 0 makes it
  // infinite. Quotients below 2, including those of negative steps, give the single first point.
  const int n = quotient >= 2.0 ? static_cast<int>(std::min(quotient, kMostOutlinePoints)) : 1;
  const SPoint centre = Qry_FigureCenter();
  const double cx = centre.x;
  const double cy = centre.y;
  double x = cx + Qry_Width() * 0.5;
  double y = cy;
  points.Add(SPoint(RoundToInt(x), RoundToInt(y)));
  if (n < 2)
    return;
  // Both ends of the outline count among the n points, so there are n - 1 steps. A quotient of 5
  // gives 90 degree steps and points at 0, 90, 180, 270 and 360 degrees, the last closing the
  // outline.
  const double a = kFullTurn / (n - 1);
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  for (int k = 1; k < n; ++k) {
    // Each point is the previous one turned by the same angle, so sine and cosine are computed
    // once. The new x waits in nx because y still needs the old x, and x and y stay unrounded so
    // that rounding errors do not add up.
    const double nx = (x - cx) * cosA - (y - cy) * sinA + cx;
    y = (x - cx) * sinA + (y - cy) * cosA + cy;
    x = nx;
    points.Add(SPoint(RoundToInt(x), RoundToInt(y)));
  }
}

void cfCirc::Serialize(CArchive& ar)
{
  // The schema byte precedes the wrapper's data; swapping the two calls would make existing
  // archives unreadable.
  SerializeSchemaByte(ar);
  cfWrap::Serialize(ar);
}

UINT cfCirc::Qry_NameId() const
{
  return kCircleName;
}

UINT cfCirc::Qry_HintTextId() const
{
  return kCircleHint;
}

int cfCirc::Qry_Cursor() const
{
  return kCircleCursor;
}

std::string cfCirc::Qry_TypeName() const
{
  return "circ";
}

int cfCirc::Qry_IsSquare() const
{
  return 1;
}

int cfCirc::Qry_CanRotate() const
{
  return 0;
}

int cfCirc::Qry_HasRotationHandle() const
{
  return 0;
}

kFigure::TrackResult cfCirc::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  return closedFigure::Exec_TrackCreate(event, tracker);
}

void cfCirc::SetFromCorners(const SPoint& centre, const SPoint& rim)
{
  if (centre == rim)
    return;
  // The distance is rounded before it is doubled, which keeps the side even. Centre (0, 0) and rim
  // (3, 4) give a radius of 5 and a side of 10.
  SetSquare(centre, 2 * RoundToInt(SPoint::Distance(centre, rim)));
}

std::string cfCirc::Qry_Measurements(int, std::int16_t extra) const
{
  return "_radius_=" + std::to_string(std::int64_t{RoundToInt(Qry_Width() * 0.5)} + extra);
}

void cfCirc::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  out << LoadResString(kRadiusCaption) << scale.FormatLength(RoundToInt(Qry_Width() * 0.5));
}

void cfCirc::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int, int) const
{
  Exec_WriteMeasurements(out, scale);
}

bool cfCirc::Qry_Contains(const SPoint& point) const
{
  const cfSq* square = Square();
  // The square is a first filter that also rejects an empty circle; the distance test then cuts
  // off its corners.
  return square && square->Qry_Contains(point) && SPoint::Distance(point, Qry_FigureCenter()) <= Qry_Width() * 0.5;
}

double cfCirc::Qry_Distance(const SPoint& point) const
{
  // Measured to the rim, not to the disc: at the centre the result is the full radius, so
  // Qry_HitTest misses there unless the tolerance is that large.
  return std::fabs(Qry_Width() * 0.5 - SPoint::Distance(point, Qry_FigureCenter()));
}

bool cfCirc::Qry_HitTest(const SPoint& point, double tolerance) const
{
  return Square() && Qry_Distance(point) <= tolerance;
}

std::unique_ptr<kFigure> cfCirc::Clone() const
{
  return std::make_unique<cfCirc>(*this);
}

void cfCirc::Exec_Transform(const SMatrix& matrix)
{
  const cfSq* square = Square();
  if (!square)
    return;
  cfSq moved(*square);
  moved.Exec_Transform(matrix);
  // Only centre and width return from the transformed copy; any rotation it gained is dropped, as
  // SetSquare passes 0.
  SetSquare(moved.Qry_FigureCenter(), moved.Qry_Width());
}

void cfCirc::Exec_Scale(double factor)
{
  const cfSq* square = Square();
  if (!square)
    return;
  cfSq scaled(*square);
  scaled.Exec_Scale(factor);
  SetSquare(scaled.Qry_FigureCenter(), scaled.Qry_Width());
}

void cfCirc::Exec_RotateAround(double angle, const SPoint& pivot)
{
  SPoint centre = Qry_FigureCenter();
  if (!Square() || centre == pivot)
    return;
  // Only the centre travels around the pivot, since turning a circle in itself changes nothing.
  centre.RotateAbout(angle, pivot);
  Exec_MoveCenterTo(centre);
}

void cfCirc::Exec_Rotate(double) {}

void cfCirc::Exec_FlipHorzAbout(int) {}

void cfCirc::Exec_FlipVertAbout(int) {}

void cfCirc::Draw(FigureDrawContext& dc) const
{
  if (Square())
    dc.Circle(*this);
}

void cfCirc::Draw_WithGuides(FigureDrawContext& dc) const
{
  Draw(dc);
}

void cfCirc::Draw_Outline(FigureDrawContext& dc) const
{
  Draw(dc);
}

std::unique_ptr<closedFigure> cfCirc::ToCircumscribedEllipse() const
{
  return closedFigure::ToEllipse();
}

std::unique_ptr<closedFigure> cfCirc::Qry_TransformedCopy(const SMatrix& matrix) const
{
  const cfSq* square = Square();
  if (!square)
    return nullptr;
  const std::unique_ptr<closedFigure> moved = square->Qry_TransformedCopy(matrix);
  if (!moved)
    return nullptr;
  // What the matrix made of the square decides the result: still a square gives a circle, another
  // rectangle gives an ellipse with that rectangle's axes and rotation.
  if (dynamic_cast<const cfSq*>(moved.get()))
    return std::make_unique<cfCirc>(moved->Qry_FigureCenter(), moved->Qry_Width() / 2);
  if (const auto* rect = dynamic_cast<const cfRect*>(moved.get()))
    return std::make_unique<cfEllip>(rect->Qry_Rect());
  const SRect bounds = moved->Qry_BoundingRect();
  const std::int32_t width = bounds.right - bounds.left;
  const std::int32_t height = bounds.top - bounds.bottom;
  // A quarter of width plus height is half the mean side. Bounds of 100 by 60 give 160 * 2 / 8 =
  // 40, the radius for a mean diameter of 80.
  return std::make_unique<cfCirc>(moved->Qry_FigureCenter(), (width + height) * 2 / 8);
}
