/*
 * Implements a path made of a chain of lines and arcs, each part an olArc owned by the path and
 * normally beginning where the one before ends. Questions about a distance or a point first choose
 * one part with Walk or Nearest and pass the rest of the work to it. Edits change the parts, close
 * joints that may have come apart with ConnectSegments, and then rebuild or dirty m_trace, the
 * point list from which a path of several parts is drawn. Intersections test part by part and
 * shift the found distances by the length already passed. While the path is being created, its
 * last part is a rubber band that follows the pointer.
 */
#include "geometry/figures/outline/olPolyArc.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/MessageBox.h"
#include "core/base/MathUtil.h"
#include "core/display/DisplayQueries.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/handles/ChainHandles.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/InformationBeep.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/intersections/IntersectArcs.h"
#include "geometry/figures/intersections/IntersectLineArc.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "geometry/figures/outline/olLn.h"

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(olPolyArc, outlineFigure, SerialSchemaOf("olPolyArc"))

namespace {
// Written as the first byte of the stored form; reading takes the byte but does not compare it.
constexpr BYTE kPolyArcSchema = 1;
constexpr UINT kPolyArcName = 5423;
constexpr UINT kPolyArcHint = 5085;
constexpr UINT kPolyArcTouchHint = 5298;
constexpr int kPolyArcCursor = 4287;

// Calls cross for each part with the parts' side of the collection's offsets (the second when the
// flag is set) at the length of the parts before it; 1 when any call added a point.
template <class Cross>
int WalkCrossings(const olPolyArc::Parts& parts, kIntersectColl& found, bool flag, const Cross& cross)
{
  int result = 0;
  double before = 0.0;
  // With parts 100 and 50 long, crossings in the second part are recorded with the offset 100, so
  // distances count from the start of the path. The sum is local, so a nested walk starts again at
  // 0 for each outer part.
  for (const auto& part : parts) {
    if (flag)
      found.SetSecondOffset(before);
    else
      found.SetFirstOffset(before);
    result |= cross(*part);
    before += part->Qry_Length();
  }
  return result;
}

// The arc with a new start (or end), keeping its direction and centre; a straight one just moves
// that end.
std::unique_ptr<olArc> WithStart(const olArc& arc, const SPoint& start)
{
  // A straight part has no centre to keep, so an empty point is passed with its type.
  if (arc.Qry_IsStraight())
    return std::make_unique<olArc>(start, arc.Qry_End(), olArc::kStraight, SPoint());
  return std::make_unique<olArc>(start, arc.Qry_End(), arc.Qry_Type(), arc.Qry_CenterPoint());
}

std::unique_ptr<olArc> WithEnd(const olArc& arc, const SPoint& end)
{
  if (arc.Qry_IsStraight())
    return std::make_unique<olArc>(arc.Qry_Start(), end, olArc::kStraight, SPoint());
  return std::make_unique<olArc>(arc.Qry_Start(), end, arc.Qry_Type(), arc.Qry_CenterPoint());
}

SPoint MirroredAbout(SPoint point, int x)
{
  // With x = 100, a point at 130 goes to 70. The doubling is done in 64 bits because 2 * x can
  // exceed 32 bits for large coordinates.
  if (point.x != x)
    point.x = static_cast<std::int32_t>(2LL * x - point.x);
  return point;
}

// The part that answers for the distance, with the distance made relative to it: a part takes
// every distance up to its length, the last part whatever remains.
std::size_t Walk(const olPolyArc::Parts& parts, double& distance)
{
  // With lengths 100, 50 and 30, a distance of 120 gives part 1 and leaves 20, while 100 gives
  // part 0 at its very end. A distance of 200 gives part 2 with 50, more than its length, and a
  // negative one goes unchanged to part 0.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const double length = parts[i]->Qry_Length();
    if (distance <= length)
      return i;
    distance -= length;
  }
  // The list must not be empty, or this subtraction wraps around; the callers check first.
  return parts.size() - 1;
}

// The part whose projection of the point is nearest, the first on ties; the parts are not empty.
std::size_t Nearest(const olPolyArc::Parts& parts, const SPoint& point)
{
  std::size_t best = 0;
  double bestDistance = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const double distance = SPoint::DistanceSquared(parts[i]->Qry_Projection(point), point);
    // Comparing squared distances gives the same order without a root. The strict comparison hands
    // a point nearest to a joint to the earlier part.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}
}  // namespace

olPolyArc::olPolyArc(Parts parts) : m_parts(std::move(parts))
{
  BuildTrace();
}

// Joins neighbouring points by straight parts, so n points give n - 1 parts; a list of no points
// or one leaves the path empty.
olPolyArc::olPolyArc(const SPointArray& points)
{
  for (std::ptrdiff_t i = 1; i < points.GetSize(); ++i)
    m_parts.push_back(std::make_unique<olArc>(points.GetAt(i - 1), points.GetAt(i), olArc::kStraight, SPoint()));
  BuildTrace();
}

