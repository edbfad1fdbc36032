/*
 * Implements a straight segment held as nothing but its two end points, so moving, scaling,
 * rotating and mirroring simply apply the same operation to both ends. Measuring and offsetting
 * are worked out from the ends on each call, with no cached length or direction to refresh.
 * Intersection uses double dispatch: the line hands itself to the other figure, whose own override
 * picks the routine for the pair. The band methods turn the line into a four-cornered polygon as
 * wide as the pen. Many methods test for coinciding ends first, because such a line has no
 * direction to move along.
 */
#include "geometry/figures/outline/olLn.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/tables/SerialClassTable.h"
#include "core/xml/XmlExchange.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/FigureGeometry.h"
#include "geometry/figures/figure/FigureXml.h"
#include "geometry/figures/figure/SchemaByte.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/intersections/IntersectLineArc.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kIntersectColl.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_SERIAL(olLn, outlineFigure, SerialSchemaOf("olLn"))

namespace {
constexpr UINT kLineName = 5385;
constexpr UINT kLineHint = 5080;
constexpr int kLineCursor = 4290;

constexpr int kStartHandle = 2;
constexpr int kEndHandle = 3;
constexpr int kEndHandlePriority = 3;
// The longest length a user may type, in logical units.
constexpr int kLongestTypedLength = 11430000;

// The solid style of bands: no pattern or profile, outline and fill in the colour.
DrawStyle BandStyle(COLORREF colour)
{
  DrawStyle style;
  style.lineColour = colour;
  style.linePattern = 0;
  style.profile = 0;
  style.noFill = true;
  style.solidFill = true;
  style.fillColour = colour;
  return style;
}

// One mitred end: the corner on the side of `beside` (the end moved sideways by half the width)
// and the corner opposite it across the end. A cut angle turns the cross line about the end and
// stretches it so the band keeps its width.
void MitredEnd(const SPoint& end, SPoint beside, int width, int degrees, SPoint& near, SPoint& far)
{
  // With no cut angle the far corner is reached by going from the near one through the end for the
  // full width. For width 5 the caller passes `beside` 2 units out, so the far corner lands 3
  // units out on the other side and the band is exactly 5 wide.
  if (degrees == 0) {
    near = beside;
    far = beside;
    far.MoveToward(end, width);
    return;
  }
  // From here `beside` gives only a direction; the distance comes from halfCut. Width 100 cut at
  // 60 degrees has cosine 0.5, so each corner lies 100 from the end and the slanted cut is 200
  // long, while the band measured square to the line is still 100 wide.
  beside.RotateAbout(DegToRad(degrees), end);
  const double cosine = std::cos(DegToRad(std::abs(degrees)));
  const double halfCut = cosine == 0.0 ? width * 0.5 : width * 0.5 / cosine;
  near = end;
  near.MoveToward(beside, halfCut);
  far = near;
  far.MoveToward(end, 2.0 * halfCut);
}

// Moves the point away from the other by the distance unless they coincide.
void MoveAwayFrom(SPoint& point, const SPoint& other, double distance)
{
  if (point != other)
    point.MoveToward(other, -distance);
}
}  // namespace

// The same calls serve reading and writing, so their order is the stored format: schema byte,
// start, end. Changing it would make existing data unreadable.
void olLn::Serialize(CArchive& ar)
{
  SerializeSchemaByte(ar);
  m_start.Serialize(ar);
  m_end.Serialize(ar);
}

UINT olLn::Qry_NameId() const
{
  return kLineName;
}

UINT olLn::Qry_HintTextId() const
{
  return kLineHint;
}

int olLn::Qry_Cursor() const
{
  return kLineCursor;
}

SRect olLn::Qry_BoundingRect() const
{
  return SRect::FromPoints(m_start, m_end);
}

double olLn::Qry_Distance(const SPoint& point) const
{
  return DistancePointToSegment(point, m_start, m_end);
}

bool olLn::Qry_HitTest(const SPoint& point, double tolerance) const
{
  // A cheap box test that spares the distance calculation for far points. The margin is rounded
  // up, 2.5 to 3 for example, so the box cannot reject a point that the exact test would accept.
  // Bottom is the smaller y here, as y grows upward.
  const SRect bounds = Qry_BoundingRect();
  const double margin = std::ceil(tolerance);
  if (point.x < bounds.left - margin || point.x > bounds.right + margin || point.y < bounds.bottom - margin ||
      point.y > bounds.top + margin)
    return false;
  return tolerance >= Qry_Distance(point);
}

