// The attachment collection's operations on attached files, which their wrapping drawings carry out.

#include "drawing/attachments/kAttachColl.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"

// Finds the wrapped file drawing behind an attachment's guid and passes open and save-as requests
// on to it. Both requests share the one lookup and return 0 when it yields null.
kStrmWrapDrawing* kAttachColl::Qry_WrappedFile(const std::string& guid) const
{
  kWrkBk* attachment = nullptr;
  if (Qry_ByProperty(kPropGuid, guid, attachment) == 0)
    return nullptr;
  // The cast also gives null when the first drawing is missing or of another class.
  return dynamic_cast<kStrmWrapDrawing*>(attachment->Qry_DrawingAt(0));
}

int kAttachColl::Qry_FirstDrawingImage(ICasebookDocument& document, const std::string& guid)
{
  kStrmWrapDrawing* file = Qry_WrappedFile(guid);
  return file ? file->Exec_Open(document) : 0;
}

int kAttachColl::Exec_SaveAttachmentAs(ICasebookDocument& document, const std::string& guid)
{
  kStrmWrapDrawing* file = Qry_WrappedFile(guid);
  return file ? file->Exec_SaveAs(document) : 0;
}
