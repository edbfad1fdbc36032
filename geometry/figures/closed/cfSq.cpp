/*
 * Keeps a rectangle square while it is transformed, scaled or dragged, and derives stars and
 * regular polygons from its size. Transforming and scaling both move the four corners and the
 * centre first, reduce the result to one side length, and then hand over to a shared rebuild that
 * sets an upright square and turns it. The star and polygon builders lay their points around the
 * origin and share a last step that moves the finished polygon onto the square's centre. The other
 * overrides identify the square or pass through to the rectangle.
 */
#include "geometry/figures/closed/cfSq.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/figure/SchemaByte.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cmath>
#include <ostream>

IMPLEMENT_SERIAL(cfSq, cfRect, SerialSchemaOf("cfSq"))

namespace {
constexpr UINT kSquareName = 5566;
constexpr UINT kSquareHint = 5088;
constexpr int kSquareCursor = 4294;
constexpr UINT kWidthCaption = 5694;
// Rotations under one degree either way are dropped when a square is re-derived.
constexpr double kOneDegreeExact = kPi / 180.0;
}  // namespace

// Reading and writing run through the same two calls, so the byte has to stay ahead of the
// rectangle's form in both directions.
void cfSq::Serialize(CArchive& ar)
{
  SerializeSchemaByte(ar);
  cfRect::Serialize(ar);
}

UINT cfSq::Qry_NameId() const
{
  return kSquareName;
}

UINT cfSq::Qry_HintTextId() const
{
  return kSquareHint;
}

int cfSq::Qry_Cursor() const
{
  return kSquareCursor;
}

std::string cfSq::Qry_TypeName() const
{
  return "sq";
}

// A nonzero answer makes closedFigure::Qry_Measurements leave the height out.
int cfSq::Qry_IsSquare() const
{
  return 1;
}

void cfSq::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  out << LoadResString(kWidthCaption) << scale.FormatLength(Qry_Width());
}

std::unique_ptr<kFigure> cfSq::Clone() const
{
  return std::make_unique<cfSq>(*this);
}

// The default in closedFigure goes through the bounds of an unrotated clone; a square needs only a
// copy, which keeps centre, side and rotation exact.
std::unique_ptr<closedFigure> cfSq::ToSquare() const
{
  return std::make_unique<cfSq>(*this);
}

// The rectangle's result may be null or another kind of figure, such as a polygon; the cast then
// yields null and that result is returned as it is. The sides must match exactly: 100 by 100
// becomes a square again, 100 by 101 stays a rectangle.
std::unique_ptr<closedFigure> cfSq::Qry_TransformedCopy(const SMatrix& matrix) const
{
  std::unique_ptr<closedFigure> copy = cfRect::Qry_TransformedCopy(matrix);
  const auto* rect = dynamic_cast<const cfRect*>(copy.get());
  if (rect == nullptr || rect->Qry_Width() != rect->Qry_Height())
    return copy;
  return std::make_unique<cfSq>(rect->Qry_FigureCenter(), rect->Qry_Width(), rect->Qry_Rotation());
}

// Replaces the stored rectangle, so callers must read corners and centre beforehand. The rotation
// comes from the side between corners 1 and 2. A turn of half a degree is dropped and leaves the
// square upright, while one of exactly a degree or more is applied.
void cfSq::RebuildFrom(const std::array<SPoint, 4>& c, std::int32_t side, const SPoint& centre)
{
  SetRect(kRect(centre, side, side, 0.0));
  const double turn = -LineAngle(c[1], c[2]);
  if (!(-kOneDegreeExact < turn && turn < kOneDegreeExact))
    Exec_RotateAround(turn, centre);
}

void cfSq::Exec_Transform(const SMatrix& matrix)
{
  std::array<SPoint, 4> c = Qry_Corners();
  for (SPoint& corner : c)
    corner.Transform(matrix);
  SPoint centre = Qry_FigureCenter();
  centre.Transform(matrix);
  // Both sides that meet in corner 0 are measured, since a matrix may stretch them differently:
  // 100 and 60 give a square of side 60.
  const double side = std::min(SPoint::Distance(c[0], c[3]), SPoint::Distance(c[0], c[1]));
  RebuildFrom(c, RoundToInt(side), centre);
}

void cfSq::Exec_Scale(double factor)
{
  std::array<SPoint, 4> c = Qry_Corners();
  for (SPoint& corner : c)
    corner.Scale(factor);
  SPoint centre = Qry_FigureCenter();
  centre.Scale(factor);
  // Averaging evens out a difference between the two scaled sides, for example 33 and 35 give 34.
  const double side = (SPoint::Distance(c[0], c[3]) + SPoint::Distance(c[0], c[1])) / 2.0;
  RebuildFrom(c, RoundToInt(side), centre);
}

// closedFigure::Exec_TrackCreate sets the corners through this method, so the figure is already
// square while it is being dragged out.
void cfSq::SetFromCorners(const SPoint& first, const SPoint& second)
{
  cfRect::SetFromCorners(first, SnapPointToDiagonal(second, first));
}

void cfSq::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  BuildHandles(dc, handles, false);
}

// Expects points laid around the origin. The result is null when no polygon could be made, so
// callers must check it.
std::unique_ptr<closedFigure> cfSq::CentredPolygon(const SPointArray& points) const
{
  std::unique_ptr<closedFigure> polygon = MakePolygonThrough(points);
  if (polygon)
    polygon->Exec_MoveCenterTo(Qry_FigureCenter());
  return polygon;
}

// Tips and notches alternate, each notch half a step after its tip, giving 2n points. For width
// 100 and n = 5 the tips lie 50 from the centre, the notches 19 (50 * 0.38197, rounded), and the
// tips are a fifth of a turn apart. The square's own rotation does not enter.
std::unique_ptr<closedFigure> cfSq::Qry_Star(int n) const
{
  if (n < 1)
    return nullptr;
  const double ratio = n == 5 ? 0.3819653016466596 : n == 6 ? std::sqrt(3.0) / 3.0 : 0.333;
  const auto outer = static_cast<std::int32_t>(Qry_Width() * 0.5);
  const std::int32_t inner = RoundToInt(Qry_Width() * 0.5 * ratio);
  const double step = kFullTurn / n;
  const SPoint origin;
  SPointArray points;
  for (int k = 0; k < n; ++k) {
    SPoint tip(0, outer);
    tip.RotateAbout(k * step, origin);
    points.Add(tip);
    SPoint notch(0, inner);
    notch.RotateAbout((k + 0.5) * step, origin);
    points.Add(notch);
  }
  return CentredPolygon(points);
}

// The corners lie on the circle that fits inside the square, not on its corners: width 100, n = 4
// and start angle 0 put them 50 from the centre, on the two axes. An odd width loses its half
// unit, so 101 also gives 50.
std::unique_ptr<closedFigure> cfSq::Qry_RegularPolygon(int n, double startAngle) const
{
  if (n < 1)
    return nullptr;
  const auto radius = static_cast<std::int32_t>(Qry_Width() * 0.5);
  const double step = kFullTurn / n;
  const SPoint origin;
  SPointArray points;
  for (int k = 0; k < n; ++k) {
    SPoint corner(0, radius);
    corner.RotateAbout(k * step + startAngle, origin);
    points.Add(corner);
  }
  return CentredPolygon(points);
}
