// Custom list collections: any bytes read as the collection a casebook stores after its workbook, its
// lists with their items and its shape-list links, each a class-tagged object. The collection read,
// whole or cut short, is queried, has a shape's links taken out and put back, and is stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "shapes-symbols/lists/kCustomListColl.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kCustomListColl lists;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    lists.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  for (const auto& list : lists.Qry_Lists()) {
    list->Qry_RtfTable();
    for (const auto& item : list->Qry_Items().Qry_Items())
      lists.Qry_Item(list->Qry_Id(), item->Qry_Id());
  }
  if (lists.Qry_Links().Qry_Count() > 0) {
    const kShapeListLink& link = *lists.Qry_Links().Qry_Links().front();
    const GlobalBlock removed = lists.Exec_RemoveEntries(link.Qry_DrawingId(), link.Qry_LayerId(), link.Qry_ShapeId());
    lists.Exec_RestoreEntries(removed);
  }
  lists.Exec_PruneLinks();

  CMemFile out;
  CArchive storing(&out, CArchive::store);
  lists.Serialize(storing);
  storing.Close();
  return 0;
}
