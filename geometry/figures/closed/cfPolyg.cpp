/*
 * Keeps a closed ring of straight or curved sides, each ending where the next begins, together
 * with a box that remembers the figure's rotation and a cached outline for drawing and inside
 * tests. Edits change the sides first, then close any gaps between neighbours, then bring the box
 * and the cache up to date, because both are derived from the sides. The box may be turned, so it
 * differs from the upright bounding rectangle measured from the sides; measuring it afresh makes
 * it upright again. While a polygon is being drawn by mouse, the last side is provisional and
 * follows the pointer until the ring is closed.
 */
#include "geometry/figures/closed/cfPolyg.h"

#include "afx/CArchive.h"
#include "afx/MessageBox.h"
#include "core/base/MathUtil.h"
#include "core/display/DisplayQueries.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/figure/FigureGeometry.h"
#include "geometry/figures/figure/MeasurementText.h"
#include "geometry/figures/handles/ChainHandles.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/InformationBeep.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

IMPLEMENT_SERIAL(cfPolyg, closedFigure, SerialSchemaOf("cfPolyg"))

namespace {
constexpr UINT kPolygonName = 5428;
constexpr UINT kPolygonHint = 5086;
constexpr UINT kPolygonTouchHint = 5297;
constexpr int kPolygonCursor = 4292;
// The version written on saving; loading also accepts 1 and 2, which carry something else, or
// nothing, in place of the box.
constexpr BYTE kPolygonVersion = 3;

// These kinds must agree with those the sides report, since Qry_HandleAt passes a side's kind
// through unchanged and Exec_MoveHandle compares it with these.
constexpr int kFirstVertexHandle = 2;
constexpr int kVertexHandle = 3;
constexpr int kMiddleHandle = 4;
// Device pixels within which a closing vertex lands on vertex 0.
constexpr double kCloseSnapPixels = 5.0;
// A freehand side is added each time the pointer moves this many arc gaps from the last vertex.
constexpr double kFreehandGaps = 5.0;

// The triangle's area from its longest side laid along the x axis: half its bounding box there.
double TriangleArea(const SPoint& a, const SPoint& b, const SPoint& c)
{
  // For (0,0), (30,0), (30,40) the longest side is the one of 50 from the third point back to the
  // first. Laid level, the triangle has a box of 50 by 24, and half of that is 600.
  const SPoint points[3] = {a, b, c};
  int longest = 0;
  double best = -1.0;
  for (int i = 0; i < 3; ++i) {
    const double length = SPoint::DistanceSquared(points[i], points[(i + 1) % 3]);
    if (length > best) {
      best = length;
      longest = i;
    }
  }
  const SPoint pivot = points[longest];
  const double angle = LineAngle(pivot, points[(longest + 1) % 3]);
  SRect box(pivot.x, pivot.y, pivot.x, pivot.y);
  // The pivot is already in the box, so only the other two corners are turned and added.
  for (int i = 1; i < 3; ++i) {
    SPoint p = points[(longest + i) % 3];
    p.RotateAbout(angle, pivot);
    box.IncludePoint(p);
  }
  return static_cast<double>(box.right - box.left) * static_cast<double>(box.top - box.bottom) * 0.5;
}

// The area by cutting ears from vertex 1 on, each signed by the majority turn of the ring.
double PolygonArea(std::vector<SPoint> vertices)
{
  const std::size_t n = vertices.size();
  int left = 0;
  int right = 0;
  for (std::size_t i = 1; i < n; ++i) {
    const SPoint& v = vertices[i];
    const SPoint& prev = vertices[i - 1];
    const SPoint& next = vertices[(i + 1) % n];
    // The probe lies a little inside the corner, halfway between the middles of its two sides. If
    // it is inside the polygon the corner bulges outward, and the way it turns is a vote for the
    // direction of the whole ring.
    const SPoint probe = MidPoint(MidPoint(v, next), MidPoint(v, prev));
    if (IsPointInPolygon(probe, vertices.data(), static_cast<std::ptrdiff_t>(n)))
      (IsLeftTurn(prev, v, next) ? left : right) += 1;
  }
  const bool majorityLeft = left > right;
  double area = 0.0;
  while (vertices.size() > 2) {
    const std::size_t count = vertices.size();
    double bestAngle = kPi;
    std::size_t best = 0;
    // Takes the first corner of at most a quarter turn, or failing that the sharpest one. Vertex 0
    // is never cut, so index 0 is free to mean that no corner below a half turn was found, which
    // ends the cutting.
    for (std::size_t i = 1; i < count && bestAngle > kPi / 2; ++i) {
      const double angle = AngleBetween(vertices[i], vertices[i - 1], vertices[(i + 1) % count]);
      if (angle < bestAngle) {
        bestAngle = angle;
        best = i;
      }
    }
    if (best == 0)
      break;
    const SPoint& prev = vertices[best - 1];
    const SPoint& v = vertices[best];
    const SPoint& next = vertices[(best + 1) % count];
    const double ear = TriangleArea(prev, v, next);
    // An ear that turns against the ring is a notch, so its area is taken off. A 30 by 40
    // rectangle is cut into two ears of 600 and gives 1200.
    area += IsLeftTurn(prev, v, next) == majorityLeft ? ear : -ear;
    vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return area;
}

// Points A, B, C give the sides AB, BC and CA. A list that already ends on its first point gets no
// extra closing side, and fewer than two points give no sides.
cfPolyg::Sides StraightSidesThrough(const SPointArray& points)
{
  cfPolyg::Sides sides;
  const std::ptrdiff_t n = points.GetSize();
  for (std::ptrdiff_t i = 0; i + 1 < n; ++i)
    sides.push_back(std::make_unique<olArc>(points.GetAt(i), points.GetAt(i + 1), false, SPoint()));
  if (n > 1 && points.Last() != points.First())
    sides.push_back(std::make_unique<olArc>(points.Last(), points.First(), false, SPoint()));
  return sides;
}

// What a mouse event does to the polygon being drawn vertex by vertex.
enum class PolygonStep {
  kNothing,      // an event no step takes, or a move before the first vertex
  kRubberBand,   // a move with the button up: the last side follows the pointer
  kFreehand,     // a move with the button held: sides follow the hand
  kFirstVertex,  // the first press: the drawing starts at a new first vertex
  kNextVertex,   // a later press: the last side ends at the vertex and a new side starts there
  kClose,        // a right click or Enter: the polygon closes, or is given up under three sides
  kTakeBack,     // Escape with sides to spare: the last vertex goes
  kGiveUp,       // Escape without a side to take back: the drawing is given up
};

// Picks the step from the event, whether a drawing is active and the number of sides. The steps
// rely on these checks: a move is passed on only when there is a last side to alter, and Escape
// takes a vertex back only when two or more sides exist, so one is left to follow the pointer.
PolygonStep PolygonStepOf(const event_mouse& event, bool drawing, std::size_t sides)
{
  switch (event.kind) {
  case event_mouse::kMove:
    if (!drawing || sides == 0)
      return PolygonStep::kNothing;
    return event.IsLeftButtonDown() ? PolygonStep::kFreehand : PolygonStep::kRubberBand;
  case event_mouse::kLeftDown:
    return drawing ? PolygonStep::kNextVertex : PolygonStep::kFirstVertex;
  case event_mouse::kRightUp:
  case event_mouse::kEnter:
    return PolygonStep::kClose;
  case event_mouse::kEscape:
    return sides < 2 ? PolygonStep::kGiveUp : PolygonStep::kTakeBack;
  default:
    return PolygonStep::kNothing;
  }
}
}  // namespace

cfPolyg::cfPolyg(const SPointArray& points) : cfPolyg(StraightSidesThrough(points)) {}

cfPolyg::cfPolyg(Sides sides) : m_sides(std::move(sides))
{
  Exec_RecalcBox();
  Refill();
}

// An open path gets a straight side from its end back to its start. Small gaps between its parts
// are then closed before the box and the outline are taken from the sides.
cfPolyg::cfPolyg(const olPolyArc& path) : m_sides(CopyArcs(path.Qry_Parts()))
{
  if (!m_sides.empty() && m_sides.back()->Qry_End() != m_sides.front()->Qry_Start())
    m_sides.push_back(
        std::make_unique<olArc>(m_sides.back()->Qry_End(), m_sides.front()->Qry_Start(), false, SPoint()));
  Exec_JoinSides();
  Exec_RecalcBox();
  Refill();
}

cfPolyg::cfPolyg(const cfPolyg& other) : closedFigure(other)
{
  *this = other;
}

// The sides are held by unique pointers, so they are copied one by one and the two polygons share
// none. The box is copied rather than measured again, which keeps its rotation.
cfPolyg& cfPolyg::operator=(const cfPolyg& other)
{
  if (this == &other)
    return *this;
  m_sides = CopyArcs(other.m_sides);
  m_box = other.m_box;
  m_cache = other.m_cache;
  return *this;
}

// Hands over the functions that build polygons, so that code knowing only closedFigure can make
// one from points or from a path.
void cfPolyg::Register()
{
  PolygonMakers makers;
  makers.polygon = [](const SPointArray& points) -> std::unique_ptr<closedFigure> {
    return std::make_unique<cfPolyg>(points);
  };
  makers.polygonFromPath = [](const olPolyArc& path) -> std::unique_ptr<closedFigure> {
    return std::make_unique<cfPolyg>(path);
  };
  SetPolygonMakers(std::move(makers));
}

// Loading must read in the order of storing: version, side count, sides, then the box. The outline
// is not stored but traced again from the loaded sides.
void cfPolyg::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kPolygonVersion;
    ar.WriteCount(m_sides.size());
    for (const auto& side : m_sides)
      ar.WriteObject(side.get());
    m_box.Serialize(ar);
    return;
  }
  BYTE version = 0;
  ar >> version;
  m_sides.clear();
  const ULONGLONG count = ar.ReadCount();
  for (ULONGLONG i = 0; i < count; ++i) {
    std::unique_ptr<olArc> side = ReadOwned<olArc>(ar);
    // An object that reads as null is dropped, so there may be fewer sides than the stored count.
    if (side != nullptr)
      m_sides.push_back(std::move(side));
  }
  // Version 1 has no box, so an upright one is measured. Version 2 has a line whose direction
  // gives the rotation, and later versions hold the box itself.
  if (version == 1)
    Exec_RecalcBox();
  else if (version == 2)
    LoadReferenceLine(ar);
  else
    m_box.Serialize(ar);
  Refill();
}

