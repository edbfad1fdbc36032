/*
 * Joins walls at their corners and keeps doors and windows in step with the walls that carry them.
 * JoinCorners goes through the pairs of walls, flags the ends that meet and passes a corner of
 * just two walls to Exec_JoinCorner, which writes the extensions of the outer faces as wall
 * properties. Wall elements are picked out of the base collection's elements by their IWallElement
 * interface, and FollowHost hands them the colour and reference line of their wall. The flag bits
 * and extension properties are also given to the base class through kWallJoin.
 */
#include "shapes/collections/scShapeColl.h"

#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/tables/PropertyTables.h"
#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "shapes/collections/WallFaces.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/seams/IWallElement.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <string>

namespace {
// The names of these two keys are stems: SetExtension appends N or O to them and looks up the
// property of that one face.
constexpr WORD kExtStart = 33;
constexpr WORD kExtStop = 36;
// Walls that turn by this much or less at a corner continue each other and get no extension.
constexpr double kLeastMitreAngle = 0.7853981633974483;

// The flag set and bits must be the ones JoinCorners sets, and the closing list the four extension
// properties that SetExtension writes.
const JoinKind kWallJoin{scShapeColl::kFlagSet, scShapeColl::kStartJoined, scShapeColl::kEndJoined, true, 0, 0,
                         {34, 35, 37, 38}};

bool Crosses(const olLn& a, const olLn& b)
{
  kSingleIntersectColl crossing;
  return IntersectSegments(a, b, crossing, false) != 0;
}

// One wall's side of a corner.
struct CornerSide {
  olLn inner;
  olLn outer;
  char letter;  // N when the outer face is the left face, O when it is the right one
};

// The face whose midpoint is strictly nearer the corner's middle is inner; a tie makes the right
// face inner.
CornerSide SideOf(const olLn& centre, std::int32_t width, const SPoint& middle)
{
  const WallFaces faces = Qry_WallFaces(centre, width);
  // Squared distances are enough for a comparison. With the left midpoint 3 from the middle and
  // the right one 5, 9 < 25 makes the left face inner, so the right one is outer and the letter is
  // O.
  if (SPoint::DistanceSquared(faces.left.Qry_MidPoint(), middle) <
      SPoint::DistanceSquared(faces.right.Qry_MidPoint(), middle))
    return {faces.left, faces.right, 'O'};
  return {faces.right, faces.left, 'N'};
}

double FaceLength(const olLn& face)
{
  return SPoint::Distance(face.Qry_Start(), face.Qry_End());
}

// Sets the wall's extension property of that end and face to the distance from the face's end to X.
void SetExtension(kShape& wall, bool atStart, char letter, const SPoint& faceEnd, const SPoint& crossing)
{
  std::uint16_t number = 0;
  // A name that has no property number leaves the wall unchanged.
  if (GetPropertyKeyId(PropertyKeyName(atStart ? kExtStart : kExtStop) + letter, number) == 0)
    return;
  wall.SetProperty(number, FormatFixed(SPoint::Distance(faceEnd, crossing), 3));
}
}  // namespace

scShapeColl::scShapeColl() : kJoinColl(kWallJoin) {}

void scShapeColl::Qry_Walls(std::vector<kShape*>& walls) const
{
  AppendLineShapes(walls);
}

void scShapeColl::Qry_WallElements(std::vector<kShape*>& elements)
{
  // Goes through GatherElements and so changes the elements' rotation centre as a side effect;
  // Qry_ElementsOfWall uses ElementsOfHost, which leaves it alone.
  for (const Element& element : GatherElements())
    elements.push_back(element.shape);
}

void scShapeColl::Qry_ElementsOfWall(DWORD id, std::vector<kShape*>& elements) const
{
  for (const Element& element : ElementsOfHost(id))
    elements.push_back(element.shape);
}

std::vector<kJoinColl::Element> scShapeColl::GatherElements()
{
  // Taken once ahead of the loop, so that all wall elements turn about the same point.
  const SPoint centre = Qry_WallBounds().Qry_Center();
  std::vector<Element> elements;
  for (const Element& element : Elements())
    if (auto* wallElement = dynamic_cast<IWallElement*>(element.element)) {
      wallElement->SetRotationCentre(centre);
      elements.push_back(element);
    }
  return elements;
}

std::vector<kJoinColl::Element> scShapeColl::ElementsOfHost(DWORD host) const
{
  std::vector<Element> elements;
  for (const Element& element : Elements())
    if (dynamic_cast<IWallElement*>(element.element) != nullptr &&
        static_cast<DWORD>(element.element->Qry_HostId()) == host)
      elements.push_back(element);
  return elements;
}

void scShapeColl::FollowHost(const Element& element, const Line& host)
{
  auto* wallElement = dynamic_cast<IWallElement*>(element.element);
  if (wallElement == nullptr)
    return;
  viColor colour;
  // A wall style without a line colour leaves the element's own colour standing; the reference
  // line is passed on in either case.
  if (host.shape->Qry_Style().Qry_LineColor(colour))
    wallElement->SetColor(colour);
  wallElement->SetLine(host.line->Qry_ReferenceLine());
}

