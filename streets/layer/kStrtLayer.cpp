/*
 * Does the street layer's work on its shape collection: hit tests, insertion by surface, storing
 * and the recalculation of intersections. Streets and curb returns have no lists of their own;
 * they are filtered out of the collection by type, in collection order, which is also the stacking
 * order from the bottom up. RecalcIntersections hands the surface groups to a function held in one
 * slot for all layers, then purges orphaned curb returns before the rest refresh from their
 * streets. Loading relinks the curb returns, and Clone relies on that same load.
 */
#include "streets/layer/kStrtLayer.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "core/base/SerializeByte.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/kDgmScale.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/kStrt.h"

#include <cstdlib>
#include <utility>

namespace {
ServiceSlot<kStrtLayer::GroupRecalc> gStreetGroupRecalc;
}  // namespace

kStrtLayer::GroupRecalc SetStreetGroupRecalc(kStrtLayer::GroupRecalc services)
{
  return gStreetGroupRecalc.Exchange(std::move(services));
}

kStrtLayer::GroupRecalc GetStreetGroupRecalc()
{
  return gStreetGroupRecalc.Get();
}

IMPLEMENT_SERIAL(kStrtLayer, kLayer, SerialSchemaOf("kStrtLayer"))

namespace {
constexpr const char* kStreetSection = "StreetDefaults";
constexpr int kSetbackFallback = 50;
constexpr int kProfileFallback = 5;
}  // namespace

kStrtLayer::kStrtLayer(const std::string& name, const kDgmScale& scale) : kLayer(name)
{
  Qry_Style().SetProfile(
      static_cast<WORD>(scale.GetLengthSetting(kStreetSection, "LayerLineWidth", ".1 in", kProfileFallback)));
}

// The painter's copy constructor is deleted, so a defaulted one here would be deleted too; naming
// only the base leaves m_painter default-constructed, that is, off.
kStrtLayer::kStrtLayer(const kStrtLayer& other) : kLayer(other) {}

// The pointers are borrowed from the collection, which owns the shapes; they must not be used once
// a street has been removed and destroyed.
std::vector<kStrt*> kStrtLayer::Qry_Streets() const
{
  std::vector<kStrt*> streets;
  for (const auto& member : Qry_Shapes().Qry_Members())
    if (auto* street = dynamic_cast<kStrt*>(member.get()))
      streets.push_back(street);
  return streets;
}

std::vector<kCrbRet*> kStrtLayer::Qry_CurbReturns() const
{
  std::vector<kCrbRet*> corners;
  for (const auto& member : Qry_Shapes().Qry_Members())
    if (auto* corner = dynamic_cast<kCrbRet*>(member.get()))
      corners.push_back(corner);
  return corners;
}

// With no function installed the groups are left as they are, but the purge and the style refresh
// still run.
void kStrtLayer::RecalcIntersections(const kDgmScale& scale, const StreetOptions& options)
{
  // Step 1: the groups by the stored property, read as atoi does; anything else is paved.
  std::vector<kStrt*> paved;
  std::vector<kStrt*> gravel;
  std::vector<kStrt*> dirt;
  for (kStrt* street : Qry_Streets()) {
    // An empty or non-numeric property reads as 0 and lands in paved, while "20 x" reads as 20 and
    // lands in gravel.
    const int surface = std::atoi(street->Qry_Property(kStrt::kPropSurface).c_str());
    (surface == kStrt::kGravel ? gravel : surface == kStrt::kDirt ? dirt : paved).push_back(street);
  }
  // Step 2: the setbacks of new curb returns.
  const int curb = scale.GetLengthSetting(kStreetSection, "CurbReturnSetback", "5 ft", kSetbackFallback);
  const int unpaved = scale.GetLengthSetting(kStreetSection, "UnpavedReturnSetback", "2.5 ft", kSetbackFallback);
  // Step 3: paved, gravel, dirt; streets of different groups never meet.
  if (const GroupRecalc recalc = gStreetGroupRecalc.Get()) {
    // Empty groups are passed on too, so the installed function has to accept a group without
    // streets.
    recalc(*this, paved, curb, scale, options);
    recalc(*this, gravel, unpaved, scale, options);
    recalc(*this, dirt, unpaved, scale, options);
  }
  // Steps 4 and 5: the orphans go, the rest follow their streets' style.
  PurgeCurbReturns();
  Exec_RecalcAfterEdit();
}

void kStrtLayer::PurgeCurbReturns()
{
  // The loop runs over a separate vector of pointers, so detaching a corner from the collection
  // does not disturb it.
  for (kCrbRet* corner : Qry_CurbReturns())
    if (corner->Qry_IsOrphan(*this))
      Qry_Shapes().Exec_Detach(corner->Qry_Id());
}

void kStrtLayer::Exec_RecalcAfterEdit()
{
  for (kCrbRet* corner : Qry_CurbReturns())
    corner->Exec_RefreshStyle(*this);
}