// Rebuilds a turned box from a line's direction. The line is read first in every case, to keep the
// archive in step, and the upright box measured next stands if there is no rotation.
void cfPolyg::LoadReferenceLine(CArchive& ar)
{
  olLn line;
  line.Serialize(ar);
  Exec_RecalcBox();
  const double rotation = kFullTurnExact - LineAngle(line.Qry_Start(), line.Qry_End());
  // A line at angle 0 yields a full turn here, which is no rotation either, so both ends of the
  // range are tested.
  if (rotation == 0.0 || rotation == kFullTurnExact)
    return;
  const SPoint centre = Qry_BoundingRect().Qry_Center();
  // A copy is turned upright and measured there, then the box alone is turned back about the same
  // centre. The polygon's own sides are not touched and pick up no rounding.
  cfPolyg upright(*this);
  upright.Exec_RotateAround(-rotation, centre);
  m_box = kRect(upright.Qry_BoundingRect());
  m_box.RotateAround(rotation, centre);
}

UINT cfPolyg::Qry_NameId() const
{
  return kPolygonName;
}

UINT cfPolyg::Qry_HintTextId() const
{
  return IsTouchScreenMode() ? kPolygonTouchHint : kPolygonHint;
}

int cfPolyg::Qry_Cursor() const
{
  return kPolygonCursor;
}

