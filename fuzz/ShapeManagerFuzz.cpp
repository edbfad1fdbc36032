// Shape managers: any bytes read as the member list of a layer or compound shape in the indexed form
// (schema 2, or the older form with its extra bytes). The members read, whole or cut short, are
// selected, reordered, detached and looked up through the index, copied and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "geometry/figures/kDrawWndContext.h"
#include "shapes/kShape.h"
#include "shapes/kShapeManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kShapeManager manager;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    manager.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  kDrawWndContext context;
  manager.Exec_SelectAll(context);
  kShape* first = nullptr;
  kShape* last = nullptr;
  if (manager.Qry_First(first) && manager.Qry_Last(last)) {
    const DWORD firstId = first->Qry_Id();
    const DWORD lastId = last->Qry_Id();
    manager.Exec_MoveBefore(firstId, lastId);
    manager.Exec_BringToFront(lastId);
    manager.Exec_SendToBack(firstId);
    manager.Exec_Detach(lastId);
    manager.Exec_Reselect(firstId);
  }
  std::vector<DWORD> ids;
  manager.Qry_SelectedIds(ids);
  manager.Qry_BoundsOfIds(ids);
  for (DWORD id : ids)
    manager.Qry_HasId(id);
  manager.AddTail(std::make_unique<kShape>());

  kShapeManager copy(manager);
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy.Serialize(storing);
  storing.Close();
  return 0;
}
