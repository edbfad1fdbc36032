#include "geometry/figures/outline/olArc.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/tables/SerialClassTable.h"
#include "core/xml/XmlExchange.h"
#include "geometry/DivisorCheck.h"
#include "geometry/PointMath.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/FigureGeometry.h"
#include "geometry/figures/figure/FigureXml.h"
#include "geometry/figures/figure/MeasurementText.h"
#include "geometry/figures/figure/SvgFigureText.h"
#include "geometry/figures/handles/CDiamondHandlePoint.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/intersections/IntersectArcs.h"
#include "geometry/figures/intersections/IntersectCircles.h"
#include "geometry/figures/intersections/IntersectLineArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_SERIAL(olArc, outlineFigure, SerialSchemaOf("olArc"))

namespace {
constexpr UINT kArcName = 5018;
constexpr UINT kArcHint = 5071;
constexpr int kArcCursor = 4290;
constexpr BYTE kArcVersion = 2;

constexpr int kArcStartHandle = 2;
constexpr int kArcEndHandle = 3;
constexpr int kArcMiddleHandle = 4;
constexpr int kArcEndHandlePriority = 3;
// A bend smaller than this many device pixels snaps back to a straight part.
constexpr double kStraightSnapPixels = 6.0;

constexpr double kMinRadius = 10.0;
constexpr double kMaxRadius = 214748364.7;
// The longest length, radius or bend a user may type, in logical units.
constexpr int kLongestTypedValue = 11430000;
// Half a degree: directions closer than this to 0 or the full turn report 0.
constexpr double kDirectionTolerance = 0.0087266465;
// How far toward the centre the point is taken whose direction gives the normal at a curve point.
constexpr double kNormalReach = 10000.0;

// The divisor of the resolution below which a typed length falls to the scale's floor.
int TypedLengthDivisor(std::int32_t worldUnit)
{
  switch (worldUnit) {
  case kDgmScale::kFoot:
    return 24;
  case kDgmScale::kMetre:
    return 200;
  case kDgmScale::kInch:
    return 32;
  case kDgmScale::kCentimetre:
    return 20;
  default:
    return 2;
  }
}
}  // namespace

olArc::olArc(const SPoint& start, const SPoint& end, std::uint8_t type, const SPoint& centre)
    : m_start(start), m_end(end), m_centre(centre), m_type(type)
{
  if (m_type != kStraight)
    m_radius = RoundToInt(SPoint::Distance(m_start, m_centre));
}

olArc::olArc(const SPoint& start, const SPoint& end, bool curved, const SPoint& centre)
    : olArc(start, end, curved ? kClockwise : kStraight, centre)
{}

olArc::olArc(const SPoint& start, const SPoint& end, const SPoint& through) : m_start(start), m_end(end)
{
  Exec_SetThroughPoint(through);
}

void olArc::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kArcVersion;
    m_start.Serialize(ar);
    m_end.Serialize(ar);
    ar << m_type;
    if (m_type != kStraight) {
      m_centre.Serialize(ar);
      ar << m_radius;
    }
    return;
  }
  BYTE version = 0;
  ar >> version;
  m_start.Serialize(ar);
  m_end.Serialize(ar);
  if (version == 1) {
    m_centre.Serialize(ar);
    ar >> m_radius >> m_type;
    return;
  }
  ar >> m_type;
  if (m_type != kStraight) {
    m_centre.Serialize(ar);
    ar >> m_radius;
  } else {
    m_centre = SPoint();
    m_radius = 0;
  }
}

void olArc::XmlWrite(XmlCursor& xml, bool storing, int)
{
  if (storing)
    xml.AddElement("olArc");
  if (!xml.Enter())
    return;
  if (XmlEnterElement(xml, storing, "olArcCore")) {
    std::uint32_t version = 2;
    XmlExchangeUInt32(xml, storing, "Version", version);
    XmlExchangePoint(xml, storing, "PtStart", m_start);
    XmlExchangePoint(xml, storing, "PtStop", m_end);
    XmlExchangePoint(xml, storing, "PtCenter", m_centre);
    XmlExchangeInt32(xml, storing, "RadiusLu", m_radius);
    XmlExchangeUInt8(xml, storing, "ArcType", m_type);
    xml.Leave();
  }
  xml.Leave();
}