// The callback reads the parts as they stand, so call this after the last change to m_parts, not
// before.
void olPolyArc::BuildTrace()
{
  m_trace.ResetFrom([this](SPointArray& points, double tolerance) { Exec_Trace(points, tolerance); });
}

olPolyArc::olPolyArc(const olArc& arc)
{
  SetFromArc(arc);
}

void olPolyArc::SetFromArc(const olArc& arc)
{
  m_parts.clear();
  m_parts.push_back(std::make_unique<olArc>(arc));
  BuildTrace();
}

// Takes the parts over from the caller. An empty list is ignored and the path keeps what it has.
void olPolyArc::SetSegments(Parts& parts)
{
  if (parts.empty())
    return;
  m_parts = std::move(parts);
  // Leaves the caller's list definitely empty, whatever the move left in it.
  parts.clear();
  BuildTrace();
}

// Unlike plain assignment, copying from an empty path changes nothing here.
void olPolyArc::CopyFrom(const olPolyArc& other)
{
  if (!other.m_parts.empty())
    *this = other;
}

void olPolyArc::RemoveAll()
{
  m_parts.clear();
  m_trace.Reset();
}

void olPolyArc::AppendSegmentClones(Parts& parts) const
{
  for (const auto& part : m_parts)
    parts.push_back(std::make_unique<olArc>(*part));
}

olPolyArc::olPolyArc(const olPolyArc& other) : outlineFigure(other)
{
  *this = other;
}

olPolyArc& olPolyArc::operator=(const olPolyArc& other)
{
  if (this != &other) {
    // The arcs are cloned, so later edits to one path do not reach the other.
    m_parts = CopyArcs(other.m_parts);
    BuildTrace();
  }
  return *this;
}

// The stored form is the schema byte, the number of parts and then each part as an object. Reading
// rebuilds the trace, which is not stored.
void olPolyArc::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kPolyArcSchema;
    ar.WriteCount(m_parts.size());
    for (const auto& part : m_parts)
      ar.WriteObject(part.get());
    return;
  }
  BYTE schema = 0;
  ar >> schema;
  const ULONGLONG count = ar.ReadCount();
  // Each stored object takes at least its two-byte class tag.
  ar.RequireBytes(count * 2);
  // The parts are gathered aside, so an exception during reading leaves the present ones in place.
  // Objects that come back null are skipped, and the path may then have fewer parts than the count
  // said.
  Parts parts;
  for (ULONGLONG i = 0; i < count; ++i)
    if (std::unique_ptr<olArc> part = ReadOwned<olArc>(ar))
      parts.push_back(std::move(part));
  m_parts = std::move(parts);
  BuildTrace();
}

SRect olPolyArc::Qry_BoundingRect() const
{
  if (m_parts.empty())
    return SRect();
  // Starting from the first part's box keeps the default rectangle out of the union.
  SRect box = m_parts.front()->Qry_BoundingRect();
  for (const auto& part : m_parts)
    box.Union(part->Qry_BoundingRect());
  return box;
}

double olPolyArc::Qry_Distance(const SPoint& point) const
{
  // An empty path keeps this value and so counts as infinitely far away.
  double best = std::numeric_limits<double>::max();
  for (const auto& part : m_parts)
    best = std::min(best, part->Qry_Distance(point));
  return best;
}

bool olPolyArc::Qry_HitTest(const SPoint& point, double tolerance) const
{
  return std::any_of(m_parts.begin(), m_parts.end(),
                     [&](const auto& part) { return part->Qry_HitTest(point, tolerance); });
}

std::unique_ptr<kFigure> olPolyArc::Clone() const
{
  return std::make_unique<olPolyArc>(*this);
}

void olPolyArc::Exec_Transform(const SMatrix& matrix)
{
  for (const auto& part : m_parts)
    part->Exec_Transform(matrix);
  // Each part is transformed by itself, so the two ends at a joint can round to different points;
  // this makes them equal again before the trace is renewed.
  ConnectSegments();
  m_trace.SetDirty();
}

void olPolyArc::Exec_Scale(double factor)
{
  for (const auto& part : m_parts)
    part->Exec_Scale(factor);
  ConnectSegments();
  m_trace.SetDirty();
}

// Every part moves by the same whole numbers, so joints that met still meet and ConnectSegments is
// not needed.
int olPolyArc::Exec_Offset(int dx, int dy)
{
  for (const auto& part : m_parts)
    part->Exec_Offset(dx, dy);
  // The spacing stays, so the traced points move along instead of being traced again.
  m_trace.Exec_Offset(SPoint(dx, dy));
  return 0;
}

void olPolyArc::Exec_RotateAround(double angle, const SPoint& pivot)
{
  for (const auto& part : m_parts)
    part->Exec_RotateAround(angle, pivot);
  ConnectSegments();
  m_trace.SetDirty();
}

