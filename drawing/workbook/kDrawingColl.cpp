/*
 * Stores and loads the drawing list and rejects loaded members that are not drawings, which is
 * what Qry_DrawingAt's unchecked cast rests on.
 */
#include "drawing/workbook/kDrawingColl.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFile.h"
#include "drawing/drawings/kDrawing.h"
#include "shapes/collections/PackingAhead.h"

void kDrawingColl::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    // The drawings' layer lists are packed on worker threads while the drawings are written in order.
    PackingAhead ahead(ar);
    // Queued before the base class writes the members; the packer lives until that is done.
    for (const auto& member : Qry_Members())
      if (auto* drawing = dynamic_cast<kDrawing*>(member.get()))
        drawing->Qry_Layers().Exec_QueuePacking(ahead);
    kShapeColl::Serialize(ar);
    return;
  }
  kShapeColl::Serialize(ar);
  for (const auto& member : Qry_Members())
    if (!member->IsKindOf(RUNTIME_CLASS(kDrawing))) {
      // Empties the list before throwing, so no foreign member stays behind to be cast to a
      // drawing.
      RemoveAll();
      throw CArchiveException(CArchiveException::badClass, ar.GetFile() ? ar.GetFile()->GetFilePath() : std::string());
    }
}

kDrawing* kDrawingColl::Qry_DrawingAt(std::size_t index) const
{
  const Members& members = Qry_Members();
  return index < members.size() ? static_cast<kDrawing*>(members[index].get()) : nullptr;
}
