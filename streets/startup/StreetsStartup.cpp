#include "streets/startup/StreetsStartup.h"

#include "drawing/layers/LayerDropServices.h"
#include "drawing/layers/StreetLayerServices.h"
#include "drawing/layers/ToolShapeServices.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/IStripeFigure.h"
#include "geometry/figures/LayerStreets.h"
#include "geometry/kDgmScale.h"
#include "streets/street/kStrt.h"
#include "streets/stripes/olStrp.h"

namespace {
// The street tool's first points; the creation drag replaces them.
const SPoint kToolStart(0, 0);
const SPoint kToolEnd(5, 0);

void InstallStreetShape()
{
  // Each installer keeps the members of the slot that others fill.
  StreetLayerServices layers = SetStreetLayerServices({});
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
  SetStreetLayerServices(std::move(layers));

  LayerDropServices drops = g_layerDrops.Get();
  drops.snapToStreet = [](const kShape& shape, const SPoint& point, double& angle) -> int {
    const auto* street = dynamic_cast<const kStrt*>(&shape);
    return street != nullptr && street->Qry_SnapToStreet(point, angle) ? 1 : 0;
  };
  g_layerDrops.Set(std::move(drops));

  ToolShapeServices tools = g_toolShapes.Get();
  tools.makeStreet = [](int lanes, std::int32_t laneWidth, bool shoulders,
                        std::int32_t shoulderWidth) -> std::unique_ptr<kShape> {
    return std::make_unique<kStrt>(kToolStart, kToolEnd, kDgmScale(), lanes, laneWidth, shoulders ? 1 : 0,
                                   shoulderWidth);
  };
  g_toolShapes.Set(std::move(tools));

  LayerStreets streets = g_layerStreets.Get();
  streets.streets = [](CObject* object) {
    std::vector<const ICrossedStreet*> found;
    if (const auto* layer = dynamic_cast<const kLayer*>(object))
      for (const auto& member : layer->Qry_Shapes().Qry_Members())
        if (const auto* street = dynamic_cast<const kStrt*>(member.get()))
          found.push_back(street);
    return found;
  };
  g_layerStreets.Set(std::move(streets));
}
}  // namespace

void InstallStreets()
{
  g_stripeFigures.Set(StripeFigures{
      [](std::unique_ptr<outlineFigure> base) -> std::unique_ptr<outlineFigure> {
        if (!base)
          return nullptr;
        return std::make_unique<olStrp>(std::move(base));
      },
  });
  InstallStreetShape();
}

bool StreetsInstalled()
{
  return static_cast<bool>(g_stripeFigures.Get().make) && static_cast<bool>(g_toolShapes.Get().makeStreet) &&
         static_cast<bool>(g_layerStreets.Get().streets) && static_cast<bool>(g_layerDrops.Get().snapToStreet);
}
