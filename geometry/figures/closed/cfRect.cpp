/*
 * Keeps a rotated rectangle as centre, size and rotation in m_rect, with its four corners cached
 * in m_corners. Each change goes to m_rect first and then through CalcCorners, because drawing,
 * hit tests, distances, bounds and handles read the cached corners. A handle drag runs the other
 * way: new corners are worked out on a copy, then turned back into size and centre. Conversions
 * and transformed copies build new figures and leave this one alone.
 */
#include "geometry/figures/closed/cfRect.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "core/xml/XmlExchange.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/figure/FigureGeometry.h"
#include "geometry/figures/figure/FigureXml.h"
#include "geometry/figures/figure/MeasurementText.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cmath>
#include <ostream>

IMPLEMENT_SERIAL(cfRect, closedFigure, SerialSchemaOf("cfRect"))

namespace {
constexpr UINT kRectName = 5466;
constexpr UINT kRectHint = 5087;
constexpr int kRectCursor = 4293;
constexpr UINT kTimesCaption = 5693;

constexpr int kCornerPriority = 3;
constexpr int kSidePriority = 2;
// Direction codes of the eight handles, corner 0, side 0, corner 1, side 1, ...
constexpr std::array<int, 8> kHandleDirections{1, 3, 2, 4, 1, 3, 2, 4};

// Masking with 3 wraps the corner number, so At(4) is 0 and a loop over i and i + 1 closes the
// ring after corner 3.
std::size_t At(int i)
{
  return static_cast<std::size_t>(i & 3);
}

// Compares all six pairs for exact equality. Exec_MoveHandle relies on it twice, before and after
// sizes are rounded.
bool AnyCornersCoincide(const std::array<SPoint, 4>& c)
{
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j)
      if (c[i] == c[j])
        return true;
  return false;
}
}  // namespace

cfRect::cfRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation)
    : m_rect(centre, width, height, rotation)
{
  CalcCorners();
}

cfRect::cfRect(const kRect& rect) : m_rect(rect)
{
  CalcCorners();
}

cfRect::cfRect(const SRect& r) : m_rect(r)
{
  CalcCorners();
}

cfRect::cfRect(const closedFigure& figure)
    : cfRect(figure.Qry_FigureCenter(), figure.Qry_Width(), figure.Qry_Height(), figure.Qry_Rotation())
{}

cfRect::cfRect(const cfRect& other) : closedFigure(other), m_rect(other.m_rect)
{
  CalcCorners();
}

cfRect& cfRect::operator=(const cfRect& other)
{
  SetRect(other.m_rect);
  return *this;
}

void cfRect::CalcCorners()
{
  // The values come from the virtual queries and not from m_rect, so a derived class that reports
  // another size gets corners to match. During construction the calls still reach this class's own
  // versions.
  m_corners = kRect(Qry_FigureCenter(), Qry_Width(), Qry_Height(), Qry_Rotation()).Qry_Corners();
}

void cfRect::SetRect(const kRect& rect)
{
  m_rect = rect;
  CalcCorners();
}

void cfRect::SetWidth(std::int32_t width)
{
  m_rect.SetWidth(width);
  CalcCorners();
}

void cfRect::SetHeight(std::int32_t height)
{
  m_rect.SetHeight(height);
  CalcCorners();
}

void cfRect::SetCentre(const SPoint& centre)
{
  m_rect.SetCentre(centre);
  CalcCorners();
}

void cfRect::SetSizeAndCentre(std::int32_t width, std::int32_t height, const SPoint& centre)
{
  m_rect.SetSizeAndCentre(width, height, centre);
  CalcCorners();
}

void cfRect::SetFromRect(const SRect& r)
{
  SetRect(kRect(r));
}

void cfRect::Inflate(std::int32_t a)
{
  m_rect.Inflate(a);
  CalcCorners();
}

void cfRect::Serialize(CArchive& ar)
{
  // The corners are not stored, so they have to be rebuilt once the rectangle has been read.
  m_rect.Serialize(ar);
  CalcCorners();
}

UINT cfRect::Qry_NameId() const
{
  return kRectName;
}

UINT cfRect::Qry_HintTextId() const
{
  return kRectHint;
}

int cfRect::Qry_Cursor() const
{
  return kRectCursor;
}

std::string cfRect::Qry_TypeName() const
{
  return "rect";
}

void cfRect::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  out << scale.FormatLength(Qry_Width()) << LoadResString(kTimesCaption) << scale.FormatLength(Qry_Height());
}

