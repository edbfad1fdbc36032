// The layer upkeep of a drawing before it is put out: the standard layers of a street drawing
// follow the layer settings and a too coarse resolution is raised.

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {
const char kStreetsLayer[] = "Streets";
const char kFieldMeasurementsLayer[] = "Field Measurements";
const char kOldMapLayer[] = "Sat Image";
const char kMapLayer[] = "Map";

constexpr COLORREF kFieldLineColour = 0xFF0000;  // blue as a colour reference
constexpr COLORREF kFieldFillColour = 0xFFFFFF;
constexpr double kFootRatio = 20.0;
// The globals' values when none are loaded.
constexpr std::int32_t kDefaultLuPerFoot = 762;
constexpr std::int32_t kDefaultLuPerMeter = 2500;
constexpr std::int32_t kDefaultCoordinateMax = 16777216;

// A plain layer in blue lines over white with a text component in the drawing's text style.
std::unique_ptr<kLayer> MakeFieldMeasurementsLayer(kDrawing& drawing)
{
  auto layer = std::make_unique<kLayer>(kFieldMeasurementsLayer);
  kStyle& style = layer->Qry_Style();
  style.SetLineColor(kFieldLineColour, 0);
  style.SetLinePattern(0);
  style.SetProfile(0);
  style.SetFill(kFieldFillColour, 1, 0);
  ksText merged;
  drawing.Qry_TextStyle({}, merged);
  LOGFONT font;
  if (!merged.Qry_Font(font))
    InitDefaultLogFont(font);
  BYTE horzAlign = 1;
  BYTE vertAlign = 1;
  if (!merged.Qry_HorzAlign(horzAlign))
    horzAlign = 1;
  if (!merged.Qry_VertAlign(vertAlign))
    vertAlign = 1;
  ksText* text = style.Exec_EnsureText(font, horzAlign, vertAlign);
  viColor lineColour;
  if (text && style.Qry_LineColor(lineColour))
    text->SetTextColor(lineColour);
  return layer;
}

// Whether every coordinate of the bounds, scaled by the factor, stays below the half limit.
bool StaysWithinHalfLimit(const SRect& bounds, double factor, std::int32_t coordinateMax)
{
  // Integer halving, as the limit is kept.
  const double half = static_cast<double>(coordinateMax / 2);
  for (const std::int32_t coordinate : {bounds.left, bounds.top, bounds.right, bounds.bottom})
    if (std::fabs(static_cast<double>(coordinate) * factor) >= half)
      return false;
  return true;
}
}  // namespace

void kDrawing::Exec_ConformLayers()
{
  const int useFieldMeasurements = IniReadInt("DrawingLayers", "UseFieldMeasurements", 1);
  if (Qry_Layer(kStreetsLayer)) {
    kLayer* field = Qry_Layer(kFieldMeasurementsLayer);
    if (useFieldMeasurements == 0 && field && field->Qry_Bounds().IsEmpty())
      Exec_DeleteLayer(kFieldMeasurementsLayer);
    else if (useFieldMeasurements != 0 && !field)
      Exec_AppendLayer(MakeFieldMeasurementsLayer(*this));
    if (kLayer* oldMap = Qry_Layer(kOldMapLayer))
      oldMap->SetLayerName(kMapLayer);
  }

  const kGlobals* globals = GetCurrentGlobals();
  const std::int32_t luPerFoot = globals ? globals->GetLuPerFoot() : kDefaultLuPerFoot;
  const std::int32_t luPerMeter = globals ? globals->GetLuPerMeter() : kDefaultLuPerMeter;
  const std::int32_t coordinateMax = globals ? globals->GetCoordinateMax() : kDefaultCoordinateMax;
  kDgmScale raised = m_scale;
  if (m_scale.Qry_PageUnit() == kDgmScale::kPageInch && m_scale.Qry_WorldUnit() == kDgmScale::kFoot &&
      m_scale.Qry_Resolution() < luPerFoot)
    raised = kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, kFootRatio, static_cast<std::int16_t>(luPerFoot));
  else if (m_scale.Qry_PageUnit() == kDgmScale::kPageCentimetre && m_scale.Qry_WorldUnit() == kDgmScale::kMetre &&
           m_scale.Qry_Resolution() < luPerMeter)
    raised = kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, m_scale.Qry_Ratio(),
                       static_cast<std::int16_t>(luPerMeter));
  else
    return;
  if (StaysWithinHalfLimit(Qry_Bounds(), kDgmScale::Qry_ConversionFactor(m_scale, raised), coordinateMax))
    Exec_SetScale(raised);
}