// Mirrors the parts in place and keeps their order, whereas Mirror appends a reflected copy.
void olPolyArc::Exec_FlipHorzAbout(int x)
{
  for (const auto& part : m_parts)
    part->Exec_FlipHorzAbout(x);
  ConnectSegments();
  m_trace.SetDirty();
}

void olPolyArc::Exec_FlipVertAbout(int y)
{
  for (const auto& part : m_parts)
    part->Exec_FlipVertAbout(y);
  ConnectSegments();
  m_trace.SetDirty();
}

void olPolyArc::Draw(FigureDrawContext& dc) const
{
  // A single part draws itself; several are drawn as one continuous point list, which is retraced
  // for this context first.
  if (m_parts.size() == 1) {
    m_parts.front()->Draw(dc);
    return;
  }
  m_trace.Exec_Retrace(dc, [this](SPointArray& points, double tolerance) { Exec_Trace(points, tolerance); });
  m_trace.Draw(dc);
}

std::string olPolyArc::Qry_FigureKind() const
{
  return "polyarc";
}

std::string olPolyArc::Qry_GeometryName() const
{
  return "polyarc";
}

SPoint olPolyArc::Qry_Start() const
{
  return m_parts.empty() ? SPoint() : m_parts.front()->Qry_Start();
}

SPoint olPolyArc::Qry_End() const
{
  return m_parts.empty() ? SPoint() : m_parts.back()->Qry_End();
}

double olPolyArc::Qry_Length() const
{
  double length = 0.0;
  for (const auto& part : m_parts)
    length += part->Qry_Length();
  return length;
}

bool olPolyArc::Qry_IsStraight() const
{
  // Two straight parts in one line still count as not straight, because there must be exactly one
  // part.
  return m_parts.size() == 1 && m_parts.front()->Qry_IsStraight();
}

// Appends to whatever the list already holds, and the returned count includes those earlier
// points.
std::ptrdiff_t olPolyArc::Exec_Trace(SPointArray& points, double step) const
{
  for (const auto& part : m_parts)
    part->Exec_Trace(points, step);
  return points.GetSize();
}

SPoint olPolyArc::Qry_MidPoint() const
{
  // The middle is measured along the path: with parts 100 and 50 long it lies 75 into the first
  // part, not at the joint.
  return Qry_PointAtDistance(Qry_Length() * 0.5);
}

SPoint olPolyArc::Qry_PointAtDistance(double distance) const
{
  if (m_parts.empty())
    return SPoint();
  // Walk also reduces the distance to one within the chosen part, so the next line must use the
  // changed value.
  const std::size_t i = Walk(m_parts, distance);
  return m_parts[i]->Qry_PointAtDistance(distance);
}

SPoint olPolyArc::Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const
{
  // An empty path returns the zero point and leaves the angle unwritten.
  if (m_parts.empty())
    return SPoint();
  const std::size_t i = Walk(m_parts, distance);
  return m_parts[i]->Qry_PointAndAngleAtDistance(distance, offset, angle);
}

SPoint olPolyArc::Qry_Projection(const SPoint& point) const
{
  if (m_parts.empty())
    return SPoint();
  return m_parts[Nearest(m_parts, point)]->Qry_Projection(point);
}

SPoint olPolyArc::Qry_PerpendicularPoint(const SPoint& point, double distance) const
{
  // With no parts to be perpendicular to, the point itself comes back.
  if (m_parts.empty())
    return point;
  return m_parts[Nearest(m_parts, point)]->Qry_PerpendicularPoint(point, distance);
}

double olPolyArc::Qry_DistanceFromStart(const SPoint& point) const
{
  if (m_parts.empty())
    return 0.0;
  if (m_parts.size() == 1)
    return m_parts.front()->Qry_DistanceFromStart(point);
  // Adds the lengths of the parts before the nearest one to the distance within it. With lengths
  // 100 and 50, a point that projects 20 into the second part gives 120.
  const std::size_t nearest = Nearest(m_parts, point);
  double before = 0.0;
  for (std::size_t i = 0; i < nearest; ++i)
    before += m_parts[i]->Qry_Length();
  return before + m_parts[nearest]->Qry_DistanceFromStart(point);
}