std::string cfRect::Qry_Measurements(int, std::int16_t extra) const
{
  // The sums are made in 64 bits so that adding extra cannot overflow. With width 100, height 50
  // and extra 2 the sides are 102 and 52 and the area is 5304.
  const std::int64_t height = std::int64_t{Qry_Height()} + extra;
  const std::int64_t width = std::int64_t{Qry_Width()} + extra;
  return SizeMeasurements(height, width, Qry_Rotation()) +
         ";_rcorner_=0;_area_=" + MeasurementDecimal(static_cast<double>(width) * static_cast<double>(height), 1);
}

bool cfRect::Qry_Contains(const SPoint& point) const
{
  return IsPointInPolygon(point, m_corners.data(), 4);
}

bool cfRect::Qry_HitTest(const SPoint& point, double tolerance) const
{
  // Each side is tested as a temporary line, the last one running from corner 3 back to corner 0.
  for (int i = 0; i < 4; ++i)
    if (olLn(m_corners[At(i)], m_corners[At(i + 1)]).Qry_HitTest(point, tolerance))
      return true;
  return false;
}

double cfRect::Qry_Distance(const SPoint& point) const
{
  double nearest = DistancePointToSegment(point, m_corners[0], m_corners[1]);
  for (int i = 1; i < 4; ++i)
    nearest = std::min(nearest, DistancePointToSegment(point, m_corners[At(i)], m_corners[At(i + 1)]));
  return nearest;
}

SRect cfRect::Qry_BoundingRect() const
{
  return BoundsOfPoints(m_corners);
}

SPoint cfRect::Qry_Center() const
{
  return m_rect.Qry_Center();
}

void cfRect::Draw(FigureDrawContext& dc) const
{
  dc.Polygon(m_corners.data(), m_corners.size());
}

std::unique_ptr<kFigure> cfRect::Clone() const
{
  return std::make_unique<cfRect>(m_rect);
}

SPoint cfRect::Qry_FigureCenter() const
{
  return m_rect.Qry_Center();
}

std::int32_t cfRect::Qry_Width() const
{
  return m_rect.Qry_Width();
}

std::int32_t cfRect::Qry_Height() const
{
  return m_rect.Qry_Height();
}

double cfRect::Qry_Rotation() const
{
  return m_rect.Qry_Rotation();
}

std::unique_ptr<closedFigure> cfRect::ToRect() const
{
  return std::make_unique<cfRect>(m_rect);
}

std::unique_ptr<closedFigure> cfRect::ToSquare() const
{
  // The mean of the sides is taken in 64 bits: it fits even where their sum does not.
  const auto side = static_cast<std::int32_t>((std::int64_t{Qry_Width()} + Qry_Height()) / 2);
  return std::make_unique<cfSq>(Qry_FigureCenter(), side, Qry_Rotation());
}

std::unique_ptr<closedFigure> cfRect::ToEllipse() const
{
  return EllipseInside(m_rect);
}

std::unique_ptr<closedFigure> cfRect::ToPolygon() const
{
  // A rotated rectangle is first laid out upright and the finished polygon is then turned. Passing
  // the turned corners directly would give the right outline, but the polygon would not know its
  // rotation.
  const double rotation = Qry_Rotation();
  const std::array<SPoint, 4> corners =
      rotation == 0.0 ? m_corners : kRect(Qry_FigureCenter(), Qry_Width(), Qry_Height(), 0.0).Qry_Corners();
  SPointArray points;
  for (const SPoint& corner : corners)
    points.Add(corner);
  std::unique_ptr<closedFigure> polygon = MakePolygonThrough(points);
  if (polygon && rotation != 0.0)
    polygon->SetRotation(rotation);
  return polygon;
}

bool cfRect::KeepsShape(const std::array<SPoint, 4>& corners, const SMatrix& matrix)
{
  // Equal diagonals are what tells a rectangle from a sheared parallelogram. Shearing a 100 by 100
  // square sideways by 10 gives diagonals of about 149 and 135, far beyond the 2.7 allowed, so the
  // answer is false. When all corners fall on one point both lengths are 0 and the answer is true.
  std::array<SPoint, 4> moved = corners;
  for (SPoint& corner : moved)
    corner.Transform(matrix);
  const double d1 = SPoint::Distance(moved[0], moved[2]);
  const double d2 = SPoint::Distance(moved[1], moved[3]);
  return !(std::fabs(d1 - d2) > 2.0 * d2 * 0.01);
}

std::unique_ptr<closedFigure> cfRect::Qry_TransformedCopy(const SMatrix& matrix) const
{
  // The test uses the corners before any change, and a failed test hands the same matrix to the
  // polygon, which can take the skewed form that centre, size and rotation cannot express.
  if (!KeepsShape(m_corners, matrix)) {
    std::unique_ptr<closedFigure> polygon = ToPolygon();
    if (polygon)
      polygon->Exec_Transform(matrix);
    return polygon;
  }
  auto copy = std::make_unique<cfRect>(m_rect);
  copy->cfRect::Exec_Transform(matrix);
  return copy;
}

