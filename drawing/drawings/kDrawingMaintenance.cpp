// The drawing's layer upkeep by name, the cancelling of the active layer's tool and street, and the
// fitting of the content into a box, and a drawing taking over another's content.
#include "afx/CArchive.h"
#include "afx/CRuntimeClass.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "shapes/blocks/ShapeGlobalMem.h"

#include <algorithm>
#include <cstdint>

namespace drawing_maintenance {
constexpr UINT kLayerNotFound = 5122;
// The location the layer refusal has always carried.
constexpr int kLayerNotFoundModule = 4;
constexpr int kLayerNotFoundLine = 5916;
constexpr const char* kStreetsLayer = "Streets";
// The scale a fitted drawing takes: 1 cm on paper is 1 cm, 1000 logical units to the centimetre.
constexpr double kFittedRatio = 1.0;
constexpr std::int16_t kFittedResolution = 1000;
}  // namespace drawing_maintenance

std::unique_ptr<kLayer> kDrawing::Exec_DetachLayer(const std::string& name)
{
  kLayer* layer = Qry_Layer(name);
  if (layer == nullptr)
    return nullptr;
  const DWORD id = layer->Qry_Id();
  if (id == m_activeLayer)
    m_activeLayer = 0;
  std::unique_ptr<kShape> detached = m_layers.Exec_Detach(id);
  return detached ? std::unique_ptr<kLayer>(detached.release()->Qry_AsLayer()) : nullptr;
}

kResult kDrawing::Exec_SetLayerShapeText(const std::string& layerName, const std::string& shapeName,
                                         const std::string& text)
{
  using namespace drawing_maintenance;
  kLayer* layer = Qry_Layer(layerName);
  if (layer == nullptr)
    return kResult(false, kLayerNotFound, kLayerNotFoundModule, kLayerNotFoundLine).Arg1(layerName);
  return layer->Exec_SetShapeText(this, shapeName, text);
}

void kDrawing::Exec_ClearLayer(const std::string& name)
{
  if (kLayer* layer = Qry_Layer(name))
    layer->Qry_Shapes().RemoveAll();
}

void kDrawing::Exec_ClearSelection()
{
  if (kLayer* layer = Qry_ActiveLayer())
    layer->Exec_ClearPendingShape();
}

void kDrawing::Exec_EndStreetConstruction()
{
  kLayer* layer = Qry_ActiveLayer();
  if (layer != nullptr && layer->Qry_Name() == drawing_maintenance::kStreetsLayer &&
      IsOfClassNamed(*layer, "kStrtLayer"))
    EndStreetConstruction(*layer);
}

void kDrawing::Exec_ApplyPendingLaneWidths()
{
  kLayer* layer = Qry_Layer(drawing_maintenance::kStreetsLayer);
  if (layer != nullptr && IsOfClassNamed(*layer, "kStrtLayer"))
    ApplyPendingLaneWidth(*layer, m_scale);
}

void kDrawing::Exec_FitIntoBox(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
  using namespace drawing_maintenance;
  const SRect content = Qry_Bounds();
  // The content's extent in 64 bits: the bounds may span the whole coordinate range.
  const std::int64_t contentWidth = std::int64_t{content.right} - content.left;
  const std::int64_t contentHeight = std::int64_t{content.top} - content.bottom;
  if (contentWidth <= 0 && contentHeight <= 0)
    return;
  // The factor that fits the content: the smaller of the two ratios, a direction without extent
  // leaving the choice to the other.
  double factor = 0.0;
  if (contentWidth > 0)
    factor = static_cast<double>(width) / static_cast<double>(contentWidth);
  if (contentHeight > 0) {
    const double vertical = static_cast<double>(height) / static_cast<double>(contentHeight);
    factor = contentWidth > 0 ? std::min(factor, vertical) : vertical;
  }
  Exec_Scale(factor);
  // The box's centre in world coordinates, where y grows upwards and the box's top is measured
  // downwards: (left + width / 2, -top - height / 2), each sum in 64 bits.
  const std::int64_t targetX = std::int64_t{left} + width / 2;
  const std::int64_t targetY = -std::int64_t{top} - height / 2;
  // The move from the scaled content's centre to the box's centre.
  const SPoint centre = Qry_Bounds().Qry_Center();
  Exec_Offset(SPoint(static_cast<std::int32_t>(targetX - centre.x), static_cast<std::int32_t>(targetY - centre.y)));
  m_scale = kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kCentimetre, kFittedRatio, kFittedResolution);
}

void kDrawing::Exec_TakeOverContent(kDrawing& source)
{
  const GlobalBlock record = StoreToGlobalBlock([&source](CArchive& ar) { source.kDrawing::Serialize(ar); });
  Exec_RemoveAllLayers();
  LoadFromGlobalBlock(record, [this](CArchive& ar) { kDrawing::Serialize(ar); });
}

std::unique_ptr<kDrawing> kDrawing::CreateWebEditorDrawing(kDrawing& source)
{
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("kSvgDrawing"));
  auto* made = dynamic_cast<kDrawing*>(object.get());
  if (made == nullptr)
    return nullptr;
  object.release();
  std::unique_ptr<kDrawing> drawing(made);
  drawing->Exec_TakeOverContent(source);
  return drawing;
}
