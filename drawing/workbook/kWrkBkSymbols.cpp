// The workbook's symbols built from its first drawing, and the scale and the stored layers of all its
// drawings.
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"

// An empty workbook gives a null symbol, so the caller must test the result before using it.
std::unique_ptr<kShape> kWrkBk::Qry_FirstDrawingSymbol(const kDgmScale& scale) const
{
  kDrawing* first = Qry_DrawingCount() > 0 ? Qry_DrawingAt(0) : nullptr;
  return first != nullptr ? first->Exec_MakeSymbol(scale) : nullptr;
}

std::unique_ptr<kShape> kWrkBk::Qry_FirstDrawingDragSymbol(const kDgmScale& scale) const
{
  kDrawing* first = Qry_DrawingCount() > 0 ? Qry_DrawingAt(0) : nullptr;
  return first != nullptr ? first->Qry_DragSymbol(scale) : nullptr;
}

void kWrkBk::Exec_SetScaleAll(const kDgmScale& scale)
{
  for (int i = 0; i < Qry_DrawingCount(); ++i)
    if (kDrawing* drawing = Qry_DrawingAt(i))
      drawing->Exec_SetScale(scale);
}

// One drawing with unreadable layers does not stop the loop: its name is noted and the following
// drawings are still expanded. The names come back in drawing order.
std::vector<std::string> kWrkBk::Exec_ExpandAllLayers()
{
  std::vector<std::string> unreadable;
  for (int i = 0; i < Qry_DrawingCount(); ++i) {
    kDrawing* drawing = Qry_DrawingAt(i);
    if (!drawing)
      continue;
    kLayerColl& layers = drawing->Qry_Layers();
    layers.Exec_EnsureLoaded();
    // Asked after the load, so that the answer also covers layers which were still in their stored
    // form until now.
    if (layers.Qry_Unreadable())
      unreadable.push_back(drawing->GetName());
  }
  return unreadable;
}