int cfRect::Exec_Offset(int dx, int dy)
{
  m_rect.Offset(dx, dy);
  CalcCorners();
  return 0;
}

void cfRect::Exec_Rotate(double angle)
{
  Exec_RotateAround(angle, Qry_FigureCenter());
}

void cfRect::Exec_RotateAround(double angle, const SPoint& pivot)
{
  m_rect.RotateAround(angle, pivot);
  CalcCorners();
}

void cfRect::SetRotation(double rotation)
{
  m_rect.SetRotation(rotation);
  CalcCorners();
}

void cfRect::Exec_FlipHorzAbout(int a)
{
  SPoint centre = m_rect.Qry_Center();
  MirrorCoordinate(centre.x, a);
  SetCentre(centre);
}

void cfRect::Exec_FlipVertAbout(int a)
{
  SPoint centre = m_rect.Qry_Center();
  MirrorCoordinate(centre.y, a);
  SetCentre(centre);
}

void cfRect::Exec_Transform(const SMatrix& matrix)
{
  m_rect.Transform(matrix);
  CalcCorners();
}

void cfRect::Exec_Scale(double factor)
{
  m_rect.Scale(factor);
  CalcCorners();
}

void cfRect::SetFromCorners(const SPoint& first, const SPoint& second)
{
  // The order of the two points does not matter. For (10, 50) and (110, 20) the width is 100, the
  // height 30 (top minus bottom, y grows upwards) and the centre (60, 35).
  const SRect r = SRect::FromPoints(first, second);
  m_rect.SetSizeAndCentre(r.right - r.left, r.top - r.bottom, r.Qry_Center());
  CalcCorners();
}

kFigure::TrackResult cfRect::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  // Snapping applies to moves and to the release alike, so the final shape agrees with the last
  // one dragged. It must come before the base class handles the event.
  const bool dragging = event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftUp;
  if (tracker.Qry_IsActive() && dragging && event.IsControlDown())
    event.SetSnapPoint(SnapPointToDiagonal(event.point, event.anchor));
  return closedFigure::Exec_TrackCreate(event, tracker);
}

void cfRect::BuildHandles(const FigureDrawContext& dc, HandleList& handles, bool withSides) const
{
  // The enlarged copy supplies the places where handles are shown, while each handle also receives
  // the true point on the rectangle. The margin is rounded up to whole units: 2.5 units per pixel
  // gives 10, and 0.3 gives 2 instead of 1.2.
  cfRect outside(*this);
  outside.Inflate(static_cast<std::int32_t>(std::ceil(4.0 * dc.Qry_WorldUnitsPerPixel())));
  for (int i = 0; i < 4; ++i) {
    handles.push_back(std::make_unique<CRectHandlePoint>(outside.Qry_Corner(i), Qry_Corner(i), nullptr,
                                                         CHandlePoint::kCrossCursor, kCornerPriority,
                                                         kHandleDirections[At(i) * 2], dc));
    if (withSides)
      handles.push_back(std::make_unique<CRectHandlePoint>(
          MidPoint(outside.Qry_Corner(i), outside.Qry_Corner(i + 1)), MidPoint(Qry_Corner(i), Qry_Corner(i + 1)),
          nullptr, CHandlePoint::kCrossCursor, kSidePriority, kHandleDirections[At(i) * 2 + 1], dc));
  }
}

void cfRect::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  BuildHandles(dc, handles, true);
}

// The point must equal a true corner or side middle exactly, not the shifted place where the
// handle is shown. Corners are tried first, so they win on a rectangle so small that a middle
// rounds onto a corner. The outputs stay untouched when nothing matches.
bool cfRect::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 4; ++i) {
      const SPoint handle = pass == 0 ? Qry_Corner(i) : MidPoint(Qry_Corner(i), Qry_Corner(i + 1));
      if (point != handle)
        continue;
      kind = pass == 0 ? kCornerHandle : kSideHandle;
      index = i;
      angle = AngleBetween(Qry_Corner(i), Qry_Corner(i + 1), Qry_Corner(i + 2));
      return true;
    }
  return false;
}

