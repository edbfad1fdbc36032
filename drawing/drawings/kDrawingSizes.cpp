// The sizes a drawing takes from its scene type and bounds, its new dimension line and the
// attribute panel's lists of a drawing.
#include "core/tables/PropertyTables.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerservices/SymbolShapeServices.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace drawing_sizes {
namespace {
// Default extents in inches by scene type; any type not listed takes kOtherExtent.
constexpr double kPersonExtent = 12;
constexpr double kSiteExtent = 240;
constexpr double kVehicleExtent = 48;
constexpr double kEmptySymbolExtent = 6;
constexpr double kOtherExtent = 2;

// The greater of the bounds' width and height, in 64 bits then held to the 32-bit range.
std::int32_t LargerSide(const SRect& bounds)
{
  const std::int64_t width = std::int64_t{bounds.right} - bounds.left;
  const std::int64_t height = std::int64_t{bounds.top} - bounds.bottom;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::max(width, height), INT32_MIN, INT32_MAX));
}

void AppendFlags(std::vector<ShapeFlagRow>& flags, std::initializer_list<std::pair<int, std::uint32_t>> entries)
{
  for (const auto& [flagSet, bit] : entries)
    flags.push_back(FindShapeFlagRow(flagSet, bit));
}
}  // namespace
}  // namespace drawing_sizes

std::int32_t kDrawing::Qry_DefaultExtent() const
{
  double inches = drawing_sizes::kOtherExtent;
  switch (Qry_SceneType()) {
  case kScenePerson:
    inches = drawing_sizes::kPersonExtent;
    break;
  case kSceneSite:
    inches = drawing_sizes::kSiteExtent;
    break;
  case kSceneVehicle:
    inches = drawing_sizes::kVehicleExtent;
    break;
  case kSceneSymbol:
    // A fifth of the symbol's own larger side, already in logical units.
    if (const std::int32_t side = drawing_sizes::LargerSide(Qry_Bounds()); side > 0)
      return side / 5;
    inches = drawing_sizes::kEmptySymbolExtent;
    break;
  default:
    break;
  }
  return m_scale.UnitsToLogical(inches, kDgmScale::kInch);
}

std::int32_t kDrawing::Qry_HitTolerance() const
{
  // Both divisions truncate.
  const std::int32_t side = drawing_sizes::LargerSide(Qry_Bounds());
  return side <= 0 ? Qry_DefaultExtent() / 20 : side / 100;
}

std::unique_ptr<kShape> kDrawing::Qry_NewDimensionLine(DWORD layerId)
{
  const SymbolShapeServices services = GetSymbolShapeServices();
  if (!services.makeArcLine)
    return nullptr;
  std::unique_ptr<kShape> line =
      services.makeArcLine(SPoint(0, 0), SPoint(Qry_DefaultExtent(), 0), false, SPoint(0, 0));
  if (line && services.setupLineInLayer)
    services.setupLineInLayer(*line, *this, layerId);
  return line;
}

void kDrawing::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  const int scene = Qry_SceneType();
  const bool form = scene == kSceneForm;
  if (form)
    properties.push_back(114);
  properties.insert(properties.end(), {82, 77, 75, 78});
  if (form) {
    properties.insert(properties.end(),
                      {1015, 1024, 18, 19, 1101, 1022, 504, 1012, 1013, 1021, 1014, 1016, 1010, 1011});
    drawing_sizes::AppendFlags(
        flags, {{1, 0x4000000}, {1, 0x2000}, {1, 0x10000000}, {2, 2}, {2, 32}, {2, 4}, {2, 64}, {2, 128}});
  }
  properties.insert(properties.end(), {1004, 1005});
  drawing_sizes::AppendFlags(flags, {{2, 8}});
  if (scene >= kScenePerson && scene <= kSceneVehicle) {
    properties.insert(properties.end(), {27, 45, 46, 47, 48, 7, 8, 9, 19, 30, 31});
    drawing_sizes::AppendFlags(flags, {{2, 1}});
  }
}