std::string cfPolyg::Qry_TypeName() const
{
  return "polyg";
}

// The area is that of the polygon through the sides' start points, so a curved side counts as its
// chord.
std::string cfPolyg::Qry_Measurements(int, std::int16_t) const
{
  std::vector<SPoint> vertices;
  for (const auto& side : m_sides)
    if (vertices.empty() || vertices.back() != side->Qry_Start())
      vertices.push_back(side->Qry_Start());
  return "_area_=" + MeasurementDecimal(PolygonArea(std::move(vertices)), 1) +
         ";_rotation_=" + MeasurementDecimal(Qry_Rotation());
}

// Only a dragged middle handle writes anything, and it writes the measurements of its own side;
// for other kinds or an index out of range the stream is left as it is.
void cfPolyg::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int kind, int index) const
{
  if (kind == kMiddleHandle && index >= 0 && static_cast<std::size_t>(index) < m_sides.size())
    m_sides[static_cast<std::size_t>(index)]->Exec_WriteMeasurements(out, scale);
}

void cfPolyg::Exec_WriteCreationMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (!m_sides.empty())
    m_sides.back()->Exec_WriteMeasurements(out, scale);
}

// A current outline is tested directly. A stale one is left alone, and a temporary outline is
// traced at the cache's tolerance, so asking never changes the cache. Both ways follow the bulge
// of curved sides.
bool cfPolyg::Qry_Contains(const SPoint& point) const
{
  if (!m_cache.Qry_IsDirty())
    return m_cache.Qry_Contains(point);
  SPointArray points;
  TraceSides(points, m_cache.Qry_Tolerance());
  return IsPointInPolygonArray(point, points);
}

bool cfPolyg::Qry_HitTest(const SPoint& point, double tolerance) const
{
  return std::any_of(m_sides.begin(), m_sides.end(),
                     [&](const auto& side) { return side->Qry_HitTest(point, tolerance); });
}

double cfPolyg::Qry_Distance(const SPoint& point) const
{
  // Without sides the result stays at the largest double, so an empty polygon is never the nearest
  // figure.
  double best = std::numeric_limits<double>::max();
  for (const auto& side : m_sides)
    best = std::min(best, side->Qry_Distance(point));
  return best;
}

