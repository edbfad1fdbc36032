#include "drawing/workbook/kDrawingColl.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFile.h"
#include "drawing/drawings/kDrawing.h"

void kDrawingColl::Serialize(CArchive& ar)
{
  kShapeColl::Serialize(ar);
  if (ar.IsStoring())
    return;
  for (const auto& member : Qry_Members())
    if (!member->IsKindOf(RUNTIME_CLASS(kDrawing))) {
      RemoveAll();
      throw CArchiveException(CArchiveException::badClass, ar.GetFile() ? ar.GetFile()->GetFilePath() : std::string());
    }
}

kDrawing* kDrawingColl::Qry_DrawingAt(std::size_t index) const
{
  const Members& members = Qry_Members();
  return index < members.size() ? static_cast<kDrawing*>(members[index].get()) : nullptr;
}
