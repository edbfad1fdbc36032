// The direction a vehicle placed on a street takes from the lane or divider under it.

#include "core/base/MathUtil.h"
#include "core/settings/ProfileAccess.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCLane.h"
#include "streets/street/kStCompColl.h"

namespace {
// Half a degree: angles this close to 0 or to the full turn become 0.
constexpr double kSnap = 0.0087266465;

// The direction of the region's centre line at the point's projection onto it.
double DirectionAt(const kSCRgn& region, const SPoint& point, SPoint& projection)
{
  const olWrap& line = region.Qry_Figure();
  projection = line.Qry_Projection(point);
  double angle = 0.0;
  line.Qry_PointAndAngleAtDistance(line.Qry_DistanceFromStart(projection), 0.0, &angle);
  return angle;
}

// The list position of the member; the size of the list when it is not there.
std::size_t PositionOf(const kShapeColl::Members& members, const kShape* member)
{
  std::size_t index = 0;
  while (index < members.size() && members[index].get() != member)
    ++index;
  return index;
}
}  // namespace

bool kStCompColl::Qry_VehicleRotation(const SPoint& point, double& angle) const
{
  const int setting = IniReadInt("StreetDefaults", "AutoVehicleRotation", 2);
  if (setting == 0)
    return false;
  // The two traffic sides: 1 turns every direction half a turn from the other setting.
  const double k = setting == 1 ? 2.0 : 1.0;

  const kSCDiv* divider = Qry_Divider();
  if (divider != nullptr && divider->Qry_IsNear(point, 0.0)) {
    SPoint projection;
    const double a = DirectionAt(*divider, point, projection);
    // d: how far the point lies from the centre line; the side it lies on picks the direction.
    const double d = SPoint::Distance(point, projection);
    const SPoint left = divider->Qry_Figure().Qry_PerpendicularPoint(projection, d);
    const SPoint right = divider->Qry_Figure().Qry_PerpendicularPoint(projection, -d);
    const bool onLeft = SPoint::Distance(point, left) < SPoint::Distance(point, right);
    angle = NormalizeAngle((onLeft ? k : k - 1.0) * kPi + a, kSnap);
    return true;
  }

  const std::vector<kSCLane*> lanes = Qry_Lanes();
  const kSCLane* hit = nullptr;
  for (const kSCLane* lane : lanes)
    if (lane->Qry_IsNear(point, 0.0)) {
      hit = lane;
      break;
    }
  if (hit == nullptr)
    return false;
  SPoint projection;
  const double a = DirectionAt(*hit, point, projection);
  // Forward along the lane's line (half a turn further for k = 2), and its reverse.
  const double forward = NormalizeAngle(k * kPi + a, kSnap);
  const double reverse = NormalizeAngle(forward + kPi, kSnap);

  const Members& members = Qry_Members();
  const std::size_t hitAt = PositionOf(members, hit);
  if (divider != nullptr) {
    // Lanes before the divider run forward, those after it in reverse.
    angle = hitAt < PositionOf(members, divider) ? forward : reverse;
    return true;
  }
  // Without a divider the middle lane (the earlier of two) runs forward with those before it.
  const kSCLane* middle = lanes[(lanes.size() - 1) / 2];
  angle = hitAt <= PositionOf(members, middle) ? forward : reverse;
  return true;
}