bool olArc::SvgWrite(XmlCursor& svg, int, bool enabled)
{
  if (!enabled)
    return false;
  if (m_type == kStraight) {
    SvgAddLine(svg, m_start, m_end);
    return true;
  }
  svg.AddElement("path");
  svg.SetAttribute("d", Qry_SvgPathData(true));
  svg.SetAttribute("fill", "none");
  return true;
}

void olArc::SvgWritePart(XmlCursor& svg, int context, double from, double to) const
{
  const SPoint start = Qry_PointAtDistance(from);
  const SPoint end = Qry_PointAtDistance(to);
  if (m_type == kStraight) {
    if (!(start == end))
      SvgAddLine(svg, start, end);
    return;
  }
  olArc(start, end, Qry_PointAtDistance((from + to) / 2)).SvgWrite(svg, context, true);
}

std::string olArc::Qry_SvgPathData(bool withMove) const
{
  std::string data = withMove ? "M" + std::to_string(m_start.x) + "," + std::to_string(m_start.y) + " " : "";
  if (m_type == kStraight)
    return data + "L" + std::to_string(m_end.x) + "," + std::to_string(m_end.y);
  // Sweep 1: the arc turns counter-clockwise in world coordinates. A minor arc has its centre left of
  // the chord from start to end when it turns counter-clockwise and right of it when it turns
  // clockwise, so large 1 is exactly one of the centre on the left and the counter-clockwise turn.
  const bool counterClockwise = m_type == kCounterClockwise;
  const bool large = IsLeftTurn(m_start, m_end, m_centre) != counterClockwise;
  return data + "A" + std::to_string(m_radius) + "," + std::to_string(m_radius) + " 0 " + (large ? "1" : "0") + "," +
         (counterClockwise ? "1" : "0") + " " + std::to_string(m_end.x) + "," + std::to_string(m_end.y);
}

UINT olArc::Qry_NameId() const
{
  return kArcName;
}

UINT olArc::Qry_HintTextId() const
{
  return kArcHint;
}

int olArc::Qry_Cursor() const
{
  return kArcCursor;
}

std::string olArc::Qry_Measurements(const kDgmScale&, int) const
{
  const std::string rotation = MeasurementDecimal(kFullTurn - LineAngle(m_start, m_end));
  if (Qry_IsStraight())
    return "_length_=" + std::to_string(RoundToInt(Qry_Length())) + ";_rotation_=" + rotation +
           ";_radius_=0;_ordinate_=0.0";
  return "_length_=-1;_rotation_=" + rotation + ";_radius_=" + std::to_string(m_radius) +
         ";_ordinate_=" + MeasurementDecimal(Qry_Ordinate()) +
         ";_chord_=" + MeasurementDecimal(SPoint::Distance(m_start, m_end));
}

void olArc::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (Qry_IsStraight())
    outlineFigure::Exec_WriteMeasurements(out, scale);
}

bool olArc::Qry_HitTest(const SPoint& point, double tolerance) const
{
  const auto margin = static_cast<std::int32_t>(std::ceil(tolerance));
  SRect box = Qry_IsStraight() ? SRect::FromPoints(m_start, m_end) : SRect::FromCentre(m_centre, m_radius, m_radius);
  box.Inflate(margin, margin);
  if (point.x < box.left || point.x > box.right || point.y < box.bottom || point.y > box.top)
    return false;
  return tolerance >= Qry_Distance(point);
}

double olArc::Qry_Distance(const SPoint& point) const
{
  if (Qry_IsStraight())
    return DistancePointToSegment(point, m_start, m_end);
  return SPoint::Distance(point, Qry_Projection(point));
}

void olArc::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  for (const SPoint& end : {m_start, m_end})
    handles.push_back(std::make_unique<CRectHandlePoint>(end, end, nullptr, CHandlePoint::kCrossCursor,
                                                         kArcEndHandlePriority, 0, dc));
  const SPoint middle = Qry_MidPoint();
  handles.push_back(std::make_unique<CDiamondHandlePoint>(middle, middle, nullptr, dc));
}

