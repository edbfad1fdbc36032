// The workbook's diagrams turned into drawings of the web diagram editor.
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"

#include <algorithm>
#include <vector>

void kWrkBk::ConvertDiagramsToSvg()
{
  std::vector<DWORD> diagrams;
  Qry_DiagramIds(diagrams);
  std::vector<DWORD> order;
  Qry_DrawingIds(order);
  for (const DWORD id : diagrams) {
    kDrawing* diagram = Qry_DrawingById(id);
    if (diagram == nullptr)
      continue;
    std::unique_ptr<kDrawing> converted = kDrawing::CreateWebEditorDrawing(*diagram);
    if (!converted)
      return;
    // The drawing that follows the diagram, so the converted one takes its place (0: the end).
    const auto at = std::ranges::find(order, id);
    const DWORD next = at != order.end() && at + 1 != order.end() ? *(at + 1) : 0;
    converted->SetId(id);
    std::unique_ptr<kDrawing> replaced = Exec_DetachDrawing(id);
    // A refused placement keeps the diagram as it was: nothing of it is lost.
    if (!Exec_PlaceDrawing(converted, next))
      Exec_PlaceDrawing(replaced, next);
  }
}
