#pragma once
// The street layer (the layer named "Streets") belongs to the streets subsystem, which installs
// these at start-up. Without them a "Streets" layer is made as a plain layer and no intersections
// are recalculated.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class kDgmScale;
class kLayer;
class kShape;

using StreetOptions = std::map<std::string, std::string>;

struct StreetLayerServices {
  // A new street layer of that name bound to the scale.
  std::function<std::unique_ptr<kLayer>(const std::string& name, const kDgmScale& scale)> make;
  // Rebuilds the curb returns and intersections of a street layer; nothing for any other layer.
  std::function<void(kLayer& layer, const kDgmScale& scale, const StreetOptions& options)> recalcIntersections;
  // Lays the parts of a street (kStrt) out again after one of them changed; nothing for any other
  // object.
  std::function<void(kShape& street)> layoutParts;
  // The keyword and type of the stripe pattern a street layer has selected; false for any other
  // layer and while none is set.
  std::function<bool(const kLayer& layer, std::string& keyword, int& type)> selectedStripePattern;
  // Gives a street (kStrt) the surface (10 paved, 20 gravel, 30 dirt) at the scale; nothing for any
  // other object.
  std::function<void(kShape& street, int surface, const kDgmScale& scale)> setSurface;
  // Gives a street (kStrt) the travel-lane width in logical units; nothing for any other object.
  std::function<void(kShape& street, std::int32_t width)> setTravelLaneWidth;
  // When the street layer's lane widths are pending (flag set 3, bit 1): clears that and gives every
  // street the [StreetDefaults] TravelLaneWidth; nothing for any other layer.
  std::function<void(kLayer& layer, const kDgmScale& scale)> applyPendingLaneWidth;
  // A street layer conforms its streets to the drawing's scale; nothing for any other layer.
  std::function<void(kLayer& layer, const kDgmScale& scale)> conformToScale;
  // Ends the street edit of a street layer: its stripe painter goes off when it is on
  // (kStrtLayer::Exec_FinishStreetEdit); nothing for any other layer.
  std::function<void(kLayer& layer)> endConstruction;
};

// Installs the services and returns the ones they replace.
StreetLayerServices SetStreetLayerServices(StreetLayerServices services);
// The installed services; all empty while none are.
StreetLayerServices GetStreetLayerServices();
// The layer a drawing makes for the name: a street layer for "Streets" exactly (when the streets
// subsystem is installed), else a plain layer.
std::unique_ptr<kLayer> MakeLayerNamed(const std::string& name, const kDgmScale& scale);
void RecalcStreetIntersections(kLayer& layer, const kDgmScale& scale, const StreetOptions& options);
void LayOutStreetParts(kShape& street);
// The selected stripe pattern of a street layer; false for any other layer, without a pattern or
// without the streets subsystem.
bool Qry_SelectedStripePattern(const kLayer& layer, std::string& keyword, int& type);
void SetStreetSurface(kShape& street, int surface, const kDgmScale& scale);
void SetStreetTravelLaneWidth(kShape& street, std::int32_t width);
void ApplyPendingLaneWidth(kLayer& layer, const kDgmScale& scale);
void ConformStreetsToScale(kLayer& layer, const kDgmScale& scale);
void EndStreetConstruction(kLayer& layer);