void olPolyArc::Qry_DashPoints(SPointArray& points, double step, double from, double to) const
{
  // The whole range needs no cutting. The comparison is exact, so it applies when the caller
  // passes the very value of Qry_Length.
  if (from == 0.0 && to == Qry_Length()) {
    Exec_Trace(points, step);
    return;
  }
  if (m_parts.size() == 1) {
    m_parts.front()->Qry_DashPoints(points, step, from, to);
    return;
  }
  // f and t are the two limits measured from the start of the current part. With lengths 100, 50
  // and 30 and a range from 80 to 160, the parts give 80 to 100, 0 to 50 and 0 to 10.
  double f = from;
  double t = to;
  for (std::size_t i = 0; i < m_parts.size(); ++i) {
    const double length = m_parts[i]->Qry_Length();
    if (f > length) {
      f -= length;
      t -= length;
      continue;
    }
    const double a = std::max(f, 0.0);
    const double b = std::min(t, length);
    f = 0.0;
    // A range that ends exactly at a joint leaves 0 here, so the walk stops and the next part adds
    // no empty piece.
    t = t > length ? t - length : 0.0;
    m_parts[i]->Qry_DashPoints(points, step, a, b);
    if (t <= 0.0)
      return;
    // The next part's piece starts with the joint.
    if (b == length && i + 1 < m_parts.size())
      points.SetSize(points.GetSize() - 1);
  }
}

// Cuts the length a off the start and b off the end, and returns a new figure. The result is null
// when nothing would remain, including when a + b equals the length.
std::unique_ptr<outlineFigure> olPolyArc::Qry_Trimmed(double a, double b) const
{
  if (Qry_Length() <= a + b)
    return nullptr;
  if (m_parts.size() == 1)
    return m_parts.front()->Qry_Trimmed(a, b);
  Parts parts = CopyArcs(m_parts);
  // Parts wholly inside the cut are dropped and the next one is shortened. With lengths 100, 50
  // and 30 and a = 120, the first goes and the second starts 20 further on.
  while (a > 0.0 && !parts.empty()) {
    const double length = parts.front()->Qry_Length();
    if (a > length) {
      parts.erase(parts.begin());
      a -= length;
      continue;
    }
    parts.front() = WithStart(*parts.front(), parts.front()->Qry_PointAtDistance(a));
    break;
  }
  // Lengths are measured again here, so a part already shortened at the front counts with what is
  // left of it.
  while (b > 0.0 && !parts.empty()) {
    const double length = parts.back()->Qry_Length();
    if (b > length) {
      parts.pop_back();
      b -= length;
      continue;
    }
    // Distances run from the start of a part, so the cut from its end is turned into length - b.
    parts.back() = WithEnd(*parts.back(), parts.back()->Qry_PointAtDistance(length - b));
    break;
  }
  return std::make_unique<olPolyArc>(std::move(parts));
}

void olPolyArc::Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const
{
  // The order of the parts and the direction of each must both be reversed, or the pieces would no
  // longer join end to start.
  if (reversed)
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part)
      (*part)->Qry_Segments(segments, true);
  else
    for (const auto& part : m_parts)
      part->Qry_Segments(segments, false);
}

// Offsets each part by itself, then repairs every joint where the new pieces no longer meet: by
// cutting both at their crossing, by joining them halfway, or by a round corner. The result is
// null when no part gives a usable piece.
std::unique_ptr<outlineFigure> olPolyArc::Qry_Offset(double distance) const
{
  // The gap between pieces below which their ends simply meet halfway.
  constexpr double kBridgedGap = 1000.0;
  Parts pieces;
  for (const auto& part : m_parts) {
    // The centre of a counterclockwise arc lies on the side of positive distances, that of a
    // clockwise one on the negative side.
    const bool towardCentre = part->Qry_Type() == olArc::kCounterClockwise ? distance > 0.0 : distance < 0.0;
    // An arc of radius 300 moved 500 toward its centre would turn inside out, so it is left out
    // and its neighbours are joined to each other. The first piece is exempt, as there is nothing
    // before it to join.
    if (!pieces.empty() && !part->Qry_IsStraight() && std::fabs(distance) > part->Qry_Radius() && towardCentre)
      continue;
    std::unique_ptr<outlineFigure> offset = part->Qry_Offset(distance);
    auto* arc = dynamic_cast<olArc*>(offset.get());
    if (arc == nullptr)
      continue;
    // Ownership passes from the base-class pointer to the typed one; without the release that
    // follows, the arc would be deleted twice.
    std::unique_ptr<olArc> s(arc);
    offset.release();
    if (!pieces.empty() && s->Qry_Start() != pieces.back()->Qry_End()) {
      std::unique_ptr<olArc>& q = pieces.back();
      kSingleIntersectColl crossing;
      // On the inner side of a corner the pieces overlap, and both are cut back to the point where
      // they cross.
      if (IntersectArcs(*q, *s, crossing, false) != 0 && crossing.Qry_Found()) {
        q = WithEnd(*q, crossing.Qry_Point());
        s = WithStart(*s, crossing.Qry_Point());
      } else if (SPoint::Distance(q->Qry_End(), s->Qry_Start()) < kBridgedGap) {
        const SPoint middle = MidPoint(q->Qry_End(), s->Qry_Start());
        q->SetEnd(middle);
        s->SetStart(middle);
      } else {
        // On the outer side a wide gap opens, and it is filled by an arc around the original
        // corner, which is where this part started before the offset.
        const SPoint corner = part->Qry_Start();
        const std::uint8_t turn =
            IsLeftTurn(corner, q->Qry_End(), s->Qry_Start()) ? olArc::kCounterClockwise : olArc::kClockwise;
        // q refers to an element of pieces, and push_back may move the elements, so q must not be
        // used after this line.
        pieces.push_back(std::make_unique<olArc>(q->Qry_End(), s->Qry_Start(), turn, corner));
      }
    }
    pieces.push_back(std::move(s));
  }
  if (pieces.empty())
    return nullptr;
  return std::make_unique<olPolyArc>(std::move(pieces));
}