// Index i0 is the dragged corner or the first corner of the dragged side, and i2 is the corner
// that must stay put. The angle is expected to be the one Qry_HandleAt reported for the same
// handle.
int cfRect::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  if (kind != kCornerHandle && kind != kSideHandle)
    return 1;
  const kRect before = m_rect;
  const std::array<SPoint, 4> old = m_corners;
  std::array<SPoint, 4> c = m_corners;
  const std::size_t i0 = At(index), i1 = At(index + 1), i2 = At(index + 2), i3 = At(index + 3);
  if (kind == kSideHandle) {
    // The vector v runs from the middle of the opposite side to the pointer, and both dragged
    // corners become their opposite neighbours plus v. On an upright rectangle the part along the
    // dragged side is dropped: with the opposite middle at (100, 50) and the pointer at (-20, 57),
    // v is (-120, 0) and the width becomes 120.
    const SPoint opposite = MidPoint(c[i2], c[i3]);
    SPoint v(point.x - opposite.x, point.y - opposite.y);
    if (old[i0].x == old[i3].x)
      v.x = 0;
    else if (old[i0].y == old[i3].y)
      v.y = 0;
    c[i0] = SPoint(c[i3].x + v.x, c[i3].y + v.y);
    c[i1] = SPoint(c[i2].x + v.x, c[i2].y + v.y);
  } else {
    // Only the pointer's distance from the fixed corner counts, so the proportions stay. The new
    // corner is set off along the side towards i3 and then turned by the angle onto the diagonal.
    // A 400 by 300 rectangle dragged to a distance of 1000 becomes 800 by 600.
    const double d = SPoint::Distance(c[i2], point);
    c[i0] = c[i2];
    c[i0].MoveToward(c[i3], d);
    c[i0].RotateAbout(angle, c[i2]);
    // When the sides are parallel to the axes, the two remaining corners take their coordinates
    // from the diagonal's ends, which avoids rounding from a rotation.
    if (old[i0].x == old[i1].x) {
      c[i1] = SPoint(c[i0].x, c[i2].y);
      c[i3] = SPoint(c[i2].x, c[i0].y);
    } else if (old[i1].x == old[i2].x) {
      c[i1] = SPoint(c[i2].x, c[i0].y);
      c[i3] = SPoint(c[i0].x, c[i2].y);
    } else {
      // This is the length of side i0 to i1, the diagonal projected onto it: a cosine of 0.6 and a
      // diagonal of 500 give 300. Both remaining corners are stepped off along the diagonal and
      // turned back by the angle, each about its own end.
      const double along = std::fabs(std::cos(angle)) * d;
      c[i1] = c[i0];
      c[i1].MoveToward(c[i2], along);
      c[i1].RotateAbout(-angle, c[i0]);
      c[i3] = c[i2];
      c[i3].MoveToward(c[i0], along);
      c[i3].RotateAbout(-angle, c[i2]);
    }
  }
  if (AnyCornersCoincide(c)) {
    SetRect(before);
    return 0;
  }
  // Rounding the size and the centre can shift the fixed corner, so the corners are recomputed and
  // the whole figure is moved by the difference. If corner i2 comes out at (201, 100) instead of
  // (200, 100), the offset is (-1, 0).
  const SPoint fixed = c[i2];
  m_rect.SetSizeAndCentre(RoundToInt(SPoint::Distance(c[1], c[2])), RoundToInt(SPoint::Distance(c[0], c[1])),
                          MidPoint(c[0], c[2]));
  CalcCorners();
  Exec_Offset(fixed.x - m_corners[i2].x, fixed.y - m_corners[i2].y);
  // A very thin result can still collapse when its size is rounded, so the check is repeated on
  // the final corners.
  if (AnyCornersCoincide(m_corners))
    SetRect(before);
  return 0;
}

void cfRect::XmlWrite(XmlCursor& xml, bool storing, int)
{
  if (storing)
    xml.AddElement("cfRect");
  if (!xml.Enter())
    return;
  // On reading, a missing core element returns before the assignment at the end, so the figure
  // keeps its values. The outer element must still be left here, to pair with the Enter above.
  if (!XmlEnterElement(xml, storing, "cfRectCore")) {
    xml.Leave();
    return;
  }
  std::uint32_t version = 1;
  SPoint centre = m_rect.Qry_Center();
  std::int32_t width = m_rect.Qry_Width();
  std::int32_t height = m_rect.Qry_Height();
  double rotation = m_rect.Qry_Rotation();
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangePoint(xml, storing, "PtCenter", centre);
  XmlExchangeInt32(xml, storing, "WidthLu", width);
  XmlExchangeInt32(xml, storing, "HeightLu", height);
  XmlExchangeDouble(xml, storing, "RotationRads", rotation);
  xml.Leave();
  xml.Leave();
  // Going through a temporary rectangle and this class's own assignment also refreshes the
  // corners.
  if (!storing)
    cfRect::operator=(cfRect(centre, width, height, rotation));
}
