/*
 * Keeps an ellipse as the rectangle around it, m_rect, and passes questions of size, position,
 * handles and most conversions on to that rectangle. What is particular to the ellipse is worked
 * out on demand: the foci serve containment, distance and bounds, while the tracing methods give
 * outline points for turned bounds, the cache and sheared copies. m_cache depends on m_rect, so a
 * method that changes the rectangle must also reset the cache, mark it dirty or move it by the
 * same amount.
 */
#include "geometry/figures/closed/cfEllip.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/FigureGeometry.h"
#include "geometry/figures/figure/SchemaByte.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cmath>
#include <ostream>

// Reading an archive creates the object through the default constructor and then calls Serialize,
// so both must stay usable for that.
IMPLEMENT_SERIAL(cfEllip, closedFigure, SerialSchemaOf("cfEllip"))

namespace {
constexpr UINT kEllipseName = 5128;
constexpr UINT kEllipseHint = 5075;
constexpr int kEllipseCursor = 4289;
constexpr UINT kEllipseRadiusCaption = 5695;
// Points traced to find the bounds of a turned ellipse.
constexpr int kBoundsPoints = 64;
constexpr int kFewestStepPoints = 8;
// A step this fine (a zero or tiny arc gap) would trace without end; the outline stops here.
constexpr double kMostStepPoints = 1 << 16;
// The share of (width + height) that a sheared ellipse's outline step takes.
constexpr double kShearStepDivisor = 25.0;
}  // namespace

cfEllip::cfEllip()
{
  ResetCache();
}

cfEllip::cfEllip(const SPoint& centre, std::int32_t width, std::int32_t height) : m_rect(centre, width, height, 0.0)
{
  ResetCache();
}

cfEllip::cfEllip(const kRect& rect) : m_rect(rect)
{
  ResetCache();
}

cfEllip::cfEllip(const closedFigure& figure) : m_rect(figure)
{
  ResetCache();
}

// The foci lie on the longer axis, sqrt(a * a - b * b) from the centre, rounded to whole units.
// Width 100 and height 60 give a = 50, b = 30 and foci 40 to either side. With equal axes both
// stay at the centre.
std::pair<SPoint, SPoint> cfEllip::Qry_Foci() const
{
  const SPoint centre = Qry_FigureCenter();
  SPoint first = centre;
  SPoint second = centre;
  const double a = Qry_Width() * 0.5;
  const double b = Qry_Height() * 0.5;
  if (a > b) {
    const std::int32_t e = RoundToInt(std::sqrt(a * a - b * b));
    first.Offset(e, 0);
    second.Offset(-e, 0);
  } else if (a < b) {
    const std::int32_t e = RoundToInt(std::sqrt(b * b - a * a));
    first.Offset(0, e);
    second.Offset(0, -e);
  }
  const double rotation = Qry_Rotation();
  if (rotation != 0.0) {
    first.RotateAbout(rotation, centre);
    second.RotateAbout(rotation, centre);
  }
  return {first, second};
}

// The parameter is not the polar angle unless the axes are equal: width 200, height 100 and t = 45
// degrees give the offset (71, 35), which lies at about 26 degrees. The rotation is applied last,
// to the rounded point.
SPoint cfEllip::Qry_PointAtParameter(double t) const
{
  const SPoint centre = Qry_FigureCenter();
  // 64-bit sums, saturated: a stored ellipse may sit at the edge of the coordinate range.
  SPoint point(SaturateCoordinate(std::int64_t{centre.x} + RoundToInt(Qry_Width() * 0.5 * std::cos(t))),
               SaturateCoordinate(std::int64_t{centre.y} + RoundToInt(Qry_Height() * 0.5 * std::sin(t))));
  const double rotation = Qry_Rotation();
  if (rotation != 0.0)
    point.RotateAbout(rotation, centre);
  return point;
}

// Replaces the contents of the array with n points at equal parameter steps, without repeating the
// first at the end; n below 1 leaves it empty.
void cfEllip::TracePoints(SPointArray& points, int n) const
{
  points.RemoveAll();
  if (n < 1)
    return;
  const SPoint centre = Qry_FigureCenter();
  const double hw = Qry_Width() * 0.5;
  const double hh = Qry_Height() * 0.5;
  const double r = Qry_Rotation();
  const double cosR = std::cos(r);
  const double sinR = std::sin(r);
  const double s = kFullTurn / n;
  const double cosS = std::cos(s);
  const double sinS = std::sin(s);
  // (c, t) is the cosine and sine of the current parameter. Each pass turns it by s with the angle
  // sum formulas, so no trigonometric call is needed per point.
  double c = 1.0;
  double t = 0.0;
  for (int k = 0; k < n; ++k) {
    points.Add(SPoint(RoundToInt(c * hw * cosR - t * hh * sinR + centre.x),
                      RoundToInt(c * hw * sinR + t * hh * cosR + centre.y)));
    // The new cosine waits in a local because the sine's update still needs the old one.
    const double next = c * cosS - t * sinS;
    t = t * cosS + c * sinS;
    c = next;
  }
}