void olPolyArc::SetStart(const SPoint& point)
{
  if (!m_parts.empty())
    m_parts.front()->SetStart(point);
  BuildTrace();
}

void olPolyArc::SetEnd(const SPoint& point)
{
  if (!m_parts.empty())
    m_parts.back()->SetEnd(point);
  BuildTrace();
}

// Joints are shared, so the starts of all parts and the end of the last one cover every vertex.
// The point must match exactly.
bool olPolyArc::Qry_IsVertex(const SPoint& point) const
{
  if (m_parts.empty())
    return false;
  return point == m_parts.back()->Qry_End() ||
         std::any_of(m_parts.begin(), m_parts.end(), [&](const auto& part) { return part->Qry_Start() == point; });
}

// The path keeps ownership, and the pointer is valid only as long as that part stays in the list.
// Changes made through it do not renew the trace.
olArc* olPolyArc::Qry_LastSegment() const
{
  return m_parts.empty() ? nullptr : m_parts.back().get();
}

// Splits the first part whose midpoint is exactly the given point into two that keep its type and
// centre. Returns 0 when no part matches.
int olPolyArc::SplitAt(const SPoint& point)
{
  for (auto part = m_parts.begin(); part != m_parts.end(); ++part) {
    if ((*part)->Qry_MidPoint() != point)
      continue;
    // The first half must be made before the part is replaced, as it needs the original start.
    std::unique_ptr<olArc> before = WithEnd(**part, point);
    *part = WithStart(**part, point);
    // The insertion invalidates the iterators, which is harmless only because the function returns
    // without going on with the loop.
    m_parts.insert(part, std::move(before));
    ConnectSegments();
    BuildTrace();
    return 1;
  }
  return 0;
}

int olPolyArc::RemoveVertex(const SPoint& point)
{
  if (m_parts.size() < 2)
    return 0;
  // Starting at 1 leaves out the two ends of the path, so only joints can be removed. For vertices
  // A, B, C, removing B stretches the part B-C back to A and erases A-B, so the later part
  // survives.
  for (std::size_t i = 1; i < m_parts.size(); ++i) {
    if (m_parts[i]->Qry_Start() != point)
      continue;
    m_parts[i]->SetStart(m_parts[i - 1]->Qry_Start());
    m_parts.erase(m_parts.begin() + static_cast<std::ptrdiff_t>(i - 1));
    ConnectSegments();
    BuildTrace();
    return 1;
  }
  return 0;
}

// Appends the path's mirror image about the vertical line through its end, which doubles the
// number of parts. A path through (0,0), (50,80) and (100,100) continues through (150,80) to
// (200,0).
void olPolyArc::Mirror()
{
  if (m_parts.empty())
    return;
  const int x = Qry_End().x;
  Parts mirrored;
  // Walking backwards with start and end exchanged makes the copy continue from the path's end. It
  // is collected in a separate list because appending to m_parts would invalidate these iterators.
  for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) {
    const SPoint start = MirroredAbout((*part)->Qry_End(), x);
    const SPoint end = MirroredAbout((*part)->Qry_Start(), x);
    if ((*part)->Qry_IsStraight())
      mirrored.push_back(std::make_unique<olArc>(start, end, olArc::kStraight, SPoint()));
    else
      mirrored.push_back(std::make_unique<olArc>(start, end, MirroredAbout((*part)->Qry_MidPoint(), x)));
  }
  for (auto& part : mirrored)
    m_parts.push_back(std::move(part));
  ConnectSegments();
  BuildTrace();
}

// Makes each part end exactly where the next one starts. Only joints move; the first start and the
// last end of the path stay where they are.
void olPolyArc::ConnectSegments()
{
  for (std::size_t i = 0; i + 1 < m_parts.size(); ++i) {
    olArc& q = *m_parts[i];
    olArc& r = *m_parts[i + 1];
    if (q.Qry_End() == r.Qry_Start())
      continue;
    // The straighter or flatter of the two gives way; on equal radii the earlier one.
    bool moveLater = false;
    // Moving an end distorts a line or a wide arc least. An arc followed by a line moves the line,
    // two lines move the later one, and radii 200 and 500 move the arc of 500.
    if (q.Qry_IsStraight() != r.Qry_IsStraight())
      moveLater = r.Qry_IsStraight();
    else
      moveLater = q.Qry_IsStraight() || q.Qry_Radius() < r.Qry_Radius();
    if (moveLater)
      r.SetStart(q.Qry_End());
    else
      q.SetEnd(r.Qry_Start());
  }
}

