/*
 * Keeps line members and the elements placed along them in agreement after a change. The work
 * rests on typed views of the member list, made by casting members to the line or element
 * interface, with an element tied to its line member by host identifier. RejoinAll is the full
 * path: turn the reference lines, clear the join marks, find corners and then ends, and last hand
 * the new lines to the elements. DragJoin is the local path for one moved line. The views hold
 * plain pointers into the list, so they must not outlive a change of the list.
 */
#include "shapes/collections/kJoinColl.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/IJoinElement.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// The byte ahead of the manager's form.
constexpr BYTE kLeadingByte = 1;
// Line members within this many whole degrees of parallel to a dragged one never follow it.
constexpr int kParallelDegrees = 10;

// The pivot P and the shift d by which the reference lines turn: together they turn the centre
// lines by the angle about the centre of their bounds, in the integer steps the files hold.
struct TurnFrame {
  SPoint pivot;
  SPoint shift;
};

// Bounds with left 0, right 100, top 50 and bottom 0 have their centre at (50, 25); the reach is 4
// * (100 + 50) = 600, so the pivot lies at (-550, 25). The far pivot moves the centre when it
// turns, and the shift then carries it back.
TurnFrame FrameOf(const SRect& bounds, double angle)
{
  const SPoint centre = bounds.Qry_Center();
  // Four times the half perimeter to the left of the centre, in 64 bits, held to the int range.
  const std::int64_t reach =
      4 * ((std::int64_t{bounds.right} - bounds.left) + (std::int64_t{bounds.top} - bounds.bottom));
  TurnFrame frame{SPoint(SaturateCoordinate(centre.x - reach), centre.y), SPoint()};
  SPoint turned = centre;
  turned.RotateAbout(angle, frame.pivot);
  // d = c - c', so that the turn about P + d keeps the centre where it was.
  frame.shift = SPoint(SaturateCoordinate(std::int64_t{centre.x} - turned.x),
                       SaturateCoordinate(std::int64_t{centre.y} - turned.y));
  return frame;
}

SPoint Plus(const SPoint& a, const SPoint& b)
{
  return SPoint(SaturateCoordinate(std::int64_t{a.x} + b.x), SaturateCoordinate(std::int64_t{a.y} + b.y));
}

// The members that implement the interface, each with its shape, in list order.
template <class Interface, class Pair>
std::vector<Pair> MembersAs(const kShapeColl::Members& members)
{
  std::vector<Pair> found;
  // The cast goes across from the shape to the interface, so a member that implements neither
  // interface simply appears in no view. The pairs borrow the member; the list keeps owning it.
  for (const auto& member : members)
    if (auto* part = dynamic_cast<Interface*>(member.get()))
      found.push_back({member.get(), part});
  return found;
}

SPoint EndOf(const olLn& line, bool atStart)
{
  return atStart ? line.Qry_Start() : line.Qry_End();
}

// Where the moved member's centre line meets the lengthened other line, else the nearest point of
// the moved centre line to the end.
SPoint FollowPoint(const olLn& moved, const olLn& lengthened, const SPoint& end)
{
  kSingleIntersectColl crossing;
  if (IntersectSegments(moved, lengthened, crossing, false) != 0)
    return crossing.Qry_Point();
  return moved.Qry_Projection(end);
}
}  // namespace

std::int32_t JoinWidth(const kShape& member)
{
  return member.Qry_Style().Qry_LineProfile();
}

void kJoinColl::Serialize(CArchive& ar)
{
  // One call serves both directions: it writes the byte when storing and consumes it when loading,
  // so that the manager's form starts at the same offset either way.
  SerializeByte(ar, kLeadingByte);
  kShapeManager::Serialize(ar);
}

void kJoinColl::SerializeMemberContents(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(Qry_Count());
  } else {
    // The count is read only to step over it. The loop below follows the current list, which must
    // therefore hold the same members in the same order as when the snapshot was stored.
    DWORD ignored = 0;
    ar >> ignored;
  }
  for (const auto& member : Qry_Members())
    member->SerializeContents(ar);
}