SRect olArc::Qry_BoundingRect() const
{
  SRect box = SRect::FromPoints(m_start, m_end);
  if (Qry_IsStraight())
    return box;
  // The circle's four extremes, computed wide: a stored centre and radius may lie at the ends of the range.
  const std::int64_t x = m_centre.x, y = m_centre.y;
  const SPoint extremes[] = {{SaturateCoordinate(x - m_radius), m_centre.y},
                             {SaturateCoordinate(x + m_radius), m_centre.y},
                             {m_centre.x, SaturateCoordinate(y - m_radius)},
                             {m_centre.x, SaturateCoordinate(y + m_radius)}};
  for (const SPoint& p : extremes)
    if (OnArcSide(p))
      box.IncludePoint(p);
  return box;
}

std::unique_ptr<kFigure> olArc::Clone() const
{
  return std::make_unique<olArc>(*this);
}

bool olArc::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  if (point == m_start)
    kind = kArcStartHandle;
  else if (point == m_end)
    kind = kArcEndHandle;
  else if (point == Qry_MidPoint())
    kind = kArcMiddleHandle;
  else
    return false;
  index = 0;
  angle = 0.0;
  return true;
}

void olArc::Exec_Transform(const SMatrix& matrix)
{
  SPoint middle = Qry_MidPoint();
  SPoint start = m_start;
  SPoint end = m_end;
  start.Transform(matrix);
  end.Transform(matrix);
  middle.Transform(matrix);
  const bool straight = Qry_IsStraight();
  m_start = start;
  m_end = end;
  if (straight)
    return;
  if (m_start == m_end)
    MakeStraight();
  else
    Exec_SetThroughPoint(middle);
}

void olArc::Exec_Scale(double factor)
{
  SPoint middle = Qry_MidPoint();
  m_start.Scale(factor);
  m_end.Scale(factor);
  if (Qry_IsStraight())
    return;
  middle.Scale(factor);
  if (m_start == m_end)
    MakeStraight();
  else
    Exec_SetThroughPoint(middle);
}

int olArc::Exec_Offset(int dx, int dy)
{
  m_start.Offset(dx, dy);
  m_end.Offset(dx, dy);
  if (!Qry_IsStraight())
    m_centre.Offset(dx, dy);
  return 0;
}

void olArc::Exec_RotateAround(double angle, const SPoint& pivot)
{
  const double h = Qry_Ordinate();
  m_start.RotateAbout(angle, pivot);
  m_end.RotateAbout(angle, pivot);
  if (!Qry_IsStraight())
    Exec_SetOrdinate(h);
}

void olArc::Exec_FlipHorzAbout(int x)
{
  MirrorKeepingBend(&SPoint::x, x);
}

void olArc::Exec_FlipVertAbout(int y)
{
  MirrorKeepingBend(&SPoint::y, y);
}

void olArc::MirrorKeepingBend(std::int32_t SPoint::*coordinate, int axis)
{
  const double h = Qry_Ordinate();
  MirrorCoordinate(m_start.*coordinate, axis);
  MirrorCoordinate(m_end.*coordinate, axis);
  if (Qry_IsStraight())
    return;
  if (m_type == kCounterClockwise)
    m_type = kClockwise;
  else if (m_type == kClockwise)
    m_type = kCounterClockwise;
  Exec_SetOrdinate(h);
}

void olArc::Draw(FigureDrawContext& dc) const
{
  if (m_type != kHidden)
    dc.Arc(*this);
}

void olArc::Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker&)
{
  if (drag.event == nullptr)
    return;
  event_mouse& event = *drag.event;
  if (drag.kind == kArcStartHandle || drag.kind == kArcEndHandle) {
    const SPoint& other = drag.kind == kArcStartHandle ? m_end : m_start;
    if (event.IsControlDown())
      event.SetSnapPoint(SnapPointTo15Degrees(event.point, other));
    else
      event.SnapToAxis(other);
    return;
  }
  if (drag.kind != kArcMiddleHandle)
    return;
  olArc trial(*this);
  trial.Exec_SetThroughPoint(event.point);
  const double unitsPerPixel = event.context != nullptr ? event.context->Qry_DC().Qry_WorldUnitsPerPixel() : 1.0;
  if (unitsPerPixel > 0.0 && std::trunc(trial.Qry_Ordinate() / unitsPerPixel) < kStraightSnapPixels)
    event.SetSnapPoint(MidPoint(m_start, m_end));
}

