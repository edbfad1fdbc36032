// The selection across a drawing's layers, as the selection command sets and clears it.
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"

void kDrawing::Exec_DeselectAll(kDrawWndContext& context)
{
  for (const auto& layer : m_layers.Qry_Layers())
    if (kLayer* asLayer = layer->Qry_AsLayer())
      asLayer->Qry_Shapes().Exec_DeselectAll(context);
}

void kDrawing::Exec_SelectOnly(const std::vector<DWORD>& path, kDrawWndContext& context)
{
  Exec_DeselectAll(context);
  if (path.size() < 2)
    return;
  if (kLayer* layer = Qry_LayerById(path.front()))
    layer->Exec_SelectPath(path, 0, static_cast<int>(path.size()) - 1, context);
}