// Takes pi * (a + b) as the outline's length and divides it by the step: width 200, height 100 and
// step 10 give 47 points.
void cfEllip::TraceByStep(SPointArray& points, double step) const
{
  const double wanted = (Qry_Height() * 0.5 + Qry_Width() * 0.5) * kPi / step;
  // An ellipse of no size with step 0 gives 0 / 0, which is not a number and falls back to the
  // fewest points. The upper limit must come before the cast, since an infinite or huge double has
  // no defined int value.
  const double count = std::isnan(wanted) ? kFewestStepPoints : std::min(wanted, kMostStepPoints);
  TracePoints(points, std::max(kFewestStepPoints, static_cast<int>(count)));
}

void cfEllip::Serialize(CArchive& ar)
{
  SerializeSchemaByte(ar);
  m_rect.Serialize(ar);
  m_cache.SerializeTolerance(ar);
  // The loaded rectangle replaces the one the cache belonged to.
  if (ar.IsLoading())
    ResetCache();
}

UINT cfEllip::Qry_NameId() const
{
  return kEllipseName;
}

UINT cfEllip::Qry_HintTextId() const
{
  return kEllipseHint;
}

int cfEllip::Qry_Cursor() const
{
  return kEllipseCursor;
}

std::string cfEllip::Qry_TypeName() const
{
  return "ellip";
}

void cfEllip::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (HasEqualAxes())
    out << LoadResString(kEllipseRadiusCaption) << scale.FormatLength(RoundToInt(Qry_Width() * 0.5));
  else
    m_rect.Exec_WriteMeasurements(out, scale);
}

bool cfEllip::Qry_Contains(const SPoint& point) const
{
  if (!m_rect.Qry_Contains(point))
    return false;
  if (HasEqualAxes())
    return SPoint::Distance(point, Qry_FigureCenter()) <= Qry_Width() * 0.5;
  // On the outline the distances to the foci add up to the longer axis, and inside to less. The
  // integer halves drop an odd unit, so a width of 101 counts as 100.
  const auto [first, second] = Qry_Foci();
  const double sum = SPoint::Distance(point, first) + SPoint::Distance(point, second);
  return sum < 2.0 * std::max(Qry_Width() / 2, Qry_Height() / 2);
}

double cfEllip::Qry_Distance(const SPoint& point) const
{
  if (HasEqualAxes())
    return std::fabs(Qry_Width() * 0.5 - SPoint::Distance(point, Qry_FigureCenter()));
  const auto [first, second] = Qry_Foci();
  const double longer = std::max(Qry_Width(), Qry_Height());
  return std::fabs(longer - (SPoint::Distance(point, first) + SPoint::Distance(point, second))) * 0.5;
}

bool cfEllip::Qry_HitTest(const SPoint& point, double tolerance) const
{
  return Qry_Distance(point) <= tolerance;
}

SRect cfEllip::Qry_BoundingRect() const
{
  const auto [first, second] = Qry_Foci();
  // Foci level with or above each other mean an unturned or quarter-turned ellipse, which touches
  // all sides of its rectangle. Otherwise the rectangle's corners stick out past the ellipse, so
  // traced points give a tighter box.
  if (first.x == second.x || first.y == second.y || HasEqualAxes())
    return m_rect.Qry_BoundingRect();
  SPointArray points;
  TracePoints(points, kBoundsPoints);
  return points.IsEmpty() ? m_rect.Qry_BoundingRect() : BoundsOfPoints(points);
}

SRect cfEllip::Qry_DrawBounds(const FigureDrawContext* dc, int spare) const
{
  return m_rect.Qry_DrawBounds(dc, spare);
}

std::unique_ptr<kFigure> cfEllip::Clone() const
{
  return std::make_unique<cfEllip>(*this);
}

void cfEllip::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  m_rect.Exec_BuildHandles(dc, handles);
}

bool cfEllip::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  return m_rect.Qry_HandleAt(point, kind, index, angle);
}

