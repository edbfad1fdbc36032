#pragma once
// A street's cross-section: the owning, ordered list of its components from the positive to the
// negative side of the axis (stripes, regions and their kinds, at most one name label, intersection
// components), with the selection inside the street. It answers queries by kind and position and
// reshapes the cross-section: lanes, bike lanes and shoulders come with their stripes, a divider is
// set, replaced or removed, regions and lanes go keeping the edge stripes. None of the changes lays
// the street out, records undo or redraws: the street does that afterwards.

#include "shapes/collections/kShapeManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class kDgmScale;
class kSCDiv;
class kSCLane;
class kSCName;
class kSCRgn;
class kSCStrp;
class kStComp;

class kStCompColl : public kShapeManager {
public:
  static constexpr BYTE kSchema = 1;
  // Which side of the insertion stripe a new lane goes: in front of it in list order, or behind it.
  enum class Side { Before, After };

  kStCompColl() = default;
  // Copies of the members with their identifiers (a member that gives no copy is left out), no
  // selection.
  kStCompColl(const kStCompColl& source) = default;
  kStCompColl& operator=(const kStCompColl& source) = default;

  // Schema byte 1, then the shape manager's form; a load leaves selection and focus empty, leaves out
  // members that are no components and gives a member whose identifier repeats (or is 0) a new one.
  void Serialize(CArchive& ar) override;
  // The union of the members' bounds, leaving out intersection components and all-zero bounds; all
  // zero when nothing is left.
  SRect Qry_Bounds() const override;
  // The same over the members' invalidation rectangles.
  SRect Qry_DeviceBounds(SDC& dc, int flag) const override;

  // --- Queries ---
  // The member with the identifier when it is a component; null otherwise.
  kStComp* Qry_ComponentById(DWORD id) const;
  // The first name label in list order; null without one.
  kSCName* Qry_NameComponent() const;
  // Lanes, bike lanes included.
  int Qry_LaneCount() const;
  // The sum of the components' widths (only regions have one), saturated to 32 bits.
  std::int32_t Qry_TotalWidth() const;
  std::vector<kSCStrp*> Qry_Stripes() const;
  // With two stripes or more: the first and the last, the others between them, and true. With fewer:
  // both ends null and `others` holding the single stripe, if any.
  bool Qry_InnerStripes(kSCStrp*& first, kSCStrp*& last, std::vector<kSCStrp*>& others) const;
  // The first and last stripe; with one stripe, `first` is it and `last` null. True when both exist.
  bool Qry_EdgeStripes(kSCStrp*& first, kSCStrp*& last) const;
  // The stripe (region) with the smallest distance to the point, the first on a tie; null and the
  // largest double when there is none.
  kSCStrp* Qry_NearestStripe(const SPoint& point, double& distance) const;
  kSCRgn* Qry_NearestRegion(const SPoint& point, double& distance) const;
  std::vector<kStComp*> Qry_Intersections() const;
  // Regions of every kind.
  std::vector<kSCRgn*> Qry_Regions() const;
  // Lanes, bike lanes included.
  std::vector<kSCLane*> Qry_Lanes() const;
  // The first divider; null without one.
  kSCDiv* Qry_Divider() const;
  // The stripes directly before and after the member; true when both exist. For a member not in the
  // list, `before` is the last member when that is a stripe and `after` is null.
  bool Qry_StripesAround(const kShape* member, kSCStrp*& before, kSCStrp*& after) const;
  // The same with regions; true when either exists.
  bool Qry_RegionsAround(const kShape* member, kSCRgn*& before, kSCRgn*& after) const;
  // With both edge stripes: the last when its line lies strictly nearer the point, else the first;
  // null without both.
  kSCStrp* Qry_NearerEdgeStripe(const SPoint& point) const;
  // The divider; else the stripe after the middle travel lane (the earlier of two middles) when that
  // lane has stripes on both sides; else null.
  kStComp* Qry_CentreElement() const;
  // The nearest stripe beside a lane or a divider, and the side facing the lane and away from the
  // divider; null when no stripe qualifies.
  kSCStrp* Qry_InsertionStripe(const SPoint& point, Side& side) const;
  // The direction of travel a vehicle placed at the point takes from the divider or lane it lies on,
  // in radians, following [StreetDefaults] AutoVehicleRotation (read at every call; 0 switches it
  // off). False when no rotation applies.
  bool Qry_VehicleRotation(const SPoint& point, double& angle) const;

  // --- Changes ---
  // Deletes the current name label and appends the given one, if any.
  void SetNameComponent(std::unique_ptr<kSCName> label);
  // A travel lane of the width with a new stripe beside the insertion stripe found at the point (the
  // lane change's reference point without one); the new stripe's pattern follows its neighbours.
  void Exec_AddLaneAt(std::int32_t width, const kDgmScale& scale, const std::optional<SPoint>& point);
  // A bike lane of the width beside the insertion stripe at the point; both its stripes solid.
  void Exec_AddBikeLaneAt(std::int32_t width, const SPoint& point);
  // A shoulder of the width inside the edge stripe nearer the point, unless that edge has one.
  void Exec_AddShoulderAt(std::int32_t width, const SPoint& point);
  // A divider of the kind (1 raised or depressed, 2 two-way left-turn lane, 3 painted; others as 1)
  // at the centre of the cross-section, replacing a divider there; its stripes take the kind's
  // patterns.
  void Exec_SetDivider(int kind, const kDgmScale& scale);
  void Exec_RemoveDivider();
  // Removes the region nearest the point with one of its stripes, keeping edge stripes and the
  // stripes beside a divider; answers the undo label. The last lane is never removed (empty label).
  std::string Exec_RemoveRegionAt(const SPoint& point);
  // Removes one lane from the middle of the street (beside the divider, from the side with more
  // lanes); nothing with one lane or none.
  void Exec_RemoveLane();

private:
  // After a load: members that are no components are left out and repeated identifiers renewed.
  void SettleLoadedMembers();
  // The position of the member in the list; -1 when it is not there.
  std::ptrdiff_t IndexOf(const kShape* member) const;
  kShape* MemberAt(std::ptrdiff_t index) const;
  // Detaches and deletes that very member, also when another carries its identifier.
  void Remove(const kShape& member);
  // The centre of the bounds with truncating halves.
  SPoint Qry_BoundsCentre() const;
  // The midpoint of the edge stripes' start points; none without both.
  std::optional<SPoint> Qry_EdgeStartsMidpoint() const;
  // Where a lane is added without a point: beside the divider on the side with fewer lanes (before
  // it on a tie), else the middle of the street's start.
  SPoint Qry_AddLaneReference() const;
  // The lanes before and after the divider in list order.
  void CountLanesAround(const kSCDiv& divider, int& before, int& after) const;
  // Inserts the stripe, then the region, on the side of S: stripe, region, S or S, region, stripe.
  void InsertBeside(const kSCStrp& anchor, Side side, std::unique_ptr<kSCStrp> stripe, std::unique_ptr<kSCRgn> region);
};
