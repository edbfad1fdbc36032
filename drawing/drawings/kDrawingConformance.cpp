// A drawing made consistent after it was created, loaded or given a new template: its name, scene
// type, layers, text height, position and stripes, and its content held within the coordinate limit.

#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numbers>
#include <string>

namespace drawing_conformance {
constexpr char kDefaultTextHeight[] = "10 pts";
// The globals' coordinate limit when none are loaded.
constexpr std::int32_t kDefaultCoordinateMax = 16777216;

// The scene type the layers present stand for; the first match wins.
int SceneTypeOfLayers(kDrawing& drawing)
{
  const struct {
    const char* layer;
    int sceneType;
  } kinds[] = {{"Form Entry", kDrawing::kSceneForm},
               {"Person", kDrawing::kScenePerson},
               {"Circuit", kDrawing::kSceneCircuit},
               {"Vehicle", kDrawing::kSceneVehicle},
               {"Milveh", kDrawing::kSceneVehicle}};
  for (const auto& kind : kinds)
    if (drawing.Qry_Layer(kind.layer) != nullptr)
      return kind.sceneType;
  return kDrawing::kSceneSite;
}
}  // namespace drawing_conformance

void kDrawing::Exec_Conform(const std::string& name, std::int16_t angle)
{
  Exec_SetName(name);
  SetProperty(kPropIconLabel, {});
  if (Qry_Property(kPropSceneType).empty())
    SetPropertyInt(kPropSceneType, drawing_conformance::SceneTypeOfLayers(*this));
  if (Qry_SceneType() == kSceneForm) {
    Exec_RebuildFormRows();
    return;
  }
  Exec_ConformLayers();
  if (kLayer* streets = Qry_Layer("Streets"))
    ConformStreetsToScale(*streets, m_scale);
  Exec_ResetTextHeight();
  m_flags |= kTextCalcPending;
  Exec_MoveTo(SPoint(0, 0));
  if (angle != 0)
    Exec_Rotate(angle * std::numbers::pi / 180.0);
  kBroadcastResources resources;
  Ntfy_broadcast("CONFORM_STRIPES", {}, resources);
}

void kDrawing::Exec_ResetTextHeight()
{
  const char* key = Qry_SceneType() == kSceneImage ? "ImageTextHeight" : "TextHeight";
  Exec_SetTextHeightText(IniReadString("Fonts", key, drawing_conformance::kDefaultTextHeight), m_scale);
}

bool kDrawing::Exec_FitToCoordinateLimit()
{
  const kGlobals* globals = GetCurrentGlobals();
  // b: half the limit by integer division.
  const std::int64_t half = (globals ? globals->GetCoordinateMax() : drawing_conformance::kDefaultCoordinateMax) / 2;
  const SRect bounds = Qry_Bounds();
  const auto within = [half](std::int64_t coordinate) { return coordinate >= -half && coordinate <= half; };
  if (within(bounds.left) && within(bounds.top) && within(bounds.right) && within(bounds.bottom))
    return false;
  // The centre in 64 bits, halves truncated toward zero; the content moves by its negative.
  const std::int64_t centreX = (std::int64_t{bounds.left} + bounds.right) / 2;
  const std::int64_t centreY = (std::int64_t{bounds.top} + bounds.bottom) / 2;
  const auto negated = [](std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(-value, INT32_MIN, INT32_MAX));
  };
  Exec_Offset(SPoint(negated(centreX), negated(centreY)));
  // Width and height in 64 bits: the sides of a rectangle spanning the whole range overflow 32.
  const std::int64_t width = std::int64_t{bounds.right} - bounds.left;
  const std::int64_t height = std::int64_t{bounds.top} - bounds.bottom;
  const std::int64_t longest = std::max(width < 0 ? -width : width, height < 0 ? -height : height);
  if (longest <= 2 * half)
    return true;
  // The resolution shrinks so that the longer side takes 90 % of the full range 2b.
  const double factor = 2.0 * static_cast<double>(half) * 0.9 / static_cast<double>(longest);
  const int resolution = std::max(1, RoundToInt(m_scale.Qry_Resolution() * factor));
  Exec_SetScale(kDgmScale(m_scale.Qry_PageUnit(), m_scale.Qry_WorldUnit(), m_scale.Qry_Ratio(),
                          static_cast<std::int16_t>(resolution)));
  return true;
}