int olArc::Exec_MoveHandle(const SPoint& point, int kind, int, double)
{
  if (kind == kArcStartHandle)
    SetStart(point);
  else if (kind == kArcEndHandle)
    SetEnd(point);
  else if (kind == kArcMiddleHandle)
    Exec_SetThroughPoint(point);
  else
    return -1;
  return 0;
}

std::string olArc::Qry_FigureKind() const
{
  return Qry_IsStraight() ? "arc_s" : "arc_c";
}

std::string olArc::Qry_GeometryName() const
{
  return Qry_IsStraight() ? "line" : "arc";
}

SPoint olArc::Qry_MidPoint() const
{
  if (Qry_IsStraight())
    return MidPoint(m_start, m_end);
  return Qry_PointAtDistance(Qry_Length() * 0.5);
}

double olArc::Qry_Length() const
{
  if (Qry_IsStraight())
    return SPoint::Distance(m_start, m_end);
  const double theta = AngleBetween(m_centre, m_start, m_end);
  // The centre on the far side of the chord from the curve makes the minor arc.
  const bool centreLeft = IsLeftTurn(m_start, m_end, m_centre);
  const bool centreRight = IsLeftTurn(m_end, m_start, m_centre);
  const bool minor = m_type == kCounterClockwise ? centreLeft : centreRight;
  return m_radius * (minor ? theta : kFullTurn - theta);
}

SPoint olArc::Qry_PointAtDistance(double distance) const
{
  SPoint point = m_start;
  if (distance == 0.0)
    return point;
  if (WalksChord(__LINE__)) {
    point.MoveToward(m_end, distance);
    return point;
  }
  const double turn = distance / m_radius;
  point.RotateAbout(m_type == kCounterClockwise ? turn : -turn, m_centre);
  return point;
}

SPoint olArc::Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const
{
  const SPoint point = Qry_PointAtDistance(distance);
  if (angle != nullptr) {
    if (WalksChord(__LINE__)) {
      const double clockwise = LineAngle(m_start, m_end);
      *angle = clockwise == 0.0 ? 0.0 : kFullTurn - clockwise;
    } else {
      // The normal toward the centre (counter-clockwise), turned back a quarter to the direction of travel.
      const SPoint inward = Qry_PerpendicularPoint(point, kNormalReach);
      *angle = NormalizeAngle(kFullTurn - LineAngle(point, inward) - kPi / 2.0, kDirectionTolerance);
    }
  }
  return offset != 0.0 ? Qry_PerpendicularPoint(point, offset) : point;
}

SPoint olArc::Qry_Projection(const SPoint& point) const
{
  if (Qry_IsStraight())
    return NearestPointOnSegment(point, m_start, m_end);
  if (point == m_centre)
    return Qry_MidPoint();
  const double reach = SPoint::Distance(m_start, m_centre);
  const double length = SPoint::Distance(point, m_centre);
  SPoint onCircle = m_centre;
  // The differences in doubles: a point and a centre at opposite ends of the world would overflow.
  const double dx = static_cast<double>(point.x) - m_centre.x;
  const double dy = static_cast<double>(point.y) - m_centre.y;
  onCircle.OffsetBy(dx * reach / length, dy * reach / length);
  if (OnArcSide(onCircle))
    return onCircle;
  return SPoint::Distance(point, m_end) < SPoint::Distance(point, m_start) ? m_end : m_start;
}

double olArc::Qry_DistanceFromStart(const SPoint& point) const
{
  if (WalksChord(__LINE__))
    return SPoint::Distance(m_start, point);
  if (point == m_start)
    return 0.0;
  const double theta = AngleBetween(m_centre, m_start, point);
  const bool ahead = IsLeftTurn(m_start, point, m_centre) == (m_type == kCounterClockwise);
  return m_radius * (ahead ? theta : kFullTurn - theta);
}

void olArc::SetStart(const SPoint& point)
{
  SetEndKeepingBend(m_start, point);
}

void olArc::SetEnd(const SPoint& point)
{
  SetEndKeepingBend(m_end, point);
}