// Builds the path from straight parts. Each click fixes a corner and starts a new rubber band, a
// drag with the button down adds corners by itself, and right button or Enter finishes.
kFigure::TrackResult olPolyArc::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  // A freehand drag adds a corner once the pointer is this many arc gaps from the last one.
  constexpr double kFreehandGaps = 5.0;
  const bool started = tracker.Qry_IsActive();
  if (event.IsControlDown() && started && !m_parts.empty() &&
      (event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftDown))
    event.SetSnapPoint(SnapPointTo15Degrees(event.point, m_parts.back()->Qry_Start()));
  const auto release = [&] {
    if (event.context)
      event.context->ReleaseMouse();
  };

  switch (event.kind) {
  case event_mouse::kLeftDown: {
    if (started)
      tracker.SetCurrent(event.point);
    else {
      m_parts.clear();
      tracker.Start(event.point);
      if (event.context)
        event.context->CaptureMouse();
    }
    // A new part begins at the end of the last one rather than at the click, so the joint is
    // shared even when the two points differ. The first click makes a part of zero length.
    const SPoint from = m_parts.empty() ? event.point : m_parts.back()->Qry_End();
    m_parts.push_back(std::make_unique<olArc>(from, event.point, olArc::kStraight, SPoint()));
    m_trace.Reset();
    return kTrackGoOn;
  }
  case event_mouse::kMove: {
    if (!started || m_parts.empty())
      return kTrackGoOn;
    olArc& last = *m_parts.back();
    if (!event.IsLeftButtonDown()) {
      last.SetEnd(event.point);
      m_trace.Reset();
      return kTrackGoOn;
    }
    const double unitsPerPixel = event.context ? event.context->Qry_DC().Qry_WorldUnitsPerPixel() : 1.0;
    // With an arc gap of 2 pixels and 10 units per pixel, the pointer must be more than 100 units
    // away. Without a window context one unit per pixel is assumed.
    if (SPoint::Distance(event.point, last.Qry_End()) > kFreehandGaps * GetArcPixelGap() * unitsPerPixel) {
      // The zero-length part from the first click is stretched before any part is added, so it
      // does not stay in the path.
      if (last.Qry_Start() == last.Qry_End())
        last.SetEnd(event.point);
      else
        m_parts.push_back(std::make_unique<olArc>(last.Qry_End(), event.point, olArc::kStraight, SPoint()));
      m_trace.Reset();
    }
    return kTrackGoOn;
  }
  case event_mouse::kRightUp:
  case event_mouse::kEnter:
    release();
    // A single part is only the rubber band, so no corner has been fixed after the first and there
    // is nothing to keep.
    if (m_parts.size() < 2)
      return kTrackCancel;
    // The rubber band goes, and the path ends at the last fixed corner.
    m_parts.pop_back();
    BuildTrace();
    return kTrackDone;
  case event_mouse::kEscape: {
    if (m_parts.size() < 2) {
      release();
      InformationBeep(MB_ICONINFORMATION);
      return kTrackCancel;
    }
    // The last corner goes; the rubber band stays at the pointer.
    const SPoint end = m_parts.back()->Qry_End();
    m_parts.pop_back();
    m_parts.back()->SetEnd(end);
    m_trace.Reset();
    return kTrackGoOn;
  }
  default:
    return kTrackGoOn;
  }
}

UINT olPolyArc::Qry_NameId() const
{
  return kPolyArcName;
}

UINT olPolyArc::Qry_HintTextId() const
{
  return IsTouchScreenMode() ? kPolyArcTouchHint : kPolyArcHint;
}

int olPolyArc::Qry_Cursor() const
{
  return kPolyArcCursor;
}

std::string olPolyArc::Qry_Measurements(const kDgmScale& scale, int spare) const
{
  return m_parts.size() == 1 ? m_parts.front()->Qry_Measurements(scale, spare) : std::string();
}

void olPolyArc::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (m_parts.size() == 1)
    m_parts.front()->Exec_WriteMeasurements(out, scale);
  else
    outlineFigure::Exec_WriteMeasurements(out, scale);
}

void olPolyArc::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int kind, int index) const
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_parts.size())
    return;
  // Kind 4 belongs to one part, so that part's measurements are written; the other kinds write
  // those of the whole path. An index outside the parts writes nothing.
  if (kind == 4)
    m_parts[static_cast<std::size_t>(index)]->Exec_WriteMeasurements(out, scale);
  else
    Exec_WriteMeasurements(out, scale);
}