void olLn::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  for (const SPoint& end : {m_start, m_end})
    handles.push_back(
        std::make_unique<CRectHandlePoint>(end, end, nullptr, CHandlePoint::kCrossCursor, kEndHandlePriority, 0, dc));
}

// Ends are matched by exact coordinates without tolerance, so the caller must pass the handle's
// own position and not the raw mouse point. On false the three output arguments keep their values.
bool olLn::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  if (point == m_start)
    kind = kStartHandle;
  else if (point == m_end)
    kind = kEndHandle;
  else
    return false;
  index = 0;
  angle = 0.0;
  return true;
}

// Kind 3 is already taken when the last branch is reached, so the difference there cannot be 0,
// and a result of 0 means that an end was moved.
int olLn::Exec_MoveHandle(const SPoint& point, int kind, int, double)
{
  if (kind == kStartHandle)
    m_start = point;
  else if (kind == kEndHandle)
    m_end = point;
  else
    return kind - kEndHandle;
  return 0;
}

void olLn::Exec_Transform(const SMatrix& matrix)
{
  SPoint start = m_start;
  SPoint end = m_end;
  start.Transform(matrix);
  end.Transform(matrix);
  m_start = start;
  m_end = end;
}

void olLn::Exec_Scale(double factor)
{
  m_start.Scale(factor);
  m_end.Scale(factor);
}

int olLn::Exec_Offset(int dx, int dy)
{
  m_start.Offset(dx, dy);
  m_end.Offset(dx, dy);
  return 0;
}

void olLn::Exec_RotateAround(double angle, const SPoint& pivot)
{
  m_start.RotateAbout(angle, pivot);
  m_end.RotateAbout(angle, pivot);
}

void olLn::Exec_FlipHorzAbout(int a)
{
  MirrorCoordinate(m_start.x, a);
  MirrorCoordinate(m_end.x, a);
}

void olLn::Exec_FlipVertAbout(int a)
{
  MirrorCoordinate(m_start.y, a);
  MirrorCoordinate(m_end.y, a);
}

void olLn::Draw(FigureDrawContext& dc) const
{
  dc.MoveTo(m_start);
  dc.LineTo(m_end);
}

std::unique_ptr<kFigure> olLn::Clone() const
{
  return std::make_unique<olLn>(m_start, m_end);
}

std::string olLn::Qry_FigureKind() const
{
  return "line";
}

std::string olLn::Qry_GeometryName() const
{
  return "line";
}

SPoint olLn::Qry_MidPoint() const
{
  return MidPoint(m_start, m_end);
}

double olLn::Qry_Length() const
{
  return SPoint::Distance(m_start, m_end);
}

SPoint olLn::Qry_PointAtDistance(double distance) const
{
  SPoint point = m_start;
  if (distance != 0.0)
    point.MoveToward(m_end, distance);
  return point;
}

// The exact comparisons return the stored ends themselves. Going through Qry_PointAtDistance could
// round to a neighbouring coordinate and leave the last dash a unit off the true end.
void olLn::Qry_DashPoints(SPointArray& points, double, double from, double to) const
{
  points.Add(from == 0.0 ? m_start : Qry_PointAtDistance(from));
  points.Add(to == Qry_Length() ? m_end : Qry_PointAtDistance(to));
}

std::unique_ptr<outlineFigure> olLn::Qry_Offset(double distance) const
{
  return std::make_unique<olLn>(Qry_PerpendicularPoint(m_start, distance), Qry_PerpendicularPoint(m_end, distance));
}

// The cast selects the double overload; without it this method would call itself endlessly.
std::unique_ptr<outlineFigure> olLn::Qry_Offset(int distance) const
{
  return Qry_Offset(static_cast<double>(distance));
}

void olLn::Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const
{
  if (m_start == m_end)
    return;
  // A straight arc has no centre, so an empty point is passed in its place.
  segments.push_back(
      std::make_unique<olArc>(reversed ? m_end : m_start, reversed ? m_start : m_end, olArc::kStraight, SPoint()));
}

// For a length of 100, a = 30 and b = 20 leave a line of 50, while a = 60 and b = 40 give null.
// The ends are compared again before the second move because the first one may have rounded the
// start onto the end.
std::unique_ptr<outlineFigure> olLn::Qry_Trimmed(double a, double b) const
{
  if (Qry_Length() <= a + b)
    return nullptr;
  auto trimmed = std::make_unique<olLn>(m_start, m_end);
  if (a != 0.0 && trimmed->m_start != trimmed->m_end)
    trimmed->m_start.MoveToward(trimmed->m_end, a);
  if (b != 0.0 && trimmed->m_start != trimmed->m_end)
    trimmed->m_end.MoveToward(trimmed->m_start, b);
  return trimmed;
}