void olArc::SetEndKeepingBend(SPoint& end, const SPoint& point)
{
  const double ratio = Qry_OrdinateRatio();
  end = point;
  if (Qry_IsStraight())
    return;
  if (m_start == m_end)
    MakeStraight();
  else
    Exec_SetOrdinate(SPoint::Distance(m_start, m_end) * ratio);
}

bool olArc::Exec_EditPoint(const SPoint& point)
{
  SPoint* end = point == m_start ? &m_start : point == m_end ? &m_end : nullptr;
  if (end == nullptr)
    return false;
  SPoint edited = *end;
  if (!edited.EditDialog())
    return false;
  SetEndKeepingBend(*end, edited);
  return true;
}

double olArc::Qry_Ordinate() const
{
  if (Qry_IsStraight())
    return 0.0;
  const double h = m_radius - SPoint::Distance(m_centre, MidPoint(m_start, m_end));
  return Qry_IsMajorArc() ? 2.0 * m_radius - h : h;
}

double olArc::Qry_OrdinateRatio() const
{
  if (m_start == m_end)
    return 0.0;
  return Qry_Ordinate() / SPoint::Distance(m_start, m_end);
}

bool olArc::Qry_IsMajorArc() const
{
  if (Qry_IsStraight())
    return false;
  return IsLeftTurn(m_start, m_end, m_centre) != (m_type == kCounterClockwise);
}

void olArc::Exec_SetThroughPoint(const SPoint& point)
{
  if (m_start == m_end)
    return MakeStraight();
  const SPoint middle = MidPoint(m_start, m_end);
  if (point == middle)
    return MakeStraight();
  // The chord's perpendicular bisector, long enough to hold the projection of the point.
  const double reach = SPoint::Distance(point, middle);
  SPoint farStart = m_start;
  SPoint farEnd = m_end;
  farStart.MoveToward(m_end, -reach);
  farEnd.MoveToward(m_start, -reach);
  const SPoint pivot = MidPoint(farStart, farEnd);
  farStart.RotateAbout(kPi / 2.0, pivot);
  farEnd.RotateAbout(kPi / 2.0, pivot);
  const SPoint onArc = NearestPointOnSegment(point, farStart, farEnd);
  if (onArc == middle)
    return MakeStraight();
  const double half = AngleBetween(onArc, m_start, m_end) * 0.5;
  if (half == 0.0)
    return MakeStraight();
  const double cosine = std::cos(half);
  if (std::fabs(cosine) <= 0.001)
    return MakeStraight();
  const double radius = SPoint::Distance(m_start, onArc) / (2.0 * cosine);
  if (radius > kMaxRadius || radius < kMinRadius)
    return MakeStraight();
  m_radius = RoundToInt(radius);
  m_centre = farStart;
  const double toArc = SPoint::Distance(farStart, onArc);
  if (IsLeftTurn(m_start, onArc, m_end)) {
    m_centre.MoveToward(onArc, toArc + radius);
    m_type = kCounterClockwise;
  } else {
    m_centre.MoveToward(onArc, toArc - radius);
    m_type = kClockwise;
  }
}

void olArc::Exec_SetOrdinate(double h)
{
  if (h == 0.0)
    return MakeStraight();
  if (m_start == m_end)
    return;
  const olLn chord(m_start, m_end);
  const double side = m_type == kCounterClockwise ? -h : h;
  Exec_SetThroughPoint(chord.Qry_PerpendicularPoint(MidPoint(m_start, m_end), side));
}