void scShapeColl::JoinCorners(const std::vector<Line>& lines)
{
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const olLn& a = lines[i].line->Qry_CentreLine();
      const olLn& b = lines[j].line->Qry_CentreLine();
      // The wider wall decides how far apart two ends may lie and still meet: with widths of 100
      // and 200 the reach is 200.
      const double reach = std::max(JoinWidth(*lines[i].shape), JoinWidth(*lines[j].shape));
      // Start-start, start-end, end-start, end-end: the first pair of ends that meet.
      bool aAtStart = true;
      bool bAtStart = true;
      if (a.Qry_Start().IsWithin(b.Qry_Start(), reach)) {
      } else if (a.Qry_Start().IsWithin(b.Qry_End(), reach)) {
        bAtStart = false;
      } else if (a.Qry_End().IsWithin(b.Qry_Start(), reach)) {
        aAtStart = false;
      } else if (a.Qry_End().IsWithin(b.Qry_End(), reach)) {
        aAtStart = false;
        bAtStart = false;
      } else {
        continue;
      }
      // The flags are raised for each meeting pair, whether or not a mitre follows. They are only
      // set here, not cleared.
      lines[i].shape->SetFlag(kFlagSet, aAtStart ? kStartJoined : kEndJoined, true);
      lines[j].shape->SetFlag(kFlagSet, bAtStart ? kStartJoined : kEndJoined, true);
      // A third wall at the joint makes it a meeting of several walls, which no mitre serves.
      const SPoint joint = aAtStart ? a.Qry_Start() : a.Qry_End();
      // The joint is the end of wall a, and the reach is that of this pair, not of the third wall.
      const bool third = std::any_of(lines.begin(), lines.end(), [&](const Line& k) {
        return k.shape != lines[i].shape && k.shape != lines[j].shape &&
               (k.line->Qry_CentreLine().Qry_Start().IsWithin(joint, reach) ||
                k.line->Qry_CentreLine().Qry_End().IsWithin(joint, reach));
      });
      if (!third)
        Exec_JoinCorner(*lines[i].shape, aAtStart, *lines[j].shape, bAtStart);
    }
  }
}

void scShapeColl::Exec_JoinCorner(kShape& a, bool aAtStart, kShape& b, bool bAtStart)
{
  const auto* aLine = dynamic_cast<const IJoinLine*>(&a);
  const auto* bLine = dynamic_cast<const IJoinLine*>(&b);
  if (aLine == nullptr || bLine == nullptr)
    return;
  const olLn& aCentre = aLine->Qry_CentreLine();
  const olLn& bCentre = bLine->Qry_CentreLine();
  // The point halfway between the walls' midpoints lies on the inside of the corner, which is what
  // lets SideOf tell inner from outer. For walls from (0, 0) to (1000, 0) and from (0, 0) to (0,
  // 1000) it is (250, 250).
  const SPoint middle = MidPoint(aCentre.Qry_MidPoint(), bCentre.Qry_MidPoint());
  const CornerSide aSide = SideOf(aCentre, JoinWidth(a), middle);
  const CornerSide bSide = SideOf(bCentre, JoinWidth(b), middle);
  // In a plain corner the inner faces cross each other and neither reaches the other wall's outer
  // face. In other positions no extension is written.
  if (!Crosses(aSide.inner, bSide.inner) || Crosses(aSide.inner, bSide.outer) || Crosses(aSide.outer, bSide.inner))
    return;

  // The outer faces usually stop short of each other, so copies are lengthened by twice their
  // summed lengths: two faces of 1000 give 4000. Faces that do not cross even then, such as
  // parallel ones, get no mitre.
  const double lengthening = 2.0 * (FaceLength(aSide.outer) + FaceLength(bSide.outer));
  olLn aLonger = aSide.outer;
  olLn bLonger = bSide.outer;
  aLonger.Extend(lengthening);
  bLonger.Extend(lengthening);
  kSingleIntersectColl crossing;
  if (IntersectSegments(aLonger, bLonger, crossing, false) == 0)
    return;
  const SPoint x = crossing.Qry_Point();
  // The ends come from the faces as they were before lengthening, since the extension is measured
  // from there. With outer faces at y = -50 and x = -50 that end at (0, -50) and (-50, 0), X is
  // (-50, -50) and both extensions are 50.
  const SPoint aEnd = aAtStart ? aSide.outer.Qry_Start() : aSide.outer.Qry_End();
  const SPoint bEnd = bAtStart ? bSide.outer.Qry_Start() : bSide.outer.Qry_End();
  // Written as a negated comparison so that an angle that is not a number also ends the join.
  if (!(AngleBetween(x, aEnd, bEnd) > kLeastMitreAngle))
    return;
  SetExtension(a, aAtStart, aSide.letter, aEnd, x);
  SetExtension(b, bAtStart, bSide.letter, bEnd, x);
}
