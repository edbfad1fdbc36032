// The drawing's geometry passes, scale change, extent, lookups along identifier paths and the
// notifications it hands to its layers.

#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kCfWrap.h"

// Resizes the content but leaves m_scale alone; Exec_SetScale is the way to change the scale
// together with the content.
void kDrawing::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_layers.Exec_ScaleAll(factor);
  // Comes after the style has been scaled, so that the layers receive the new sizes.
  Exec_ApplyStyleToParts();
}

void kDrawing::Exec_Offset(const SPoint& delta)
{
  for (const auto& layer : m_layers.Qry_Layers())
    layer->Exec_Offset(delta);
}

void kDrawing::Exec_RotateAround(double radians, const SPoint& centre)
{
  const StreetOptions options{{"legacyIsect", "true"}};
  for (const auto& layer : m_layers.Qry_Layers()) {
    layer->Exec_RotateAround(radians, centre);
    // Intersections are recalculated after the layer has turned, from its new geometry. Members
    // that are not a kLayer are only rotated.
    if (kLayer* asLayer = layer->Qry_AsLayer())
      RecalcStreetIntersections(*asLayer, m_scale, options);
  }
}

void kDrawing::Exec_Rotate(double radians)
{
  // The centre is taken once, before any layer moves, so all layers turn about the same point.
  Exec_RotateAround(radians, Qry_Center());
}

void kDrawing::Exec_DropHandleCache()
{
  m_layers.Exec_DropHandleCacheAll();
}

void kDrawing::Exec_ResetHandles()
{
  m_layers.Exec_ResetHandlesAll();
}

void kDrawing::Exec_ApplyStyleToParts()
{
  m_layers.Exec_SetStyleAll(Qry_Style());
}

void kDrawing::Exec_SetScale(const kDgmScale& scale)
{
  // The factor leads from the old scale to the new one and must be worked out before m_scale is
  // overwritten.
  const double factor = kDgmScale::Qry_ConversionFactor(m_scale, scale);
  // With a factor of exactly 1 the geometry is left alone, but the new scale is still stored and
  // announced.
  if (factor != 1.0) {
    Qry_Style().Exec_Scale(factor);
    m_layers.Exec_ScaleAll(factor);
    Exec_ApplyStyleToParts();
    Exec_ResetHandles();
  }
  m_scale = scale;
  // The notification goes out after m_scale is set, so receivers that read the drawing's scale
  // find the new one.
  kBroadcastResources resources;
  Ntfy_broadcast("SCALE_POST_CHANGE", {}, resources);
}

// The base class comes first, then the drawing's own keys, then the layers.
void kDrawing::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  kShape::Ntfy_broadcast(key, data, resources);
  Ntfy_keyedBroadcast(key, data, resources);
  // A file name command is a key made of "Cmd" and "Value" parts. It ends here and does not reach
  // the layers.
  if (TextUtil::EqualsNoCase(GetKeyValue(key, "Cmd", ""), "FileName")) {
    SetProperty(kPropFileName, GetKeyValue(key, "Value", ""));
    return;
  }
  // The drawing and parent entries are filled only for the pass through the layers. Afterwards the
  // drawing pointer is null, whatever the caller had put there.
  resources.drawing = Qry_CoreDrawing();
  resources.UpdateParentResources();
  m_layers.Ntfy_broadcastAll(key, data, resources);
  resources.ReleaseParentResources();
  resources.drawing = nullptr;
  if (Qry_SceneType() != kSceneForm)
    return;
  // Form rows are built or removed only after the layers have handled the same key.
  if (key == "ZERURIZ_PRESAV")
    Exec_BuildRowsBeforeZerurizSave();
  else if (key == "ZERURIZ_POSTSAV")
    Exec_RemoveRowsAfterZerurizSave();
}

SRect kDrawing::Qry_Bounds() const
{
  return m_layers.Qry_Bounds();
}

SRect kDrawing::Qry_InvalidBounds(SDC& dc, int flag) const
{
  return m_layers.Qry_DeviceBounds(dc, flag);
}

kShape* kDrawing::Qry_FindById(const DWORD* path, int index, int count)
{
  return Qry_FindByIdDeep(path, index, count);
}

kShape* kDrawing::Qry_FindByIdDeep(const DWORD* path, int index, int count)
{
  // An empty path finds the drawing itself, so callers that mean a part must test for it first.
  return FindAlongPath(*this, m_layers, path, index, count);
}

kShape* kDrawing::Qry_FindByPath(const std::vector<DWORD>& path)
{
  return Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
}

bool kDrawing::Qry_IsPathSelected(DWORD layerId, DWORD shapeId)
{
  const kLayer* layer = Qry_LayerById(layerId);
  return layer != nullptr && layer->Qry_Shapes().Qry_IsSelected(shapeId);
}

kShape* kDrawing::Exec_AppendRectLayer(const std::string& name, const SRect& rect)
{
  // The drawing owns the layer from here on; the pointer returned to the caller is borrowed.
  kLayer* layer = Exec_AppendLayer(std::make_unique<kLayer>(name));
  layer->Exec_AddShape(std::make_unique<kCfWrap>(rect), false);
  return layer;
}