SRect cfPolyg::Qry_BoundingRect() const
{
  if (m_sides.empty())
    return SRect();
  // Starting from the first side's rectangle keeps a default rectangle from being united into the
  // result.
  SRect box = m_sides.front()->Qry_BoundingRect();
  for (const auto& side : m_sides)
    box.Union(side->Qry_BoundingRect());
  return box;
}

SPoint cfPolyg::Qry_Center() const
{
  return m_box.Qry_Center();
}

void cfPolyg::Draw(FigureDrawContext& dc) const
{
  if (m_sides.empty())
    return;
  // A single side encloses nothing, so it is drawn as an open line and its trace is not kept in
  // the cache.
  if (m_sides.size() == 1) {
    m_cache.Reset();
    SPointArray points;
    m_sides.front()->Exec_Trace(points, kTracer::ToleranceFor(dc));
    dc.Polyline(points.GetData(), static_cast<std::size_t>(points.GetSize()));
    return;
  }
  m_cache.Exec_Retrace(dc, [this](SPointArray& points, double step) { TraceSides(points, step); });
  const SPointArray& points = m_cache.Qry_Points();
  dc.Polygon(points.GetData(), static_cast<std::size_t>(points.GetSize()));
}

// Runs one mouse event through the drawing of a polygon. The sides are altered even when the event
// has no context; only the feedback and the mouse capture are left out then. The last side is
// always the one following the pointer, so a press fixes its end and adds a new side without
// length.
kFigure::TrackResult cfPolyg::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  FigureDrawContext* dc = event.context ? &event.context->Qry_DC() : nullptr;
  std::optional<DrawStateGuard> guard;
  if (dc)
    guard.emplace(*dc, FeedbackStyle());
  const auto feedback = [&] {
    if (dc)
      Draw_Traced(*dc);
  };
  const auto release = [&] {
    if (event.context)
      event.context->ReleaseMouse();
  };
  // Erases the feedback, lets `change` alter the sides, and draws the feedback again.
  const auto redraw = [&](const auto& change) {
    // The first call must see the outline exactly as it was drawn, since drawing it again is what
    // erases it. The cache is therefore reset only after the change, just before the new outline
    // is drawn.
    feedback();
    change();
    m_cache.Reset();
    feedback();
  };

  // With Control held the last side is kept to steps of 15 degrees around its start. This comes
  // before the switch so that each step works with the adjusted point.
  const bool moveOrPress = event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftDown;
  if (event.IsControlDown() && tracker.Qry_IsActive() && !m_sides.empty() && moveOrPress)
    event.SetSnapPoint(SnapPointTo15Degrees(event.point, m_sides.back()->Qry_Start()));

  switch (PolygonStepOf(event, tracker.Qry_IsActive(), m_sides.size())) {
  case PolygonStep::kNothing:
    return kTrackGoOn;
  case PolygonStep::kRubberBand: {
    olArc& last = *m_sides.back();
    SnapVertex(event);
    redraw([&] { last.SetEnd(event.point); });
    return kTrackGoOn;
  }
  case PolygonStep::kFreehand: {
    // A new side each time the hand is a few arc gaps from the last vertex.
    olArc& last = *m_sides.back();
    // The gap is turned from pixels into world units, so sides get equally long on the screen at
    // each zoom. With an arc gap of 2 and 3 world units per pixel it is 5 * 2 * 3 = 30.
    const double gap = kFreehandGaps * GetArcPixelGap() * (dc ? dc->Qry_WorldUnitsPerPixel() : 1.0);
    if (SPoint::Distance(event.point, last.Qry_End()) > gap)
      redraw([&] {
        // Just after a press the last side has no length, so it is stretched to the pointer
        // instead of being followed by another. The reference stays good when the vector grows,
        // because the arc itself lives on the heap.
        if (last.Qry_Start() == last.Qry_End())
          last.SetEnd(event.point);
        else
          m_sides.push_back(std::make_unique<olArc>(last.Qry_End(), event.point, false, SPoint()));
      });
    return kTrackGoOn;
  }
  case PolygonStep::kNextVertex:
    if (!m_sides.empty()) {
      SnapVertex(event);
      // A press where the side already ends changes nothing on the screen, so no redraw is needed.
      if (event.point != m_sides.back()->Qry_End())
        redraw([&] { m_sides.back()->SetEnd(event.point); });
    }
    tracker.SetCurrent(event.point);
    m_sides.push_back(std::make_unique<olArc>(event.point, event.point, false, SPoint()));
    return kTrackGoOn;
  case PolygonStep::kFirstVertex:
    m_sides.clear();
    tracker.Start(event.point);
    if (event.context)
      event.context->CaptureMouse();
    m_sides.push_back(std::make_unique<olArc>(event.point, event.point, false, SPoint()));
    return kTrackGoOn;
  case PolygonStep::kClose: {
    release();
    feedback();
    // The count includes the side following the pointer. After presses at A, B and C there are AB,
    // BC and that one; it is removed and CA closes the triangle.
    if (m_sides.size() < 3)
      return kTrackCancel;
    // The side following the pointer goes; the last vertex closes onto the first when within a few
    // pixels of it, else a closing side joins them.
    m_sides.pop_back();
    const SPoint first = m_sides.front()->Qry_Start();
    olArc& last = *m_sides.back();
    double dx = 0.0, dy = 0.0;
    // Measured in device pixels, so closing feels the same at each zoom.
    event.DeviceOffset(first, last.Qry_End(), dx, dy);
    if (std::hypot(dx, dy) < kCloseSnapPixels)
      last.SetEnd(first);
    else
      m_sides.push_back(std::make_unique<olArc>(last.Qry_End(), first, false, SPoint()));
    // The box is not kept up during the drawing and is measured only now, when the ring is
    // complete.
    Exec_RecalcBox();
    m_cache.Reset();
    return kTrackDone;
  }
  case PolygonStep::kGiveUp:
    release();
    feedback();
    InformationBeep(MB_ICONINFORMATION);
    return kTrackCancel;
  case PolygonStep::kTakeBack:
    // The side before the last takes over the pointer: with AB and a last side from B to P, B goes
    // and AP remains.
    redraw([&] {
      const SPoint end = m_sides.back()->Qry_End();
      m_sides.pop_back();
      m_sides.back()->SetEnd(end);
    });
    return kTrackGoOn;
  }
  return kTrackGoOn;
}