bool kStrtLayer::Qry_StreetPathAt(const SPoint& point, std::vector<DWORD>& path) const
{
  const std::vector<kStrt*> streets = Qry_Streets();
  // Later streets lie on top, so the search runs backwards and stops at the first hit; on a miss
  // the path stays untouched.
  for (auto it = streets.rbegin(); it != streets.rend(); ++it)
    if ((*it)->Qry_ContainsPoint(point)) {
      path.push_back(Qry_Id());
      path.push_back((*it)->Qry_Id());
      return true;
    }
  return false;
}

bool kStrtLayer::Qry_VehicleRotationAt(const SPoint& point, double& rotation) const
{
  const std::vector<kStrt*> streets = Qry_Streets();
  // Only the topmost street holding the point is asked: if its snap fails, the result is false and
  // no street beneath is tried.
  for (auto it = streets.rbegin(); it != streets.rend(); ++it)
    if ((*it)->Qry_ContainsPoint(point))
      return (*it)->Qry_SnapToStreet(point, rotation);
  return false;
}

bool kStrtLayer::Qry_NearestStripe(const SPoint& point, double greatest, std::vector<DWORD>& path) const
{
  // Step 1: nothing found yet, within the greatest distance.
  path.clear();
  // The limit is exclusive and shrinks with each find: with greatest 6, a stripe at 6 is refused,
  // one at 4 is taken, and a later one at 4 no longer replaces it.
  double best = greatest;
  // Step 2: each street's nearest stripe; a later street must be strictly nearer.
  for (const kStrt* street : Qry_Streets()) {
    double distance = 0.0;
    const kSCStrp* stripe = street->Qry_Components().Qry_NearestStripe(point, distance);
    // The null test comes first because a distance still at 0.0 would otherwise pass as the
    // nearest.
    if (stripe != nullptr && distance < best) {
      best = distance;
      path = {Qry_Id(), street->Qry_Id(), stripe->Qry_Id()};
    }
  }
  // Step 3: free stripes, which must be strictly nearer than any street's stripe.
  for (const auto& member : Qry_Shapes().Qry_Members()) {
    if (!IsOfClassNamed(*member, "kFrStrp"))
      continue;
    const double distance = member->Qry_Distance(point);
    if (best > distance) {
      best = distance;
      path = {Qry_Id(), member->Qry_Id()};
    }
  }
  return !path.empty();
}

void kStrtLayer::Exec_ApplyDefaultLaneWidth(const kDgmScale& scale)
{
  if (Qry_Flag(kFlagSet, kLaneWidthPending) == 0)
    return;
  // Cleared before the setting is read, so a width of 0 also uses up the one chance.
  SetFlag(kFlagSet, kLaneWidthPending, false);
  const int width = scale.GetLengthSetting(kStreetSection, "TravelLaneWidth", "10 ft", 0);
  if (width == 0)
    return;
  for (kStrt* street : Qry_Streets())
    street->SetDefaultLaneWidth(width);
}

void kStrtLayer::Serialize(CArchive& ar)
{
  // The byte precedes the base layer's data in both directions; moving it would break the reading
  // of stored layers.
  SerializeByte(ar, kSchema);
  kLayer::Serialize(ar);
  if (ar.IsStoring())
    return;
  // Curb returns keep their streets and stripes by id: their geometry follows the loaded streets.
  for (kCrbRet* corner : Qry_CurbReturns())
    corner->Exec_Relink(*this);
}

std::unique_ptr<kShape> kStrtLayer::Clone() const
{
  CMemFile block;
  {
    CArchive storing(&block, CArchive::store);
    storing.WriteObject(this);
    // Closing flushes the archive's buffer into the block, which must happen before the block is
    // rewound and read.
    storing.Close();
  }
  block.SeekToBegin();
  CArchive loading(&block, CArchive::load);
  try {
    return ReadOwned<kStrtLayer>(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  return nullptr;
}

DWORD kStrtLayer::Exec_AddShapeBehind(std::unique_ptr<kShape> shape, bool select)
{
  const std::vector<kStrt*> streets = Qry_Streets();
  if (streets.empty() || shape == nullptr)
    return kLayer::Exec_AddShapeAtBack(std::move(shape), select);
  const auto* street = dynamic_cast<const kStrt*>(shape.get());
  const int surface = street != nullptr ? street->Qry_Surface() : kStrt::kPaved;
  // Taken before the move, since shape is null after the insertion and the selection below still
  // needs the object.
  kShape& added = *shape;
  // From the bottom up: the new shape goes before the first street of a smaller surface value.
  DWORD position = 0;
  bool placed = false;
  // With surfaces 30, 30, 20 from the bottom, a new 30 goes before the 20, while a new 20 finds
  // nothing smaller and goes after the last street. A shape that is not a street ranks as paved.
  for (kStrt* existing : streets)
    if (existing->Qry_Surface() < surface) {
      position = Qry_Shapes().InsertAt(std::move(shape), existing->Qry_Id());
      placed = true;
      break;
    }
  if (!placed)
    position = Qry_Shapes().InsertAfter(std::move(shape), streets.back()->Qry_Id());
  if (select) {
    Qry_Shapes().Exec_Select(added);
    if (placed)
      Exec_RecalcAfterEdit();
  }
  return position;
}