int olArc::Exec_SetRadius(int radius)
{
  // Ends that coincide have no chord to bend over: a half circle there would have radius 0.
  if (m_start == m_end)
    return 0;
  const SPoint middle = MidPoint(m_start, m_end);
  const double half = SPoint::Distance(m_start, m_end) * 0.5;
  SPoint first = middle;
  SPoint second = middle;
  std::int32_t newRadius = radius;
  if (radius == kHalfCircleRadius || IntersectCircles(m_start, radius, m_end, radius, first, second) == 0) {
    // A radius that cannot reach both ends is still taken as the half circle within a tenth of it.
    if (radius != kHalfCircleRadius && !(half / 10.0 > std::fabs(half - radius)))
      return 0;
    first = second = middle;
    newRadius = RoundToInt(half);
  }
  m_radius = newRadius;
  if (first == second) {
    m_centre = first;
    if (m_type == kStraight)
      m_type = kCounterClockwise;
  } else if (m_type == kStraight) {
    // A straight part bends into the minor arc to the right of its chord.
    m_type = kCounterClockwise;
    m_centre = first;
    if (Qry_IsMajorArc())
      m_centre = second;
  } else if (m_centre == middle) {
    // A half circle grows into the major arc on its own side.
    m_centre = first;
    if (!Qry_IsMajorArc())
      m_centre = second;
  } else {
    // Otherwise the curve keeps the side of its centre.
    m_centre = SPoint::Distance(first, m_centre) < SPoint::Distance(second, m_centre) ? first : second;
  }
  return 1;
}

int olArc::Exec_SetMeasurement(const kDgmScale& scale, std::string_view key, int value)
{
  if (key == "_radius_") {
    const int wanted = std::min(value, kLongestTypedValue);
    // Compared as a double: the half chord of ends far apart exceeds the integer range.
    const double halfChord = std::ceil(SPoint::Distance(m_start, m_end) / 2.0);
    return Exec_SetRadius(wanted < halfChord ? kHalfCircleRadius : wanted);
  }
  if (key == "_ordinate_") {
    // A positive bend stays within ten whole chords (a double: that can exceed the integer range)
    // and the longest typed value; zero or a negative one is taken as typed.
    if (value > 0)
      value =
          static_cast<int>(std::min({static_cast<double>(value), 10.0 * std::trunc(SPoint::Distance(m_start, m_end)),
                                     static_cast<double>(kLongestTypedValue)}));
    Exec_SetOrdinate(value);
    return 1;
  }
  if (key != "_length_" && key != "_chord_")
    return 0;
  // A curve reports its length as -1 and a straight part no chord: neither is edited.
  const int current = std::atoi(GetKeyValue(Qry_Measurements(scale, 0), key, "0").c_str());
  int wanted = std::min(value, kLongestTypedValue);
  if (wanted <= scale.Qry_Resolution() / TypedLengthDivisor(scale.Qry_WorldUnit()))
    wanted = scale.Qry_Resolution() / (2 * scale.Qry_SubUnitsPerUnit());
  wanted = std::max(wanted, 4);
  if (current < 1 || current == wanted)
    return 0;
  StretchAlongChord(static_cast<double>(wanted) / current);
  return 1;
}

std::ptrdiff_t olArc::Exec_Trace(SPointArray& points, double step) const
{
  const auto append = [&points](const SPoint& p) {
    if (points.IsEmpty() || points.Last() != p)
      points.Add(p);
  };
  append(m_start);
  if ((m_type == kClockwise || m_type == kCounterClockwise) && m_radius != 0 && step > 0.0) {
    const double length = Qry_Length();
    for (double s = step; s < length; s += step)
      append(Qry_PointAtDistance(s));
  }
  append(m_end);
  return points.GetSize();
}

void olArc::Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const
{
  if (!(Qry_Length() > 0.0))
    return;
  if (!reversed)
    segments.push_back(std::make_unique<olArc>(*this));
  else if (Qry_IsStraight())
    segments.push_back(std::make_unique<olArc>(m_end, m_start, kStraight, SPoint()));
  else
    segments.push_back(std::make_unique<olArc>(m_end, m_start, Qry_MidPoint()));
}

std::unique_ptr<outlineFigure> olArc::Qry_Trimmed(double a, double b) const
{
  const double length = Qry_Length();
  if (length <= a + b)
    return nullptr;
  const SPoint start = a == 0.0 ? m_start : Qry_PointAtDistance(a);
  const SPoint end = b == 0.0 ? m_end : Qry_PointAtDistance(length - b);
  return std::make_unique<olArc>(start, end, m_type, m_centre);
}

