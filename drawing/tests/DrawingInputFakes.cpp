#include "drawing/tests/DrawingInputFakes.h"

#include <memory>
#include <utility>

IMPLEMENT_DYNAMIC(kFMPt, FakeMember)
IMPLEMENT_DYNAMIC(kStrtLayer, kLayer)

ScopedStreetLayers::ScopedStreetLayers()
{
  StreetLayerServices services;
  services.make = [](const std::string& name, const kDgmScale&) -> std::unique_ptr<kLayer> {
    return std::make_unique<kStrtLayer>(name);
  };
  // Captures this object, whose destructor puts the earlier services back before calls goes away.
  services.endConstruction = [this](kLayer& layer) { calls.push_back("end " + layer.Qry_Name()); };
  services.applyPendingLaneWidth = [this](kLayer& layer, const kDgmScale& scale) {
    calls.push_back("lanes " + layer.Qry_Name() + " " + std::to_string(scale.Qry_WorldUnit()));
  };
  m_previous = SetStreetLayerServices(std::move(services));
}

ScopedStreetLayers::~ScopedStreetLayers()
{
  SetStreetLayerServices(std::move(m_previous));
}