// Pulls the pointer to helpful places before a vertex is set. From three sides on, the first
// vertex is tried, then its axes if the point was not caught; the axes of the last side's start
// are tried in either case. It reads the first and last side, so there must be at least one.
void cfPolyg::SnapVertex(event_mouse& event) const
{
  const SPoint first = m_sides.front()->Qry_Start();
  if (m_sides.size() > 2 && !event.SnapToPoint(first))
    event.SnapToAxis(first);
  event.SnapToAxis(m_sides.back()->Qry_Start());
}

// Feedback is drawn from the cache, so that a second call with unchanged sides and zoom repeats
// the same points and erases the first.
void cfPolyg::Draw_Traced(FigureDrawContext& dc) const
{
  m_cache.Exec_Retrace(dc, [this](SPointArray& points, double step) { TraceSides(points, step); });
  m_cache.Draw(dc);
}

std::unique_ptr<kFigure> cfPolyg::Clone() const
{
  return std::make_unique<cfPolyg>(*this);
}

SPoint cfPolyg::Qry_FigureCenter() const
{
  return m_box.Qry_Center();
}

std::int32_t cfPolyg::Qry_Width() const
{
  return m_box.Qry_Width();
}

std::int32_t cfPolyg::Qry_Height() const
{
  return m_box.Qry_Height();
}

double cfPolyg::Qry_Rotation() const
{
  return m_box.Qry_Rotation();
}

// The middle of the box's side 2, pushed outward: the negative distance moves it away from the
// centre by the margin.
SPoint cfPolyg::Qry_PointAtAngle(double margin) const
{
  SPoint point = m_box.Qry_SideMid(2);
  point.MoveToward(m_box.Qry_Center(), -margin);
  return point;
}

std::unique_ptr<closedFigure> cfPolyg::ToRect() const
{
  const double rotation = Qry_Rotation();
  if (rotation == 0.0)
    return std::make_unique<cfRect>(Qry_BoundingRect());
  // The box's centre serves for both turns, so the rectangle measured on the upright copy lands
  // back over the polygon.
  const SPoint centre = m_box.Qry_Center();
  cfPolyg upright(*this);
  upright.Exec_RotateAround(-rotation, centre);
  auto rect = std::make_unique<cfRect>(upright.Qry_BoundingRect());
  rect->Exec_RotateAround(rotation, centre);
  return rect;
}

std::unique_ptr<closedFigure> cfPolyg::ToPolygon() const
{
  return nullptr;
}

// Each side transforms its own copy of a shared vertex, and rounding can pull the two apart, so
// the ring is joined again. The box is transformed too instead of being measured, which would lose
// its rotation.
void cfPolyg::Exec_Transform(const SMatrix& matrix)
{
  for (const auto& side : m_sides)
    side->Exec_Transform(matrix);
  Exec_JoinSides();
  m_cache.SetDirty();
  m_box.Transform(matrix);
}

void cfPolyg::Exec_Scale(double factor)
{
  for (const auto& side : m_sides)
    side->Exec_Scale(factor);
  Exec_JoinSides();
  m_cache.Reset();
  m_box.Scale(factor);
}

