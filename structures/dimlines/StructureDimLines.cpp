/*
 * Gathers face and clearance lines in the structure's local frame, turns them into the world and,
 * for a whole structure, sorts them by how often their key occurs. The element variant measures a
 * single face, with openings, and leaves the lines unmarked. The remaining functions work on a
 * finished list: they pick a wall's lines by id text and choose the one that gives its length.
 * That choice depends on list order, so reordering the lines can change the length shown.
 */
#include "structures/dimlines/StructureDimLines.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/kDgmScale.h"
#include "structures/dimlines/ClearanceDimLines.h"
#include "structures/dimlines/DimLineInputs.h"
#include "structures/dimlines/FaceDimLines.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

#include <map>

namespace {
// Each line turned by the structure's angle about the centre of the walls' bounds.
void TurnIntoWorld(const scStructure& structure, std::vector<DimLineDraft>& lines)
{
  const double angle = structure.Qry_Angle();
  if (angle == 0.0)
    return;
  // The walls' bounds give one pivot for all lines, which keeps their positions relative to each
  // other.
  const SPoint centre = structure.Qry_Members().Qry_WallBounds().Qry_Center();
  for (DimLineDraft& line : lines) {
    line.start.RotateAbout(angle, centre);
    line.end.RotateAbout(angle, centre);
  }
}

// With three lines or more: a key seen once marks its line unique, and the unique lines move to the
// front, both groups in their order.
void MarkUnique(std::vector<DimLineDraft>& lines)
{
  // Returning here leaves every flag at its default, false.
  if (lines.size() < 3)
    return;
  std::map<std::string, int> sightings;
  for (const DimLineDraft& line : lines)
    ++sightings[line.key];
  std::vector<DimLineDraft> unique;
  std::vector<DimLineDraft> repeated;
  for (DimLineDraft& line : lines) {
    // The key must be read before the line is moved away below. An empty key counts as unique
    // however often it occurs. Keys A, B, A give the order B, A, A, with only B marked.
    line.unique = line.key.empty() || sightings[line.key] == 1;
    (line.unique ? unique : repeated).push_back(std::move(line));
  }
  unique.insert(unique.end(), std::make_move_iterator(repeated.begin()), std::make_move_iterator(repeated.end()));
  lines = std::move(unique);
}
}  // namespace

std::vector<DimLineDraft> BuildStructureDimLines(const scStructure& structure, double offset, const kDgmScale& scale)
{
  const DimLineInputs inputs = MakeDimLineInputs(structure, offset, scale);
  std::vector<DimLineDraft> lines;
  for (const seWall* wall : inputs.walls) {
    AddFaceDimLines(*wall, inputs, WallSide::kLeft, false, lines);
    AddFaceDimLines(*wall, inputs, WallSide::kRight, false, lines);
    // A joined end gets no clearance lines; each end is tested on its own.
    if ((wall->Qry_WallFlags() & seWall::kStartJoined) == 0)
      AddClearanceDimLines(*wall, inputs, true, lines);
    if ((wall->Qry_WallFlags() & seWall::kEndJoined) == 0)
      AddClearanceDimLines(*wall, inputs, false, lines);
  }
  // The face lines' keys were formed before this turn, so rotated coordinates do not affect which
  // of them match.
  TurnIntoWorld(structure, lines);
  MarkUnique(lines);
  return lines;
}

std::vector<DimLineDraft> BuildElementDimLines(const scStructure& structure, const seWallElement& element,
                                               double offset, const kDgmScale& scale)
{
  const DimLineInputs inputs = MakeDimLineInputs(structure, offset, scale);
  const seWall* wall = nullptr;
  for (const seWall* candidate : inputs.walls)
    if (static_cast<std::int32_t>(candidate->Qry_Id()) == element.Qry_HostId())
      wall = candidate;
  std::vector<DimLineDraft> lines;
  // Without its host wall the element has no face to measure.
  if (wall == nullptr)
    return lines;
  // The face toward the walls' centre: the probe `offset` to the left of the wall's middle against
  // the one to its right.
  const olLn& line = wall->Qry_CentreLine();
  const SPoint middle = line.Qry_MidPoint();
  const SPoint centre = structure.Qry_Members().Qry_WallBounds().Qry_Center();
  const double leftDistance = SPoint::Distance(line.Qry_PerpendicularPoint(middle, offset), centre);
  const double rightDistance = SPoint::Distance(line.Qry_PerpendicularPoint(middle, -offset), centre);
  // For a wall from (0, 0) to (1000, 0), walls' centre (500, 300) and offset 12, the probes lie
  // 288 and 312 away, so the left face is taken. A tie goes to the right face.
  const WallSide side = rightDistance > leftDistance ? WallSide::kLeft : WallSide::kRight;
  AddFaceDimLines(*wall, inputs, side, true, lines);
  TurnIntoWorld(structure, lines);
  return lines;
}

std::vector<DimLineDraft> LinesOfWall(const std::vector<DimLineDraft>& lines, const seWall& wall, bool touching,
                                      bool own)
{
  const std::string id = wall.Qry_IdText();
  std::vector<DimLineDraft> found;
  // Own lines are excluded here, so with both flags set no line is added twice; the touching lines
  // then precede the own ones.
  if (touching)
    for (const DimLineDraft& line : lines)
      if (line.wallId != id && (line.tag1 == id || line.tag2 == id))
        found.push_back(line);
  if (own)
    for (const DimLineDraft& line : lines)
      if (line.wallId == id)
        found.push_back(line);
  return found;
}

const DimLineDraft* WallLengthLine(const std::vector<DimLineDraft>& lines, const seWall& wall)
{
  const std::string id = wall.Qry_IdText();
  const DimLineDraft* first = nullptr;
  // The result points into the caller's list and is valid only as long as that list is unchanged.
  for (const DimLineDraft& line : lines) {
    if (line.wallId != id)
      continue;
    if (first == nullptr) {
      first = &line;
      continue;
    }
    // The second own line settles the choice and later ones are never looked at. With 980 first
    // and 1020 second on the wall's right, the turn is left and 980 is chosen.
    return IsLeftTurn(wall.Qry_RefStart(), MidPoint(line.start, line.end), wall.Qry_RefEnd()) ? first : &line;
  }
  return first;
}

std::string WallLengthText(const std::vector<DimLineDraft>& lines, const seWall& wall, const kDgmScale& scale)
{
  const DimLineDraft* chosen = WallLengthLine(lines, wall);
  return chosen != nullptr ? scale.FormatLength(RoundToInt(chosen->Qry_Length())) : std::string();
}