// The source must be another collection, since this list is emptied before the source is read.
// Only elements whose host is a copied line member come along; an element without one is left
// behind, as are the elements of a line member that makes no copy.
void kJoinColl::CopyMembersFrom(const kJoinColl& source)
{
  RemoveAll();
  for (const Line& line : source.Lines()) {
    std::unique_ptr<kShape> lineCopy = line.shape->Clone();
    if (!lineCopy)
      continue;
    // The line member goes in first because its new identifier is known only then. If line member
    // 7 is added as 12, the copies of its elements get host 12 in place of 7.
    const DWORD newId = AddTail(std::move(lineCopy));
    for (const Element& element : source.ElementsOfHost(line.shape->Qry_Id())) {
      std::unique_ptr<kShape> elementCopy = element.shape->Clone();
      if (!elementCopy)
        continue;
      // The host is set before the copy is added, as adding gives its ownership away.
      if (auto* placed = dynamic_cast<IJoinElement*>(elementCopy.get()))
        placed->SetHostId(static_cast<std::int32_t>(newId));
      AddTail(std::move(elementCopy));
    }
  }
}

std::vector<kJoinColl::Line> kJoinColl::Lines() const
{
  return MembersAs<IJoinLine, Line>(Qry_Members());
}

std::vector<kJoinColl::Element> kJoinColl::Elements() const
{
  return MembersAs<IJoinElement, Element>(Qry_Members());
}

void kJoinColl::AppendLineShapes(std::vector<kShape*>& shapes) const
{
  for (const Line& line : Lines())
    shapes.push_back(line.shape);
}

void kJoinColl::AppendElementShapes(std::vector<kShape*>& shapes) const
{
  for (const Element& element : Elements())
    shapes.push_back(element.shape);
}

void kJoinColl::AppendElementsByPosition(DWORD host, std::vector<kShape*>& shapes) const
{
  for (const Element& element : ElementsByPosition(host))
    shapes.push_back(element.shape);
}

std::vector<kJoinColl::Element> kJoinColl::ElementsByPosition(DWORD host) const
{
  std::vector<Element> elements;
  // Host identifiers are set as signed 32-bit numbers and member identifiers are unsigned, hence
  // the cast before comparing.
  for (const Element& element : Elements())
    if (static_cast<DWORD>(element.element->Qry_HostId()) == host)
      elements.push_back(element);
  std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) {
    return a.element->Qry_Position() < b.element->Qry_Position();
  });
  return elements;
}

SRect kJoinColl::LineBounds() const
{
  SRect bounds;
  for (const Line& line : Lines()) {
    const SRect rect = line.line->Qry_FrameBounds();
    if (rect.IsNull())
      continue;
    if (bounds.IsNull())
      bounds = rect;
    else
      bounds.Union(rect);
  }
  return bounds;
}

// Undoes TurnReferenceLines in reverse order: that one shifts and then turns about the shifted
// pivot, this one turns back about the same pivot and then takes the shift off. The frame is
// worked out from the present bounds, so the two match, up to integer rounding, only while the
// bounds are those of the turn.
SPoint kJoinColl::UnrotatedPoint(const SPoint& point, double angle) const
{
  if (angle == 0.0)
    return point;
  const TurnFrame frame = FrameOf(LineBounds(), angle);
  SPoint back = point;
  back.RotateAbout(-angle, Plus(frame.pivot, frame.shift));
  return SPoint(SaturateCoordinate(std::int64_t{back.x} - frame.shift.x),
                SaturateCoordinate(std::int64_t{back.y} - frame.shift.y));
}

void kJoinColl::TurnReferenceLines(const std::vector<Line>& lines, double angle)
{
  // Without a turn the centre line is taken over exactly, with no rounding from a shift and a
  // rotation.
  if (angle == 0.0) {
    for (const Line& line : lines)
      line.line->SetReferenceLine(line.line->Qry_CentreLine());
    return;
  }
  // The frame is fixed before the first reference line changes, so that all lines turn about one
  // and the same pivot.
  const TurnFrame frame = FrameOf(LineBounds(), angle);
  const SPoint pivot = Plus(frame.pivot, frame.shift);
  for (const Line& line : lines) {
    olLn reference = line.line->Qry_CentreLine();
    reference.Exec_Offset(frame.shift.x, frame.shift.y);
    reference.Exec_RotateAround(angle, pivot);
    line.line->SetReferenceLine(reference);
  }
}