int olLn::Exec_SetMeasurement(const kDgmScale& scale, std::string_view key, int value)
{
  if (key != "_length_")
    return 0;
  // The current length is read back from the measurement text in the same scale, so typing the
  // value already shown changes nothing. A missing key yields "0", which the test below rejects
  // before it could become a divisor.
  const int current = std::atoi(GetKeyValue(Qry_Measurements(scale, 0), "_length_", "0").c_str());
  // The upper limit is applied first, so the lower ones win if they conflict. The resolution term
  // is an integer division: a resolution of 1000 with 8 sub-units gives 1000 / 16 = 62, which then
  // exceeds the floor of 4.
  int wanted = std::min(value, kLongestTypedLength);
  wanted = std::max(wanted, scale.Qry_Resolution() / (2 * scale.Qry_SubUnitsPerUnit()));
  wanted = std::max(wanted, 4);
  if (current <= 0 || current == wanted)
    return 0;
  // The stretch is a ratio: 300 typed over a shown 200 stretches the line by 1.5.
  StretchAlongChord(static_cast<double>(wanted) / current);
  return 1;
}

// Draws one unbroken piece with a cut off at the start and b at the end: length 100 with a = 30
// and b = 20 runs from 30 to 80. Both moves aim at the stored ends, so neither depends on the
// other.
void olLn::Draw_Dashed(FigureDrawContext& dc, double a, double b) const
{
  if (a + b >= Qry_Length())
    return;
  SPoint p = m_start;
  SPoint q = m_end;
  if (a != 0.0)
    p.MoveToward(m_end, a);
  if (b != 0.0)
    q.MoveToward(m_start, b);
  dc.MoveTo(p);
  dc.LineTo(q);
}

SPoint olLn::Qry_PerpendicularPoint(const SPoint& point, double distance) const
{
  const double length = Qry_Length();
  if (std::fabs(distance) < 1.0 || length == 0.0)
    return point;
  // Widening to double before subtracting keeps far-apart ends from overflowing the integer range.
  // Dividing by the length below makes the normal a unit vector: for a line from (0, 0) to (100,
  // 0), a distance of 10 moves the point by (0, 10). The point need not lie on the line.
  const double dx = static_cast<double>(m_end.x) - m_start.x;
  const double dy = static_cast<double>(m_end.y) - m_start.y;
  SPoint beside = point;
  beside.OffsetBy(-dy * distance / length, dx * distance / length);
  return beside;
}

SPoint olLn::Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const
{
  SPoint point = Qry_PointAtDistance(distance);
  if (offset != 0.0)
    point = Qry_PerpendicularPoint(point, offset);
  if (angle) {
    // LineAngle turns clockwise and the caller gets the counter-clockwise angle. Without the
    // special case a line at angle 0 would report a full turn instead of 0.
    const double clockwise = LineAngle(m_start, m_end);
    *angle = clockwise == 0.0 ? 0.0 : kFullTurn - clockwise;
  }
  return point;
}

SPoint olLn::Qry_Projection(const SPoint& point) const
{
  return NearestPointOnSegment(point, m_start, m_end);
}

double olLn::Qry_DistanceFromStart(const SPoint& point) const
{
  return SPoint::Distance(m_start, point);
}

int olLn::Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag)
{
  // The operands change places here, and the inverted flag tells the other side so. If `other` is
  // also a line, its Exec_IntersectLine ends in IntersectSegments with that line first and this
  // one second, so the call does not bounce back.
  return other.Exec_IntersectLine(*this, found, !flag);
}

int olLn::Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag)
{
  return other.Exec_IntersectLine(*this, found, !flag);
}

int olLn::Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag)
{
  // IntersectSegments takes the collection by reference, so a null one has to be turned away
  // before it is dereferenced.
  if (found == nullptr)
    return 0;
  return IntersectSegments(*this, other, *found, flag);
}

int olLn::Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag)
{
  if (found == nullptr)
    return 0;
  return IntersectLineArc(*this, other, *found, flag);
}

// Only the ends are taken over, so a curved figure is reduced to its chord.
void olLn::SetEndsFrom(const outlineFigure& other)
{
  m_start = other.Qry_Start();
  m_end = other.Qry_End();
}