// A shift moves both copies of each vertex equally, so nothing needs joining, and the cached
// outline is shifted along instead of being traced again.
int cfPolyg::Exec_Offset(int dx, int dy)
{
  for (const auto& side : m_sides)
    side->Exec_Offset(dx, dy);
  m_cache.Exec_Offset(SPoint(dx, dy));
  m_box.Offset(dx, dy);
  return 0;
}

void cfPolyg::Exec_RotateAround(double angle, const SPoint& pivot)
{
  for (const auto& side : m_sides)
    side->Exec_RotateAround(angle, pivot);
  Exec_JoinSides();
  m_cache.SetDirty();
  m_box.RotateAround(angle, pivot);
}

void cfPolyg::Exec_FlipHorzAbout(int a)
{
  for (const auto& side : m_sides)
    side->Exec_FlipHorzAbout(a);
  m_cache.Exec_MirrorX(a);
  MirrorBoxCentre(&SPoint::x, a);
}

void cfPolyg::Exec_FlipVertAbout(int a)
{
  for (const auto& side : m_sides)
    side->Exec_FlipVertAbout(a);
  m_cache.Exec_MirrorY(a);
  MirrorBoxCentre(&SPoint::y, a);
}

// The part shared by both flips, with the member pointer choosing x or y. Besides moving the box's
// centre it joins the sides, so it must run after they have been mirrored.
void cfPolyg::MirrorBoxCentre(std::int32_t SPoint::*coordinate, int a)
{
  Exec_JoinSides();
  SPoint centre = m_box.Qry_Center();
  MirrorCoordinate(centre.*coordinate, a);
  m_box.SetCentre(centre);
}

void cfPolyg::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  AppendChainHandles(m_sides, dc, handles);
}

// A middle handle is left to its side. A vertex dragged with Control is kept to 15 degree steps
// around the vertex before it, which for a first vertex handle is the start of the previous side;
// index 0 of 4 wraps to side 3.
void cfPolyg::Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker)
{
  const auto n = static_cast<int>(m_sides.size());
  if (drag.event == nullptr || drag.index < 0 || drag.index >= n)
    return;
  const olArc& side = *m_sides[static_cast<std::size_t>(drag.index)];
  if (drag.kind == kMiddleHandle) {
    m_sides[static_cast<std::size_t>(drag.index)]->Exec_ConstrainHandleDrag(drag, tracker);
    return;
  }
  if (!drag.event->IsControlDown())
    return;
  if (drag.kind == kFirstVertexHandle)
    drag.event->SetSnapPoint(SnapPointTo15Degrees(
        drag.event->point, m_sides[static_cast<std::size_t>((drag.index + n - 1) % n)]->Qry_Start()));
  else if (drag.kind == kVertexHandle)
    drag.event->SetSnapPoint(SnapPointTo15Degrees(drag.event->point, side.Qry_Start()));
}

// The index given back is the number of the side in the ring, not the side's own handle index, and
// Exec_MoveHandle expects it that way. The outputs are set only on a hit, and the first side hit
// wins.
bool cfPolyg::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  for (std::size_t i = 0; i < m_sides.size(); ++i) {
    int sideKind = 0;
    int sideIndex = 0;
    double sideAngle = 0.0;
    if (m_sides[i]->Qry_HandleAt(point, sideKind, sideIndex, sideAngle)) {
      kind = sideKind;
      index = static_cast<int>(i);
      angle = 0.0;
      return true;
    }
  }
  return false;
}

// A vertex belongs to two sides, so the neighbour's end is moved along with it, wrapping around at
// either end of the ring. A bad index or kind returns -1 before anything changes.
int cfPolyg::Exec_MoveHandle(const SPoint& point, int kind, int index, double)
{
  const auto n = static_cast<int>(m_sides.size());
  if (index < 0 || index >= n)
    return -1;
  olArc& side = *m_sides[static_cast<std::size_t>(index)];
  if (kind == kFirstVertexHandle) {
    side.SetStart(point);
    m_sides[static_cast<std::size_t>((index + n - 1) % n)]->SetEnd(point);
  } else if (kind == kVertexHandle) {
    side.SetEnd(point);
    m_sides[static_cast<std::size_t>((index + 1) % n)]->SetStart(point);
  } else if (kind == kMiddleHandle)
    side.Exec_SetThroughPoint(point);
  else
    return -1;
  // The box is left as it was, because measuring it here would drop the rotation;
  // Exec_RefitAfterDrag fits it afterwards.
  SidesChanged(false);
  return 0;
}