// The order matters. Marks are cleared on all lines before any join is looked for, because the
// wall rules read the flags to decide which ends are still open, and the elements come last
// because they take over the finished reference lines.
void kJoinColl::RejoinAll(double angle)
{
  const std::vector<Line> lines = Lines();
  TurnReferenceLines(lines, angle);
  for (const Line& line : lines) {
    line.shape->SetFlag(Kind().flagSet, Kind().startBit | Kind().endBit, false);
    for (WORD property : Kind().joinProperties)
      line.shape->SetProperty(property, "");
  }
  // Corners go first: under the wall rules JoinEnds passes over each end whose bit is already set.
  JoinCorners(lines);
  JoinEnds(lines);
  Exec_SyncElements();
}

// Tests both ends of each line against the other lines in list order. The first line that
// qualifies takes the end, so where two would do, the earlier one in the list is named as host.
void kJoinColl::JoinEnds(const std::vector<Line>& lines)
{
  const JoinKind& kind = Kind();
  for (const Line& w : lines) {
    for (const bool atStart : {true, false}) {
      const DWORD bit = atStart ? kind.startBit : kind.endBit;
      if (kind.wallRules && w.shape->Qry_Flag(kind.flagSet, bit) != 0)
        continue;
      const SPoint end = EndOf(w.line->Qry_CentreLine(), atStart);
      for (const Line& k : lines) {
        if (k.shape == w.shape)
          continue;
        const olLn& other = k.line->Qry_CentreLine();
        const std::int32_t width = JoinWidth(*k.shape);
        // Half the width is an integer shift and the comparison is strict: for a width of 25 the
        // limit is 12, so an end at distance 11 joins and one at distance 12 does not.
        if (!(other.Qry_Distance(end) < (width >> 1)))
          continue;
        // For a line from 0 to 100 with a width of 20, an end lying on it qualifies from 20 to 80;
        // nearer to either end it counts as meeting the line's end and not its side.
        if (!kind.wallRules &&
            (SPoint::Distance(end, other.Qry_Start()) < width || SPoint::Distance(end, other.Qry_End()) < width))
          continue;
        w.shape->SetFlag(kind.flagSet, bit, true);
        if (const WORD property = atStart ? kind.startHostProperty : kind.endHostProperty; property != 0)
          w.shape->SetProperty(property, std::to_string(static_cast<std::int32_t>(k.shape->Qry_Id())));
        break;
      }
    }
  }
}

void kJoinColl::Exec_SyncElements()
{
  // Gathered once ahead of the loop, since an override of GatherElements may do more than list
  // them. Elements whose host is not among the lines stay as they are.
  const std::vector<Element> elements = GatherElements();
  for (const Line& line : Lines())
    for (const Element& element : elements)
      if (static_cast<DWORD>(element.element->Qry_HostId()) == line.shape->Qry_Id())
        FollowHost(element, line);
}