bool olLn::Exec_EditPoint(const SPoint& point)
{
  SPoint* end = point == m_start ? &m_start : point == m_end ? &m_end : nullptr;
  if (end == nullptr)
    return false;
  return end->EditDialog();
}

SPoint olLn::Qry_PointAtDistanceFromEnd(double distance) const
{
  SPoint point = m_end;
  if (distance != 0.0)
    point.MoveToward(m_start, distance);
  return point;
}

void olLn::Exec_BuildEndHandle(const FigureDrawContext& dc, HandleList& handles, int which, bool opposite, int dx,
                               int dy) const
{
  if (which != 1 && which != 2)
    return;
  const SPoint& end = which == 1 ? m_start : m_end;
  SPoint position = opposite ? (which == 1 ? m_end : m_start) : end;
  if (!opposite)
    position.Offset(dx, dy);
  handles.push_back(std::make_unique<CRectHandlePoint>(position, end, nullptr, CHandlePoint::kCrossCursor,
                                                       kEndHandlePriority, which, dc));
}

// On a line of length 100, a distance of 10 gives 120 and -30 gives 40. Shortening by more than
// half swaps the direction: with -60 the start goes to 60 and the end then comes back to 40.
void olLn::Extend(double distance)
{
  ExtendStart(distance);
  ExtendEnd(distance);
}

void olLn::ExtendStart(double distance)
{
  MoveAwayFrom(m_start, m_end, distance);
}

void olLn::ExtendEnd(double distance)
{
  MoveAwayFrom(m_end, m_start, distance);
}

void olLn::Draw_Band(FigureDrawContext& dc) const
{
  const int width = dc.Qry_LineWidth();
  if (width == 0) {
    Draw(dc);
    return;
  }
  // The band is the rectangle about the middle, as long as the line and as wide as the pen, turned
  // to the line's counter-clockwise direction.
  const cfRect band(Qry_MidPoint(), static_cast<std::int32_t>(std::ceil(Qry_Length())), width,
                    kFullTurn - LineAngle(m_start, m_end));
  const DrawStateGuard guard(dc, BandStyle(dc.Qry_PenColor()));
  dc.Polygon(band.Qry_Corners().data(), band.Qry_Corners().size());
}

int olLn::Draw_MitredBand(FigureDrawContext& dc, int startAngle, int endAngle) const
{
  // Unlike Draw_Band, a zero width does not fall back to a plain line; the 0 tells the caller that
  // nothing was painted.
  const int width = dc.Qry_LineWidth();
  if (width == 0)
    return 0;
  SPointArray corners;
  Qry_MitredBandCorners(width, startAngle, endAngle, corners);
  const DrawStateGuard guard(dc, BandStyle(dc.Qry_PenColor()));
  dc.Polygon(corners.GetData(), static_cast<std::size_t>(corners.GetSize()));
  return 1;
}

void olLn::Qry_MitredBandCorners(int width, int startAngle, int endAngle, SPointArray& corners) const
{
  if (width <= 0)
    return;
  corners.SetSize(4);
  SPoint* corner = corners.GetData();
  // Half the width in integers: an odd width leaves the extra unit on the far side of each end.
  const int half = width / 2;
  MitredEnd(m_start, Qry_PerpendicularPoint(m_start, half), width, startAngle, corner[0], corner[1]);
  // The negative half puts the end's first corner on the right, so the four corners run round the
  // band and its edges do not cross. For a line from (0, 0) to (100, 0) with width 5 and no cuts
  // they are (0, 2), (0, -3), (100, -2) and (100, 3).
  MitredEnd(m_end, Qry_PerpendicularPoint(m_end, -half), width, endAngle, corner[2], corner[3]);
}

// One routine serves both directions; `storing` decides whether elements are created or looked up.
// Each successful enter needs its own Leave, so the inner one stands inside the condition. When
// reading finds no core element, the ends keep their values.
void olLn::XmlWrite(XmlCursor& xml, bool storing, int)
{
  if (storing)
    xml.AddElement("olLn");
  if (!xml.Enter())
    return;
  if (XmlEnterElement(xml, storing, "olLnCore")) {
    // A local variable, so a version that is read back is dropped and has no effect on how the
    // points are read.
    std::uint32_t version = 1;
    XmlExchangeUInt32(xml, storing, "Version", version);
    XmlExchangePoint(xml, storing, "PtStart", m_start);
    XmlExchangePoint(xml, storing, "PtStop", m_end);
    xml.Leave();
  }
  xml.Leave();
}