int cfEllip::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  const int result = m_rect.Exec_MoveHandle(point, kind, index, angle);
  ResetCache();
  return result;
}

void cfEllip::Exec_Transform(const SMatrix& matrix)
{
  m_rect.Exec_Transform(matrix);
  m_cache.SetDirty();
}

void cfEllip::Exec_Scale(double factor)
{
  m_rect.Exec_Scale(factor);
  m_cache.SetDirty();
}

int cfEllip::Exec_Offset(int dx, int dy)
{
  const int result = m_rect.Exec_Offset(dx, dy);
  // A shift leaves the outline's shape alone, so the cache moves along instead of being marked
  // dirty; the flips mirror it likewise.
  m_cache.Exec_Offset(SPoint(dx, dy));
  return result;
}

void cfEllip::Exec_RotateAround(double angle, const SPoint& pivot)
{
  m_rect.Exec_RotateAround(angle, pivot);
  m_cache.SetDirty();
}

void cfEllip::Exec_FlipHorzAbout(int a)
{
  m_rect.Exec_FlipHorzAbout(a);
  m_cache.Exec_MirrorX(a);
}

void cfEllip::Exec_FlipVertAbout(int a)
{
  m_rect.Exec_FlipVertAbout(a);
  m_cache.Exec_MirrorY(a);
}

void cfEllip::SetFromCorners(const SPoint& first, const SPoint& second)
{
  m_rect.SetFromCorners(first, second);
  ResetCache();
}

// The cache supplies the step; the callback traces from the rectangle as it is at that moment.
int cfEllip::Exec_Retrace(const DrawContext& dc) const
{
  return m_cache.Exec_Retrace(dc, [this](SPointArray& points, double step) { TraceByStep(points, step); });
}

void cfEllip::Draw(FigureDrawContext& dc) const
{
  dc.Ellipse(*this);
}

SPoint cfEllip::Qry_FigureCenter() const
{
  return m_rect.Qry_FigureCenter();
}

std::int32_t cfEllip::Qry_Width() const
{
  return m_rect.Qry_Width();
}

std::int32_t cfEllip::Qry_Height() const
{
  return m_rect.Qry_Height();
}

double cfEllip::Qry_Rotation() const
{
  return m_rect.Qry_Rotation();
}

void cfEllip::SetRotation(double rotation)
{
  m_rect.SetRotation(rotation);
  ResetCache();
}

std::unique_ptr<closedFigure> cfEllip::ToRect() const
{
  return m_rect.ToRect();
}

std::unique_ptr<closedFigure> cfEllip::ToSquare() const
{
  return m_rect.ToSquare();
}

std::unique_ptr<closedFigure> cfEllip::ToCircle() const
{
  return m_rect.ToCircle();
}

std::unique_ptr<closedFigure> cfEllip::ToEllipse() const
{
  return std::make_unique<cfEllip>(*this);
}

// The ellipse itself, not a larger one through the corners of its rectangle.
std::unique_ptr<closedFigure> cfEllip::ToCircumscribedEllipse() const
{
  return std::make_unique<cfEllip>(*this);
}

std::unique_ptr<closedFigure> cfEllip::Qry_TransformedCopy(const SMatrix& matrix) const
{
  std::unique_ptr<closedFigure> box = m_rect.Qry_TransformedCopy(matrix);
  if (!box)
    return nullptr;
  // While the box remains a rectangle, the transformed ellipse is the one inscribed in it; any
  // other shape needs the polygon below.
  if (const auto* rect = dynamic_cast<const cfRect*>(box.get()))
    return std::make_unique<cfEllip>(rect->Qry_Rect());
  const double rotation = Qry_Rotation();
  // Traced without rotation because the polygon receives it afterwards; tracing the turned ellipse
  // would turn it twice.
  cfEllip unturned(kRect(Qry_FigureCenter(), Qry_Width(), Qry_Height(), 0.0));
  SPointArray points;
  // The size cancels out, leaving 12.5 * pi, so 39 points whatever the size; an ellipse of size 0
  // gets 8.
  unturned.TraceByStep(points, (Qry_Height() + Qry_Width()) / kShearStepDivisor);
  std::unique_ptr<closedFigure> polygon = MakePolygonThrough(points);
  if (!polygon)
    return nullptr;
  if (rotation != 0.0)
    polygon->SetRotation(rotation);
  // The matrix applies to the ellipse as it lies, so the rotation has to be in place first.
  polygon->Exec_Transform(matrix);
  return polygon;
}