// Fits the box to the moved sides at its old rotation: a copy is turned upright and measured, and
// the box is turned back. The pivot is the vertex farthest from the middle of the box's side 2,
// and both turns must use the same one.
void cfPolyg::Exec_RefitAfterDrag(CObject*, CObject*, int handleKind)
{
  if (handleKind != kFirstVertexHandle && handleKind != kVertexHandle && handleKind != kMiddleHandle)
    return;
  const double rotation = Qry_Rotation();
  if (rotation == 0.0 || m_sides.empty())
    return Exec_RecalcBox();
  const SPoint sideMid = m_box.Qry_SideMid(2);
  SPoint pivot = m_sides.front()->Qry_Start();
  for (const auto& side : m_sides)
    if (SPoint::DistanceSquared(side->Qry_Start(), sideMid) > SPoint::DistanceSquared(pivot, sideMid))
      pivot = side->Qry_Start();
  cfPolyg upright(*this);
  upright.Exec_RotateAround(-rotation, pivot);
  m_box = kRect(upright.Qry_BoundingRect());
  m_box.RotateAround(rotation, pivot);
}

// Keeps a polygon with an odd number of sides symmetric about the axis from the middle of its base
// to the opposite vertex. With 5 sides the base joins vertices 4 and 0, the apex is vertex 2, and
// vertices 1 and 3 are partners. For a handle off the axis only the partner is moved here, not the
// dragged handle itself.
void cfPolyg::Exec_SymmetricDrag(const SPoint& point, int kind, int index)
{
  const auto n = static_cast<int>(m_sides.size());
  if (n < 3 || n % 2 == 0 || index < 0 || index >= n)
    return;
  const auto sideAt = [this](int i) -> olArc& { return *m_sides[static_cast<std::size_t>(i)]; };
  // When the base itself is being dragged it cannot define the axis, so the next pair inward is
  // used: vertices 1 and 3 of 5. For a triangle both are vertex 1.
  const bool farBase =
      (kind == kFirstVertexHandle && index == 0) || index == n - 1 || (kind == kVertexHandle && index == n - 2);
  const SPoint baseStart = farBase ? sideAt(0).Qry_End() : sideAt(0).Qry_Start();
  const SPoint baseEnd = farBase ? sideAt(n - 2).Qry_Start() : sideAt(n - 1).Qry_Start();
  const SPoint middle = MidPoint(baseStart, baseEnd);
  // A level base counts as angle 0 whichever way it runs, which also covers two base points that
  // coincide.
  const double angle = baseStart.y == baseEnd.y ? 0.0 : kFullTurnExact - LineAngle(baseStart, baseEnd);

  const int apexSide = (n - 1) / 2;
  if ((kind == kFirstVertexHandle && index == apexSide) || (kind == kVertexHandle && index == apexSide - 1)) {
    // The axis: the base turned a quarter about its middle, long enough to reach the apex.
    const SPoint apex = sideAt(apexSide).Qry_Start();
    const double reach = SPoint::Distance(middle, apex);
    SPoint axisStart = baseStart;
    SPoint axisEnd = baseEnd;
    // Coinciding points have no direction to extend along, so a level one is made up.
    if (axisStart == axisEnd)
      axisEnd.Offset(1, 0);
    axisStart.MoveToward(axisEnd, -reach);
    axisEnd.MoveToward(axisStart, -reach);
    axisStart.RotateAbout(kPi / 2, middle);
    axisEnd.RotateAbout(kPi / 2, middle);
    // The apex may slide only along the axis, so the pointer is projected onto it.
    Exec_MoveHandle(olLn(axisStart, axisEnd).Qry_Projection(point), kind, index, 0.0);
    return;
  }
  // The partner side counts from the other end: of 5 sides, 0 pairs with 3 and 1 with 2. The base
  // side has no partner and gives -1.
  const int mirrorSide = n - index - 2;
  if (mirrorSide < 0 || mirrorSide == index)
    return;
  SPoint mirrored = point;
  // The point is turned to where the base is level, mirrored across the vertical line through its
  // middle, and turned back. With the middle at x = 50, an x of 80 becomes 20.
  mirrored.RotateAbout(-angle, middle);
  MirrorCoordinate(mirrored.x, middle.x);
  mirrored.RotateAbout(angle, middle);
  // Mirroring reverses the direction of a side, so its start corresponds to the partner's end.
  const int mirrorKind = kind == kFirstVertexHandle ? kVertexHandle : kind == kVertexHandle ? kFirstVertexHandle : kind;
  Exec_MoveHandle(mirrored, mirrorKind, mirrorSide, 0.0);
}

