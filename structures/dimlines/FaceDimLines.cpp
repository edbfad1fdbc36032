#include "structures/dimlines/FaceDimLines.h"

#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "structures/dimlines/DimLineInputs.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

#include <string>

namespace {
// A place on the face where a piece ends: the point, its distance from the face's start and the id
// text of what cuts the face there.
struct CutPoint {
  SPoint point;
  double distance = 0.0;
  std::string tag;
};

// Inserted before the first point that lies strictly farther along: equal distances keep their
// arrival order.
void InsertCut(std::vector<CutPoint>& cuts, CutPoint cut)
{
  auto place = cuts.begin();
  while (place != cuts.end() && place->distance <= cut.distance)
    ++place;
  cuts.insert(place, std::move(cut));
}

// Whether the point lies within half the thickness of the wall's line.
bool InsideWall(const seWall& wall, const SPoint& point)
{
  return wall.Qry_CentreLine().Qry_Distance(point) - (wall.Qry_Thickness() >> 1) <= 0.0;
}

// Whether the point lies inside a wall other than `self`.
bool InsideOtherWall(const DimLineInputs& inputs, const seWall& self, const SPoint& point)
{
  for (const seWall* wall : inputs.walls)
    if (wall != &self && InsideWall(*wall, point))
      return true;
  return false;
}

// The point a third of the way from a to b; the sums in 64 bits.
SPoint ThirdOf(const SPoint& a, const SPoint& b)
{
  return SPoint(SaturateCoordinate(a.x + (std::int64_t{b.x} - a.x) / 3),
                SaturateCoordinate(a.y + (std::int64_t{b.y} - a.y) / 3));
}

// The cut points where the faces of the other walls cross the face.
void AddCrossings(const seWall& wall, const DimLineInputs& inputs, const olLn& face, std::vector<CutPoint>& cuts)
{
  for (const seWall* other : inputs.walls) {
    if (other == &wall || other->Qry_Id() == wall.Qry_Id())
      continue;
    const WallFaces faces = other->Qry_Faces();
    for (const olLn* crossing : {&faces.left, &faces.right}) {
      kSingleIntersectColl found;
      if (IntersectSegments(face, *crossing, found, false) == 0)
        continue;
      const SPoint point = found.Qry_Point();
      InsertCut(cuts, {point, SPoint::Distance(face.Qry_Start(), point), other->Qry_IdText()});
    }
  }
}

// The cut points at the ends of the wall's openings: a pocket door's opening is only the half on
// its pocket's side.
void AddOpenings(const seWall& wall, const DimLineInputs& inputs, const olLn& face, std::vector<CutPoint>& cuts)
{
  const double length = face.Qry_Length();
  for (const seWallElement* element : inputs.elements) {
    if (element->Qry_HostId() != static_cast<std::int32_t>(wall.Qry_Id()))
      continue;
    // The opening's centre along the face and half its width.
    const double centre = element->Qry_Position() * length;
    const double half = element->Qry_Width() / 2.0;
    double from = centre - half;
    double to = centre + half;
    if (element->Qry_PocketSide() == 1)
      to = centre;
    else if (element->Qry_PocketSide() == 2)
      from = centre;
    for (const double at : {from, to})
      InsertCut(cuts, {face.Qry_PointAtDistance(at), at, element->Qry_IdText()});
  }
}

// Whether the piece from `from` to `to` is left unmeasured, by the rules in their order.
bool SkipPiece(const seWall& wall, const DimLineInputs& inputs, const CutPoint& from, const CutPoint& to, bool first,
               bool last, std::size_t cutCount)
{
  const std::string own = wall.Qry_IdText();
  const double length = SPoint::Distance(from.point, to.point);
  if (length == 0.0)
    return true;
  // Both ends at the same other wall: the piece runs through that wall's thickness.
  if (from.tag == to.tag && from.tag != own) {
    const SPoint middle = MidPoint(from.point, to.point);
    if (InsideOtherWall(inputs, wall, middle) && InsideOtherWall(inputs, wall, ThirdOf(from.point, to.point)))
      return true;
  }
  // The first and the last piece reach into the wall that bounds them.
  if (cutCount > 1 && first) {
    const seWall* bounding = inputs.Qry_WallNamed(to.tag);
    if (bounding != nullptr && InsideWall(*bounding, from.point))
      return true;
  }
  if (cutCount > 1 && last) {
    const seWall* bounding = inputs.Qry_WallNamed(from.tag);
    if (bounding != nullptr && InsideWall(*bounding, to.point))
      return true;
  }
  return length < inputs.thickness;
}
}  // namespace

void AddFaceDimLines(const seWall& wall, const DimLineInputs& inputs, WallSide side, bool withOpenings,
                     std::vector<DimLineDraft>& out)
{
  // 1. The face, lengthened at mitred corners, and the offset to its outer side: N lies left of
  //    the wall, O right of it.
  const WallFaces faces = wall.Qry_ExtendedFaces();
  const olLn face = side == WallSide::kLeft ? faces.left : faces.right;
  const double offset = side == WallSide::kLeft ? inputs.offset : -inputs.offset;
  const SPoint shift = PointDifference(face.Qry_PerpendicularPoint(face.Qry_Start(), offset), face.Qry_Start());

  // 2. The cuts: crossings, openings, and the face's end unless a cut already lies there.
  std::vector<CutPoint> cuts;
  AddCrossings(wall, inputs, face, cuts);
  if (withOpenings)
    AddOpenings(wall, inputs, face, cuts);
  if (cuts.empty() || cuts.back().point != face.Qry_End())
    cuts.push_back({face.Qry_End(), face.Qry_Length(), wall.Qry_IdText()});

  // 3. The pieces between consecutive cuts, from the face's start.
  CutPoint previous{face.Qry_Start(), 0.0, wall.Qry_IdText()};
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    const CutPoint& current = cuts[i];
    if (!SkipPiece(wall, inputs, previous, current, i == 0, i + 1 == cuts.size(), cuts.size())) {
      DimLineDraft line;
      line.start = previous.point;
      line.end = current.point;
      line.start.Offset(shift);
      line.end.Offset(shift);
      line.wallId = wall.Qry_IdText();
      SetTagsAndKey(line, previous.tag, current.tag, *inputs.scale);
      // 4. The left side away from the wall: reversed when the point `offset` to its left lies
      //    nearer the wall's line than its middle does.
      const olLn piece(line.start, line.end);
      const SPoint middle = piece.Qry_MidPoint();
      const SPoint left = piece.Qry_PerpendicularPoint(middle, inputs.offset);
      if (wall.Qry_CentreLine().Qry_Distance(middle) > wall.Qry_CentreLine().Qry_Distance(left))
        line.Exec_Reverse();
      out.push_back(std::move(line));
    }
    previous = current;
  }
}
