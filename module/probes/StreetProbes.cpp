// The probe of the streets: free stripes make their stripe figures through the streets, and every
// street service start-up installs (the street tool, the layer's street services, drop snapping and
// the layer's street list) acts on a real street.

#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/outline/IStripeFigure.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/kDgmScale.h"
#include "module/probes/ModuleProbes.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/kStrt.h"
#include "streets/stripes/olStrp.h"

#include <memory>
#include <utility>
#include <vector>

namespace probes {

int Streets()
{
  const StripeFigures stripes = GetStripeFigures();
  if (!StreetsInstalled() || !stripes.make)
    return 0;
  const std::unique_ptr<outlineFigure> made = stripes.make(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)));
  if (dynamic_cast<olStrp*>(made.get()) == nullptr)
    return 0;
  std::unique_ptr<kShape> tool = MakeToolStreet(2, 100, false, 50);
  auto* street = dynamic_cast<kStrt*>(tool.get());
  if (street == nullptr)
    return 0;
  SetStreetTravelLaneWidth(*street, 150);
  SetStreetSurface(*street, kStrt::kGravel, kDgmScale());
  LayOutStreetParts(*street);
  double angle = 0.0;
  kLayer layer("Streets");
  const DWORD id = layer.Exec_AddShape(std::move(tool), false);
  const std::vector<const ICrossedStreet*> streets = GetLayerStreets().streets(&layer);
  return street->Qry_LaneWidth() == 150 && street->Qry_Surface() == kStrt::kGravel && street->Qry_TotalWidth() == 300 &&
                 GetStreetDropServices().snapToStreet(*street, SPoint(2, 50), angle) == 1 && streets.size() == 1 &&
                 streets.front()->Qry_Id() == id
             ? 1
             : 0;
}

}  // namespace probes
