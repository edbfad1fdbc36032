// Shape managers: any bytes read as the member list of a layer or compound shape in the indexed form
// (schema 2, or the older form with its extra bytes). The members read, whole or cut short, are
// selected, reordered, detached and looked up through the index, copied and stored again. The same
// bytes are read as a structure's member list (the manager's form behind one more byte), which is
// rejoined and snapshot.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/collections/scShapeColl.h"
#include "shapes/shape/kShape.h"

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

  // A structure's form is the manager's behind one more byte.
  scShapeColl structure;
  CMemFile structureIn(data, size);
  CArchive structureLoading(&structureIn, CArchive::load);
  try {
    structure.Serialize(structureLoading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  structureLoading.Abort();
  structure.Exec_RejoinAll(0.3);
  CMemFile snapshot;
  CArchive snapshotStoring(&snapshot, CArchive::store);
  structure.SerializeMemberContents(snapshotStoring);
  snapshotStoring.Close();
  return 0;
}
