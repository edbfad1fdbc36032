/*
 * Passes a notice to a shape once the window's event device context is found and yields a document
 * context. If either is missing, the shape hears nothing and the caller is not told.
 */
#include "drawing/shapecommands/ShapeCmdNotices.h"

#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"
#include "shapes/shape/kShapePath.h"

#include <cstdint>

void Ntfy_ShapeNotice(kDrawWndContext& context, kShape& shape, ShapeNotice notice, DWORD drawingId,
                      const std::vector<DWORD>& path)
{
  SDC* dc = Qry_EventDC(&context);
  if (dc == nullptr)
    return;
  ICasebookDocument* document = nullptr;
  kAttachColl* attachments = nullptr;
  IWorkbook* workbook = nullptr;
  std::uint32_t contextDrawing = 0;
  if (!dc->Qry_DocContext(document, attachments, workbook, contextDrawing))
    return;
  // Built from the caller's drawing identifier, not from the one the document context has just
  // returned.
  const kShapePath shapePath(drawingId, path);
  // The families that report links count them; the commands have no use for the count.
  int linkCounter = 0;
  switch (notice) {
  case ShapeNotice::kAdded:
    shape.Ntfy_added(context, linkCounter, shapePath);
    break;
  case ShapeNotice::kRemoved:
    shape.Ntfy_deleted(context, linkCounter, shapePath);
    break;
  case ShapeNotice::kRestored:
    shape.Ntfy_reinserted(context, linkCounter, shapePath);
    break;
  }
}
