/*
 * Plugs the street classes into hooks of the drawing and geometry code, which can then handle
 * streets through general shape, layer and object references. InstallStreets has two helpers fill
 * a pair of local service sets and then hands each over whole; the hooks that belong to neither
 * set are installed along the way. A service given a general object tests its class at run time
 * and does nothing, or answers false or an empty list, for other kinds.
 */
#include "streets/startup/StreetsStartup.h"

#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/outline/IStripeFigure.h"
#include "geometry/kDgmScale.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/street/kStrt.h"
#include "streets/stripes/olStrp.h"

namespace {
// The street tool's first points; the creation drag replaces them.
const SPoint kToolStart(0, 0);
// Five units from the start, so the tool's street has a length and a direction before the drag.
const SPoint kToolEnd(5, 0);

// The street's own services; the layer's are filled beside them, and each set is installed whole.
void InstallStreetShape(StreetLayerServices& layers, StreetDropServices& drops)
{
  layers.layoutParts = [](kShape& shape) {
    if (auto* street = dynamic_cast<kStrt*>(&shape))
      street->Exec_Layout();
  };
  layers.setSurface = [](kShape& shape, int surface, const kDgmScale& scale) {
    if (auto* street = dynamic_cast<kStrt*>(&shape))
      street->SetSurface(surface, scale);
  };
  layers.setTravelLaneWidth = [](kShape& shape, std::int32_t width) {
    if (auto* street = dynamic_cast<kStrt*>(&shape))
      street->SetDefaultLaneWidth(width);
  };

  drops.snapToStreet = [](const kShape& shape, const SPoint& point, double& angle) -> int {
    const auto* street = dynamic_cast<const kStrt*>(&shape);
    // The angle is passed through by reference, and the street's yes or no becomes 1 or 0; another
    // kind of shape gives 0 and leaves the angle alone.
    return street != nullptr && street->Qry_SnapToStreet(point, angle) ? 1 : 0;
  };

  InstallStreetToolMaker(
      [](int lanes, std::int32_t laneWidth, bool shoulders, std::int32_t shoulderWidth) -> std::unique_ptr<kShape> {
        // Built at a default scale, as the tool passes none; the shoulder flag becomes the 1 or 0
        // that the constructor takes.
        return std::make_unique<kStrt>(kToolStart, kToolEnd, kDgmScale(), lanes, laneWidth, shoulders ? 1 : 0,
                                       shoulderWidth);
      });

  // Reads the current set, replaces one member and writes it back, so other members keep their
  // values.
  LayerStreets streets = GetLayerStreets();
  streets.streets = [](CObject* object) {
    // The pointers belong to the layer's shapes, so the list is valid only while those streets
    // exist.
    std::vector<const ICrossedStreet*> found;
    if (const auto* layer = dynamic_cast<const kLayer*>(object))
      for (const auto& member : layer->Qry_Shapes().Qry_Members())
        if (const auto* street = dynamic_cast<const kStrt*>(member.get()))
          found.push_back(street);
    return found;
  };
  SetLayerStreets(std::move(streets));
}
void InstallStreetLayer(StreetLayerServices& layers, StreetDropServices& drops)
{
  layers.make = [](const std::string& name, const kDgmScale& scale) -> std::unique_ptr<kLayer> {
    return std::make_unique<kStrtLayer>(name, scale);
  };
  layers.recalcIntersections = [](kLayer& layer, const kDgmScale& scale, const StreetOptions& options) {
    if (auto* streets = dynamic_cast<kStrtLayer*>(&layer))
      streets->RecalcIntersections(scale, options);
  };
  // Takes a kStrtLayer directly, so unlike its neighbours it needs no cast.
  SetStreetGroupRecalc([](kStrtLayer& layer, const std::vector<kStrt*>& group, int setback, const kDgmScale& scale,
                          const StreetOptions& options) { layer.RecalcStreetGroup(group, setback, scale, options); });
  // The pending lane width is the one operation that conforms a street layer to its scale.
  const auto applyLaneWidth = [](kLayer& layer, const kDgmScale& scale) {
    if (auto* streets = dynamic_cast<kStrtLayer*>(&layer))
      streets->Exec_ApplyDefaultLaneWidth(scale);
  };
  // One function serves both slots, so changing it affects the pending width and the scale
  // conformance alike.
  layers.applyPendingLaneWidth = applyLaneWidth;
  layers.conformToScale = applyLaneWidth;
  layers.selectedStripePattern = [](const kLayer& layer, std::string& keyword, int& type) {
    const auto* streets = dynamic_cast<const kStrtLayer*>(&layer);
    // A false answer leaves keyword and type unwritten; a caller may use them only after true.
    if (streets == nullptr || !streets->Qry_Painter().Qry_IsActive())
      return false;
    type = streets->Qry_Painter().Qry_Kind();
    keyword = kStripePainter::Qry_KindName(streets->Qry_Painter().Qry_Kind());
    return true;
  };
  layers.endConstruction = [](kLayer& layer) {
    if (auto* streets = dynamic_cast<kStrtLayer*>(&layer))
      streets->Exec_FinishStreetEdit();
  };
  drops.streetPathAt = [](const kLayer& layer, const SPoint& point, std::vector<DWORD>& path) {
    const auto* streets = dynamic_cast<const kStrtLayer*>(&layer);
    return streets != nullptr && streets->Qry_StreetPathAt(point, path);
  };
  // One apex per curb return, in the layer's order; a layer of another class gives an empty list.
  drops.curbReturnPoints = [](const kLayer& layer) {
    std::vector<SPoint> apexes;
    if (const auto* streets = dynamic_cast<const kStrtLayer*>(&layer))
      for (const kCrbRet* corner : streets->Qry_CurbReturns())
        apexes.push_back(corner->Qry_Apex());
    return apexes;
  };
  // Copied and written back like the street lookup above, so that just the direction query
  // changes.
  StreetDirections directions = GetStreetDirections();
  directions.at = [](CObject* object, const SPoint& point, double& direction) {
    const auto* streets = dynamic_cast<const kStrtLayer*>(object);
    return streets != nullptr && streets->Qry_VehicleRotationAt(point, direction);
  };
  SetStreetDirections(std::move(directions));
}
}  // namespace

void InstallStreets()
{
  SetStripeFigures(StripeFigures{
      [](std::unique_ptr<outlineFigure> base) -> std::unique_ptr<outlineFigure> {
        // Wrapping nothing gives nothing, so olStrp is never built around a null base.
        if (!base)
          return nullptr;
        return std::make_unique<olStrp>(std::move(base));
      },
  });
  StreetLayerServices layers;
  StreetDropServices drops;
  // Both helpers must finish before the moves below, which hand over the filled sets and leave
  // these locals unusable.
  InstallStreetShape(layers, drops);
  InstallStreetLayer(layers, drops);
  SetStreetLayerServices(std::move(layers));
  InstallStreetDropServices(std::move(drops));
}

bool StreetsInstalled()
{
  // Samples one hook from each of four installs, true when it holds a callable. The group
  // recalculation, the directions and the layer services are not looked at, so a new hook is not
  // covered unless it is added here.
  return static_cast<bool>(GetStripeFigures().make) && static_cast<bool>(GetStreetToolMaker()) &&
         static_cast<bool>(GetLayerStreets().streets) && static_cast<bool>(GetStreetDropServices().snapToStreet);
}
