/*
 * Turns a structure member, or a ruled segment, into the text record a drag carries. A member is
 * told apart by its runtime type: a wall gives its direction, an opening gives a keyword chosen
 * from its kind and its width in the scale's length format. Both angle paths fold the direction
 * into a half turn and finish in the same degree rounding, so a line drawn from either end gives
 * the same text.
 */
#include "structures/editing/MemberPayload.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/kDgmScale.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

#include <cmath>
#include <numbers>

namespace {
using Kind = seWallElement::OpeningKind;
constexpr double kHalfDegree = std::numbers::pi / 360.0;

// The keyword and cursor name of each opening; a door of kind 0 is dropped as a doorway.
bool OpeningKeywords(const seWallElement& element, std::string& keyword, std::string& name)
{
  // Door kind 0 replaces the keyword of all four door types and the plain door, but the cursor
  // name still follows the opening kind; windows ignore it.
  const bool doorway = element.Qry_DoorKind() == 0;
  switch (element.Qry_OpeningKind()) {
  case Kind::kFrenchDoor:
    keyword = doorway ? "DOORWAYADD" : "DOORFRENCHADD";
    name = "ADDFRENCHDOOR";
    return true;
  case Kind::kGarageDoor:
    keyword = doorway ? "DOORWAYADD" : "DOORGARAGEADD";
    name = "ADDGARAGEDOOR";
    return true;
  case Kind::kSlidingDoor:
    keyword = doorway ? "DOORWAYADD" : "DOORSLIDINGADD";
    name = "ADDSLIDINGDOOR";
    return true;
  case Kind::kPocketDoor:
    keyword = doorway ? "DOORWAYADD" : (element.Qry_PocketSide() == 2 ? "DOORPOCKETRIGHTADD" : "DOORPOCKETLEFTADD");
    name = "ADDPOCKETDOOR";
    return true;
  case Kind::kDoor:
    keyword = doorway ? "DOORWAYADD" : "DOORSTDADD";
    name = "ADDDOOR";
    return true;
  case Kind::kWindow:
    keyword = "ADDWINDOW";
    name = "ADDWINDOW";
    return true;
  case Kind::kPlain:
    break;
  }
  // Here both output strings are left as they were.
  return false;
}
}  // namespace

std::string WallPayloadAngle(double direction)
{
  // 2 pi less the direction, to the nearest half degree, kept within a half turn.
  double angle = 2.0 * std::numbers::pi - direction;
  angle = std::round(angle / kHalfDegree) * kHalfDegree;
  // Directions of 300 and 120 degrees become 60 and 240, and both end as 60. A result of exactly
  // pi may stay, since PayloadDegrees turns 180 into 0.
  if (angle > std::numbers::pi)
    angle -= std::numbers::pi;
  return PayloadDegrees(angle);
}

std::string PayloadDegrees(double angle)
{
  int degrees = RadToDegInt(angle);
  // So 1 and 179 both become 0, while 2 and 88 pass unchanged.
  if (degrees < 2 || degrees > 178)
    degrees = 0;
  else if (degrees >= 89 && degrees <= 91)
    degrees = 90;
  return std::to_string(degrees);
}

DragRecord LineDragPayload(const std::string& keyword, const SPoint& start, const SPoint& end)
{
  // 2 pi less the clockwise angle: the counter-clockwise direction, kept below a half turn.
  double angle = NormalizeAngle(kFullTurnExact - LineAngle(start, end), kHalfDegree);
  if (angle > std::numbers::pi)
    angle -= std::numbers::pi;
  DragRecord record;
  record.keyword = keyword;
  record.value1 = PayloadDegrees(angle);
  record.cursorName = keyword;
  return record;
}

std::optional<DragRecord> MemberPayload(const kShape& member, const kDgmScale& scale)
{
  DragRecord record;
  if (const auto* wall = dynamic_cast<const seWall*>(&member)) {
    record.keyword = "ADDWALL";
    record.value1 = WallPayloadAngle(ReverseLineAngle(wall->Qry_RefStart(), wall->Qry_RefEnd()));
    record.cursorName = "ADDWALL";
    return record;
  }
  const auto* element = dynamic_cast<const seWallElement*>(&member);
  // The null test must come first, because OpeningKeywords dereferences the element; it fills the
  // record's keyword and cursor name directly.
  if (element == nullptr || !OpeningKeywords(*element, record.keyword, record.cursorName))
    return std::nullopt;
  record.value1 = scale.FormatLength(RoundToInt(element->Qry_Width()));
  return record;
}
