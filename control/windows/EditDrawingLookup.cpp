/*
 * Settles the workbook first and then looks for the drawing in it, so a result can carry a
 * workbook without a drawing.
 */
#include "control/windows/EditDrawingLookup.h"

#include "casebook/attachments/AttachmentStorage.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/seams/casebook/IAttachColl.h"
#include "core/seams/model/IWorkbook.h"
#include "drawing/workbook/kWrkBk.h"

EditDrawingLookup FindEditDrawing(CCasebookDoc& document, const std::string& key, std::uint32_t drawingId)
{
  EditDrawingLookup found;
  kWrkBk* workbook = nullptr;
  if (key.empty()) {
    found.workbook = document.GetWrkBk();
    workbook = dynamic_cast<kWrkBk*>(document.GetWorkbookObject());
  } else if (IAttachColl* attachments = document.GetAttachColl()) {
    found.workbook = attachments->Qry_ByProperty(kPropAttachmentGuid, key);
    // The cast gives null for a missing attachment or one that is no kWrkBk; found.workbook keeps
    // what the query returned either way.
    workbook = dynamic_cast<kWrkBk*>(found.workbook);
  }
  if (workbook != nullptr)
    found.drawing = workbook->Qry_DrawingById(drawingId);
  return found;
}