// Lets the first side that has the point as an end edit it, then carries the new position over to
// the neighbour sharing that vertex. If the side declines, nothing more is changed. A success
// measures the box anew, upright.
bool cfPolyg::Exec_EditVertex(const SPoint& point)
{
  const std::size_t n = m_sides.size();
  if (n == 1) {
    const bool edited = m_sides.front()->Exec_EditPoint(point);
    if (edited)
      SidesChanged(true);
    return edited;
  }
  for (std::size_t i = 0; i < n; ++i) {
    olArc& side = *m_sides[i];
    const bool atStart = side.Qry_Start() == point;
    if (!atStart && side.Qry_End() != point)
      continue;
    if (!side.Exec_EditPoint(point))
      return false;
    if (atStart)
      m_sides[(i + n - 1) % n]->SetEnd(side.Qry_Start());
    else
      m_sides[(i + 1) % n]->SetStart(side.Qry_End());
    SidesChanged(true);
    return true;
  }
  return false;
}

// The point must equal a side's middle exactly. The side is split there: a copy becomes the first
// half and is inserted before the original, which keeps the second half. The box is not touched,
// so its rotation survives.
bool cfPolyg::Exec_InsertVertex(const SPoint& point)
{
  for (std::size_t i = 0; i < m_sides.size(); ++i) {
    if (m_sides[i]->Qry_MidPoint() != point)
      continue;
    auto first = std::make_unique<olArc>(*m_sides[i]);
    first->SetEnd(point);
    m_sides[i]->SetStart(point);
    m_sides.insert(m_sides.begin() + static_cast<std::ptrdiff_t>(i), std::move(first));
    Refill();
    return true;
  }
  return false;
}

// The previous side is stretched over the gap: deleting B from A, B, C, D turns AB into AC and
// drops BC. Below three sides it refuses, so at least two remain.
bool cfPolyg::Exec_DeleteVertex(const SPoint& point)
{
  const std::size_t n = m_sides.size();
  if (n < 3)
    return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (m_sides[i]->Qry_Start() != point)
      continue;
    m_sides[(i + n - 1) % n]->SetEnd(m_sides[i]->Qry_End());
    m_sides.erase(m_sides.begin() + static_cast<std::ptrdiff_t>(i));
    SidesChanged(true);
    return true;
  }
  return false;
}

// Leaves out the side whose middle is nearest the point and copies the others in ring order from
// the one after it: of 4 sides with 1 nearest, the path is 2, 3, 0. The polygon itself is
// unchanged.
std::unique_ptr<olPolyArc> cfPolyg::Qry_OpenedAt(const SPoint& point) const
{
  const std::size_t n = m_sides.size();
  if (n < 2)
    return nullptr;
  std::size_t nearest = 0;
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < n; ++i) {
    const double d = SPoint::DistanceSquared(point, m_sides[i]->Qry_MidPoint());
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  olPolyArc::Parts parts;
  for (std::size_t k = 1; k < n; ++k)
    parts.push_back(std::make_unique<olArc>(*m_sides[(nearest + k) % n]));
  return std::make_unique<olPolyArc>(std::move(parts));
}

bool cfPolyg::Qry_IsVertex(const SPoint& point) const
{
  return std::any_of(m_sides.begin(), m_sides.end(), [&](const auto& side) { return side->Qry_Start() == point; });
}

// Restores the rule that each side starts where the previous one ends; the other methods count on
// it when they treat a side's start as the vertex.
void cfPolyg::Exec_JoinSides()
{
  const std::size_t n = m_sides.size();
  for (std::size_t i = 0; i < n; ++i) {
    olArc& side = *m_sides[i];
    olArc& prev = *m_sides[(i + n - 1) % n];
    if (prev.Qry_End() == side.Qry_Start())
      continue;
    // A straight side gives way first, since moving its end bends no curve. Between two arcs the
    // one with the larger radius moves; with equal radii it is the previous one.
    const bool moveStart = side.Qry_IsStraight() || (!prev.Qry_IsStraight() && prev.Qry_Radius() < side.Qry_Radius());
    if (moveStart)
      side.SetStart(prev.Qry_End());
    else
      prev.SetEnd(side.Qry_Start());
  }
}

// The new box is upright, so any rotation is forgotten; callers that must keep it turn a copy
// upright instead.
void cfPolyg::Exec_RecalcBox()
{
  m_box = kRect(Qry_BoundingRect());
}

// Each side appends to the same array, so the ring order of the sides is what makes the points one
// continuous outline.
void cfPolyg::TraceSides(SPointArray& points, double step) const
{
  for (const auto& side : m_sides)
    side->Exec_Trace(points, step);
}

void cfPolyg::Refill()
{
  m_cache.ResetFrom([this](SPointArray& points, double step) { TraceSides(points, step); });
}

// Joining comes first so that the box and the outline are both taken from a closed ring. Pass
// false to keep the box and its rotation.
void cfPolyg::SidesChanged(bool recalcBox)
{
  Exec_JoinSides();
  if (recalcBox)
    Exec_RecalcBox();
  Refill();
}