// The result belongs to this path either way and must not be deleted by the caller.
const outlineFigure* olPolyArc::Qry_Simplified() const
{
  if (m_parts.size() == 1)
    return m_parts.front().get();
  return this;
}

int olPolyArc::Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag)
{
  // The roles of the two figures are exchanged, so the flag that tells whose distances use the
  // second offset is turned over as well.
  return other.Exec_IntersectPolyArc(*this, found, !flag);
}

int olPolyArc::Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag)
{
  if (found == nullptr)
    return 0;
  // The line is passed first and the part second, hence the reversed flag; Exec_IntersectArc
  // passes the part first and keeps it.
  return WalkCrossings(m_parts, *found, flag,
                       [&](const olArc& part) { return IntersectLineArc(other, part, *found, !flag); });
}

int olPolyArc::Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag)
{
  if (found == nullptr)
    return 0;
  return WalkCrossings(m_parts, *found, flag,
                       [&](const olArc& part) { return IntersectArcs(part, other, *found, flag); });
}

int olPolyArc::Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag)
{
  if (found == nullptr)
    return 0;
  // The outer walk sets this path's offset and the inner one the other path's, on opposite sides
  // of the collection, so both are right for each pair of parts.
  return WalkCrossings(m_parts, *found, flag, [&](const olArc& part) {
    return WalkCrossings(other.m_parts, *found, !flag,
                         [&](const olArc& otherPart) { return IntersectArcs(part, otherPart, *found, flag); });
  });
}

void olPolyArc::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  AppendChainHandles(m_parts, dc, handles);
  if (!m_parts.empty())
    AppendVertexHandle(m_parts.back()->Qry_End(), dc, handles);
}

bool olPolyArc::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  for (std::size_t i = 0; i < m_parts.size(); ++i)
    if (m_parts[i]->Qry_HandleAt(point, kind, index, angle)) {
      // The part's own index is replaced by its number in the path, which Exec_MoveHandle and
      // Exec_ConstrainHandleDrag expect. At a joint the earlier part answers first.
      index = static_cast<int>(i);
      return true;
    }
  return false;
}

// Kind 2 is the start of a part and 3 its end; the neighbour that shares the vertex is moved along
// so the chain stays closed. Returns the part's own result, or -1 for an index outside the path.
int olPolyArc::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  int result = -1;
  if (index >= 0 && static_cast<std::size_t>(index) < m_parts.size()) {
    const auto i = static_cast<std::size_t>(index);
    result = m_parts[i]->Exec_MoveHandle(point, kind, 0, angle);
    if (kind == 2 && i > 0)
      m_parts[i - 1]->SetEnd(point);
    else if (kind == 3 && i + 1 < m_parts.size())
      m_parts[i + 1]->SetStart(point);
  }
  BuildTrace();
  return result;
}

void olPolyArc::Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker)
{
  const std::size_t n = m_parts.size();
  if (drag.index < 0 || static_cast<std::size_t>(drag.index) >= n)
    return;
  const auto i = static_cast<std::size_t>(drag.index);
  if (drag.kind == 4) {
    m_parts[i]->Exec_ConstrainHandleDrag(drag, tracker);
    return;
  }
  event_mouse* event = drag.event;
  if (event == nullptr || (drag.kind != 2 && drag.kind != 3))
    return;
  const bool start = drag.kind == 2;
  if (event->IsControlDown()) {
    // The neighbouring vertex: the part's end for the first start, else the vertex before.
    const SPoint about =
        start ? (i == 0 ? m_parts[0]->Qry_End() : m_parts[i - 1]->Qry_Start()) : m_parts[i]->Qry_Start();
    event->SetSnapPoint(SnapPointTo15Degrees(event->point, about));
    return;
  }
  // Without Ctrl, only the first and last vertices of the path are snapped; inner joints move
  // freely.
  if (start ? i != 0 : i != n - 1)
    return;
  // With at least three parts the path can be closed, so the dragged end may snap to the opposite
  // one.
  if (n > 2)
    event->SnapToPoint(start ? Qry_End() : Qry_Start());
  event->SnapToAxis(start ? m_parts[0]->Qry_End() : m_parts[n - 1]->Qry_Start());
}

bool olPolyArc::Exec_EditPoint(const SPoint& point)
{
  for (const auto& part : m_parts) {
    if (part->Qry_Start() != point && part->Qry_End() != point)
      continue;
    // At a joint the earlier part is the one edited. If it refuses, the later part is not tried
    // and the path stays as it was.
    if (!part->Exec_EditPoint(point))
      return false;
    ConnectSegments();
    BuildTrace();
    return true;
  }
  return false;
}

