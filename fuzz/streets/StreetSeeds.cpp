// Streets in a shape collection: each component, a whole street, a curb return at a crossing and a
// street holding intersection areas.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "geometry/kDgmScale.h"
#include "shapes/collections/kLayerColl.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/kShape.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCLane.h"
#include "streets/components/kSCName.h"
#include "streets/components/kSCShldr.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/street/kStrt.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace seeds {

namespace {

// One street component of each class in a member list, laid out across a bent axis; the stripe
// with a transition at its start and its secondary shown.
void StreetComponentSeeds()
{
  const olPolyArc axis(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(2000, 400)});
  const auto put = [&](const std::string& name, std::unique_ptr<kStComp> component) {
    component->SetGeometry(axis, 150);
    kShapeColl coll;
    coll.AddTail(std::move(component));
    Put("shape_coll", name, Archived([&](CArchive& ar) { coll.Serialize(ar); }));
  };
  put("street_region", std::make_unique<kSCRgn>(300));
  put("street_lane", std::make_unique<kSCLane>(360, 1));
  put("street_shoulder", std::make_unique<kSCShldr>(120));
  put("street_divider", std::make_unique<kSCDiv>(240, 3));
  auto label = std::make_unique<kSCName>("Main Street", nullptr, std::vector<DWORD>{});
  label->SetLabelBox(cfRect(SPoint(500, 300), 400, 80, 0.2));
  label->SetRelativePosition(0.4);
  label->SetOffset(-220.0);
  put("street_name", std::move(label));
  auto stripe = std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(2000, 0));
  stripe->SetGeometry(axis, 150);
  const olPolyArc& base = *static_cast<const olPolyArc*>(stripe->Qry_Secondary().Qry_Base());
  auto jogged = std::make_unique<olPolyOffsetArc>(base);
  jogged->SetStartOffsetArc(std::make_unique<olOffsetArc>(*base.Qry_Parts().front(), 40.0, 1.33, 0.5), 40.0);
  stripe->Qry_Main().SetBase(std::move(jogged));
  stripe->SetSecondaryShown(true);
  stripe->UpdateSecondary();
  put("street_stripe", std::move(stripe));
  put("street_stripe_hidden", std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(2000, 0)));
}

// A two-lane street with shoulders and a painted divider, on gravel, in a member list.
void StreetSeeds()
{
  auto street = std::make_unique<kStrt>(SPoint(0, 0), SPoint(3000, 600), kDgmScale(), 2, 1200, 1, 480);
  street->Qry_Components().Exec_SetDivider(3, kDgmScale());
  street->SetSurface(kStrt::kGravel, kDgmScale());
  street->Exec_Layout();
  kShapeColl coll;
  coll.AddTail(std::move(street));
  Put("shape_coll", "street", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// Two streets crossing at right angles and the curb return of their north-east corner, as a shape
// collection and as the street layer of a layer list.
void CurbReturnSeeds()
{
  kStrtLayer layer("Streets", kDgmScale());
  auto along = std::make_unique<kStrt>(SPoint(-2000, 0), SPoint(2000, 0), kDgmScale(), 2, 100, 0, 50);
  auto across = std::make_unique<kStrt>(SPoint(0, -2000), SPoint(0, 2000), kDgmScale(), 2, 100, 0, 50);
  kSCStrp* alongFirst = nullptr;
  kSCStrp* alongLast = nullptr;
  kSCStrp* acrossFirst = nullptr;
  kSCStrp* acrossLast = nullptr;
  along->Qry_Components().Qry_EdgeStripes(alongFirst, alongLast);
  across->Qry_Components().Qry_EdgeStripes(acrossFirst, acrossLast);
  kSCStrp* curbA = alongFirst->Qry_Main().Qry_Start().y == 100 ? alongFirst : alongLast;
  kSCStrp* curbB = acrossFirst->Qry_Main().Qry_Start().x == 100 ? acrossFirst : acrossLast;
  const DWORD idA = layer.Exec_AddShapeBehind(std::move(along), false);
  const DWORD idB = layer.Exec_AddShapeBehind(std::move(across), false);
  auto corner = std::make_unique<kCrbRet>();
  corner->Exec_CreateFromCrossing(SPoint(100, 100), idA, *curbA, 2100, 2400, 300, idB, *curbB, 2100, 2500, 400);
  layer.Qry_Shapes().AddTail(std::move(corner));
  kShapeColl coll;
  for (const auto& member : layer.Qry_Shapes().Qry_Members())
    coll.AddTail(member->Clone());
  Put("shape_coll", "curb_return", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
  kLayerColl layers;
  layers.AddTail(layer.Clone());
  Put("layer_list", "street_layer", Archived([&](CArchive& ar) { layers.Serialize(ar); }));
}

// A street crossed by two others after the recalculation: it holds two intersection areas, one of
// them switched off by the user.
void IntersectionAreaSeeds()
{
  kStrtLayer layer("Streets", kDgmScale());
  const DWORD through = layer.Qry_Shapes().AddTail(
      std::make_unique<kStrt>(SPoint(-20000, 0), SPoint(20000, 0), kDgmScale(), 2, 1200, 0, 50));
  layer.Qry_Shapes().AddTail(std::make_unique<kStrt>(SPoint(0, -20000), SPoint(0, 20000), kDgmScale(), 2, 1200, 0, 50));
  layer.Qry_Shapes().AddTail(
      std::make_unique<kStrt>(SPoint(6000, -20000), SPoint(9000, 20000), kDgmScale(), 2, 1200, 0, 50));
  // The paved group's recalculation alone, with a setback of 600.
  layer.RecalcStreetGroup(layer.Qry_Streets(), 600, kDgmScale(), {{"legacyIsect", "true"}});
  std::unique_ptr<kShape> street = layer.Qry_Shapes().Exec_Detach(through);
  auto* crossed = dynamic_cast<kStrt*>(street.get());
  if (crossed == nullptr)
    return;
  const std::vector<kStComp*> areas = crossed->Qry_Components().Qry_Intersections();
  if (!areas.empty())
    areas.back()->SetAreaActive(false);
  kShapeColl coll;
  coll.AddTail(std::move(street));
  Put("shape_coll", "street_areas", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

}  // namespace

void WriteStreetSeeds()
{
  StreetComponentSeeds();
  StreetSeeds();
  CurbReturnSeeds();
  IntersectionAreaSeeds();
}

}  // namespace seeds