// The moved member must already hold its new centre line, while `before` gives the old one: the
// old line decides which ends were attached, the new one where they go.
void kJoinColl::DragJoin(kShape& moved, const olLn& before)
{
  auto* movedLine = dynamic_cast<IJoinLine*>(&moved);
  if (movedLine == nullptr)
    return;
  const olLn& w = movedLine->Qry_CentreLine();
  const int movedDegrees = RadToDegInt(LineAngle(w.Qry_Start(), w.Qry_End())) % 180;
  // The lengthening grows with the drag: old and new position together spanning 300 by 200 give 4
  // * 500 = 2000.
  SRect reach = w.Qry_BoundingRect();
  reach.Union(before.Qry_BoundingRect());
  // Four times the half perimeter of both positions, in 64 bits.
  const double ext =
      static_cast<double>(4 * ((std::int64_t{reach.right} - reach.left) + (std::int64_t{reach.top} - reach.bottom)));
  const double half = JoinWidth(moved) >> 1;

  for (const Line& v : Lines()) {
    if (v.shape == &moved)
      continue;
    const SPoint s = v.line->Qry_CentreLine().Qry_Start();
    const SPoint e = v.line->Qry_CentreLine().Qry_End();
    // Whole degrees are compared: 90 against 85 differs by 5 and the line stays put, 90 against 79
    // differs by 11 and it may follow.
    if (std::abs(movedDegrees - RadToDegInt(LineAngle(s, e)) % 180) <= kParallelDegrees)
      continue;
    const double length = v.line->Qry_CentreLine().Qry_Length();
    olLn lengthened = v.line->Qry_CentreLine();
    lengthened.Extend(ext);
    SPoint newStart = s;
    SPoint newEnd = e;
    // The start is tested first and only one end follows, so a line with both ends on the old
    // position moves its start alone.
    if (before.Qry_HitTest(s, half)) {
      newStart = FollowPoint(w, lengthened, s);
      // A line that was exactly level or upright stays so. With the start at (0, 100) and the end
      // at (200, 100), a follow point of (40, 103) becomes (40, 100).
      if (s.y == e.y)
        newStart.y = e.y;
      else if (s.x == e.x)
        newStart.x = e.x;
    } else if (before.Qry_HitTest(e, half)) {
      newEnd = FollowPoint(w, lengthened, e);
      if (s.y == e.y)
        newEnd.y = s.y;
      else if (s.x == e.x)
        newEnd.x = s.x;
    } else {
      continue;
    }
    if (newStart == s && newEnd == e)
      continue;
    const olLn followed(newStart, newEnd);
    // Set ahead of the element loop, because the base FollowHost hands this reference line to the
    // elements.
    v.line->SetReferenceLine(followed);
    const double newLength = SPoint::Distance(newStart, newEnd);
    // The positions are divided by the new length, so a line shrunk to a point leaves them
    // untouched.
    if (newLength != length && newLength > 0.0) {
      const bool startMoved = newStart != s;
      for (const Element& element : ElementsOfHost(v.shape->Qry_Id())) {
        FollowHost(element, v);
        // Positions are fractions of the length. Shrinking from 200 to 100 by the start takes 0.75
        // to (150 - 100) / 100 = 0.5, still 50 from the end; shrinking by the end takes 0.25 to 2
        // * 0.25 = 0.5, still 50 from the start.
        const double t = element.element->Qry_Position();
        // A moved start keeps the element's distance from the end, a moved end its distance from
        // the start.
        element.element->SetPosition(startMoved ? (t * length - (length - newLength)) / newLength
                                                : (length / newLength) * t);
      }
    }
    v.line->SetCentreLine(followed);
  }
}

void kJoinColl::SetStyleAll(const kStyle& style)
{
  // Elements whose host is not among the lines keep their style.
  const std::vector<Element> elements = GatherElements();
  for (const Line& line : Lines()) {
    line.shape->SetStyle(style);
    for (const Element& element : elements)
      if (static_cast<DWORD>(element.element->Qry_HostId()) == line.shape->Qry_Id())
        element.shape->SetStyle(line.shape->Qry_Style());
  }
}

void kJoinColl::DrawMembers(SDC& dc, kShape& owner)
{
  for (const Line& line : Lines())
    line.line->Draw_InOwner(dc, owner);
  // A second pass over the list, so that no line member drawn later covers an element.
  for (const Element& element : Elements())
    element.shape->Draw(dc);
}

std::vector<kJoinColl::Element> kJoinColl::GatherElements()
{
  return Elements();
}

std::vector<kJoinColl::Element> kJoinColl::ElementsOfHost(DWORD host) const
{
  return ElementsByPosition(host);
}

// The reference line and not the centre line is passed on, so the elements lie in the turned
// frame.
void kJoinColl::FollowHost(const Element& element, const Line& host)
{
  element.element->SetLine(host.line->Qry_ReferenceLine());
}

// Sets no flags, so JoinEnds finds the bits as RejoinAll cleared them.
void kJoinColl::JoinCorners(const std::vector<Line>&) {}
