// Workbook records: any bytes read as an attachment collection, the workbook collection's record with
// the attachments' types taken over (first byte even), or a workbook (odd), under a zeruriz file name
// when the first byte's second bit is set, so that old workbooks run the upgrade of their diagram
// links either way. What was read, whole or cut short, is queried over its forms, names and the
// attachments' order and labels, and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/formgroups/kFormGroup.h"
#include "drawing/workbook/kWrkBk.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {
void Store(CObject& object)
{
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  object.Serialize(storing);
  storing.Close();
}

void Query(kWrkBk& workbook)
{
  std::vector<DWORD> ids;
  workbook.Qry_DrawingIds(ids);
  for (const DWORD id : ids) {
    const kDrawing* drawing = workbook.Qry_DrawingById(id);
    bool mayDelete = false;
    bool mayMoveUp = false;
    bool mayMoveDown = false;
    workbook.Qry_FormEditState(drawing, mayDelete, mayMoveUp, mayMoveDown);
    workbook.Qry_FormPageLabel("Page # of # #", id, 1);
    workbook.Qry_NextVisibleForm(id);
    workbook.Qry_PrevVisibleForm(id);
    workbook.Qry_UniqueDrawingName(drawing->GetName());
    workbook.Qry_DrawingByNameOrLabel(drawing->GetName(), id);
    workbook.Qry_FormGroupOfDrawing(id);
  }
  std::vector<std::unique_ptr<kFormGroup>> groups;
  workbook.Qry_FormGroups(groups);
  std::vector<std::unique_ptr<kActiveFormGroup>> active;
  workbook.Qry_ActiveFormGroups(active);
  workbook.Exec_NextDrawingNumber();
  workbook.Qry_ChangeCountList();
  workbook.Exec_MoveDrawingDown(0);
  workbook.Exec_MoveDrawingUp(1);
  Store(workbook);
}

void QueryAttachments(kAttachColl& attachments)
{
  kWrkBk* last = nullptr;
  if (!attachments.Qry_Last(last))
    return;
  const std::string guid = last->Qry_Property(kPropGuid);
  attachments.Qry_ExhibitLabel(guid, true);
  attachments.Exec_MoveAttachment(guid, -1);
  std::string neighbour;
  attachments.Exec_DeleteByProperty(kPropGuid, guid, neighbour);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const bool single = (data[0] & 1) != 0;
  kWrkBk workbook;
  kAttachColl collection;
  CMemFile in(data + 1, size - 1);
  in.SetFilePath((data[0] & 2) != 0 ? "fuzz.brfs" : "fuzz.kvd");
  CArchive loading(&in, CArchive::load);
  try {
    if (single)
      workbook.Serialize(loading);
    else
      collection.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  if (single)
    Query(workbook);
  for (int i = 0; i < collection.Qry_Count(); ++i) {
    kWrkBk* member = nullptr;
    collection.Qry_At(i, member);
    Query(*member);
  }
  Store(collection);
  QueryAttachments(collection);
  return 0;
}