SPoint olArc::Qry_PerpendicularPoint(const SPoint& point, double distance) const
{
  if (std::fabs(distance) < 1.0 || m_start == m_end)
    return point;
  SPoint moved = point;
  if (!Qry_IsStraight() && point != m_centre) {
    const double towardX = static_cast<double>(m_centre.x) - point.x;
    const double towardY = static_cast<double>(m_centre.y) - point.y;
    const double reach = std::hypot(towardX, towardY);
    // Counter-clockwise travel has the centre on its left.
    const double signedDistance = m_type == kCounterClockwise ? distance : -distance;
    moved.OffsetBy(towardX * signedDistance / reach, towardY * signedDistance / reach);
    return moved;
  }
  return olLn(m_start, m_end).Qry_PerpendicularPoint(point, distance);
}

std::unique_ptr<outlineFigure> olArc::Qry_Offset(double distance) const
{
  const SPoint start = Qry_PerpendicularPoint(m_start, distance);
  const SPoint end = Qry_PerpendicularPoint(m_end, distance);
  if (Qry_IsStraight())
    return std::make_unique<olArc>(start, end, kStraight, SPoint());
  const bool towardCentre = m_type == kCounterClockwise ? distance > 0.0 : distance < 0.0;
  if (!(towardCentre && std::fabs(distance) > m_radius))
    return std::make_unique<olArc>(start, end, m_type, m_centre);
  auto reversed = std::make_unique<olArc>(end, start, kStraight, SPoint());
  if (end != start) {
    const double bend = SPoint::Distance(end, start) * Qry_OrdinateRatio();
    reversed->Exec_SetOrdinate(m_type == kCounterClockwise ? -bend : bend);
  }
  return reversed;
}

void olArc::Qry_DashPoints(SPointArray& points, double step, double from, double to) const
{
  const double length = Qry_Length();
  if (from == 0.0 && std::fabs(length - to) < 1.0) {
    Exec_Trace(points, step);
    return;
  }
  if (Qry_IsStraight()) {
    olLn(m_start, m_end).Qry_DashPoints(points, step, from, to);
    return;
  }
  const SPoint first = Qry_PointAtDistance(from);
  const SPoint second = Qry_PointAtDistance(to);
  if (first == second) {
    points.Add(first);
    return;
  }
  const olArc dash(first, second, m_type, m_centre);
  // Rounded ends can put the sub-arc's centre on the other side, making it the long way round.
  if (dash.Qry_Length() > length) {
    points.Add(first);
    points.Add(second);
    return;
  }
  dash.Exec_Trace(points, step);
}

void olArc::Draw_Dashed(FigureDrawContext& dc, double a, double b) const
{
  if (a == 0.0 && b == 0.0)
    return Draw(dc);
  if (Qry_Length() <= a + b)
    return;
  if (Qry_IsStraight())
    return olLn(m_start, m_end).Draw_Dashed(dc, a, b);
  if (const auto trimmed = Qry_Trimmed(a, b))
    trimmed->Draw(dc);
}

bool olArc::WalksChord(int line) const
{
  return Qry_IsStraight() || !Divisible(m_radius, "olarc", line);
}

void olArc::MakeStraight()
{
  m_type = kStraight;
  m_radius = 0;
  m_centre = SPoint();
}

bool olArc::OnArcSide(const SPoint& q) const
{
  const double sx = m_start.x, sy = m_start.y, ex = m_end.x, ey = m_end.y;
  if (m_type == kCounterClockwise)
    return (ey - sy) * (q.x - sx) > (ex - sx) * (q.y - sy);
  return (sy - ey) * (q.x - ex) > (sx - ex) * (q.y - ey);
}

std::vector<std::unique_ptr<olArc>> CopyArcs(const std::vector<std::unique_ptr<olArc>>& arcs)
{
  std::vector<std::unique_ptr<olArc>> copies;
  copies.reserve(arcs.size());
  for (const auto& arc : arcs)
    copies.push_back(std::make_unique<olArc>(*arc));
  return copies;
}

int olArc::Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag)
{
  return other.Exec_IntersectArc(*this, found, !flag);
}

int olArc::Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag)
{
  return other.Exec_IntersectArc(*this, found, !flag);
}

int olArc::Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag)
{
  if (found == nullptr)
    return 0;
  return IntersectArcs(*this, other, *found, flag);
}

int olArc::Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag)
{
  if (found == nullptr)
    return 0;
  return IntersectLineArc(other, *this, *found, !flag);
}