// Another path is copied part by part, and an empty one is ignored. Other figures become a single
// arc through their start, end and midpoint.
void olPolyArc::SetEndsFrom(const outlineFigure& other)
{
  if (const auto* path = dynamic_cast<const olPolyArc*>(&other))
    CopyFrom(*path);
  else
    SetFromArc(olArc(other.Qry_Start(), other.Qry_End(), other.Qry_MidPoint()));
}

void olPolyArc::Draw_Dashed(FigureDrawContext& dc, double a, double b) const
{
  // With nothing to cut, the path's own cached trace is used instead of a trimmed temporary
  // figure.
  if (a == 0.0 && b == 0.0) {
    Draw(dc);
    return;
  }
  if (Qry_Length() <= a + b)
    return;
  if (m_parts.size() == 1) {
    m_parts.front()->Draw_Dashed(dc, a, b);
    return;
  }
  if (const std::unique_ptr<outlineFigure> trimmed = Qry_Trimmed(a, b))
    trimmed->Draw(dc);
}

// Moves the counterpart of a dragged vertex so that the path stays symmetric. The n parts have
// vertices 0 to n, where k pairs with n - k and n / 2 lies on the axis. An odd n or fewer than two
// parts moves nothing and returns n.
int olPolyArc::Exec_MoveMirrorVertex(const SPoint& point, int kind, int index, double angle)
{
  const auto n = static_cast<int>(m_parts.size());
  if (n < 2 || n % 2 != 0)
    return n;
  const auto vertex = [&](int k) {
    return k == 0 ? m_parts.front()->Qry_Start() : m_parts[static_cast<std::size_t>(k - 1)]->Qry_End();
  };
  // Part i runs from vertex i to vertex i + 1, so a start handle keeps the index and an end handle
  // adds one.
  const int dragged = kind == 2 ? index : index + 1;
  // The reference pair: the farthest apart of the symmetric pairs that leave the dragged vertex.
  int first = dragged == 0 || dragged == n ? 1 : 0;
  int second = n - first;
  // These pairs also add up to n: for n = 8 they are (2,6), (3,5) and (4,4), the last of which has
  // no width and cannot win. A wider pair gives a more exact axis direction.
  for (int k = 1; k <= 3 && k < n - 1 - k; ++k) {
    const int a = k + 1;
    const int b = n - 1 - k;
    if (a == dragged || b == dragged)
      continue;
    if (SPoint::DistanceSquared(vertex(a), vertex(b)) > SPoint::DistanceSquared(vertex(first), vertex(second))) {
      first = a;
      second = b;
    }
  }
  const SPoint a = vertex(first);
  const SPoint b = vertex(second);
  // The axis runs through the pair's middle m, across the pair's direction (ux, uy).
  const double mx = (static_cast<double>(a.x) + b.x) / 2.0;
  // The sums are made in doubles, since two large 32-bit coordinates could overflow.
  const double my = (static_cast<double>(a.y) + b.y) / 2.0;
  const double length = SPoint::Distance(a, b);
  // With two parts and an end vertex dragged, both references are the middle vertex and the length
  // is 0. The pair's direction is then taken as horizontal, which makes the axis vertical.
  const double ux = length > 0.0 ? (static_cast<double>(b.x) - a.x) / length : 1.0;
  const double uy = length > 0.0 ? (static_cast<double>(b.y) - a.y) / length : 0.0;
  if (dragged == n / 2) {
    // The middle vertex stays on the axis: its nearest point on the axis segment as long as the
    // pair, lengthened at both ends by the middle vertex's distance from m.
    const SPoint middle(RoundToInt(mx), RoundToInt(my));
    const double reach = length / 2.0 + SPoint::Distance(middle, vertex(dragged));
    // (uy, -ux) is the pair's direction turned by a right angle, so the two points lie on the axis
    // on either side of m.
    const olLn axis(SPoint(RoundToInt(mx + uy * reach), RoundToInt(my - ux * reach)),
                    SPoint(RoundToInt(mx - uy * reach), RoundToInt(my + ux * reach)));
    return Exec_MoveHandle(axis.Qry_Projection(point), kind, index, angle);
  }
  // For n = 4, the end of part 0 is vertex 1, and its counterpart, vertex 3, is the start of part
  // 3.
  const int mirror = n - index - 1;
  if (mirror < 0 || mirror == index)
    return n / 2;
  // The point's offset from m along the pair's direction changes sign across the axis.
  const double along = (point.x - mx) * ux + (point.y - my) * uy;
  // Taking away twice the offset crosses to the other side: with m at (100,0) and a horizontal
  // pair, the point (130,40) has the offset 30 and goes to (70,40).
  const SPoint reflected(RoundToInt(point.x - 2.0 * along * ux), RoundToInt(point.y - 2.0 * along * uy));
  // Reflection reverses the direction of travel, so a dragged start corresponds to the end of the
  // mirror part and the other way round.
  return Exec_MoveHandle(reflected, kind == 2 ? 3 : 2, mirror, angle);
}
