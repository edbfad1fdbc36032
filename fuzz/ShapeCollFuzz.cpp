// Shape collections: any bytes read as the member list of a layer, a symbol or a workbook, each member
// a class-tagged shape with its identifier, flags, properties and style chain (line shapes with their
// figures and terminators among them). The collection read, whole or cut short, is copied, bounded,
// reordered and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/kShape.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kShapeColl coll;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    coll.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  kShapeColl copy(coll);
  copy.Qry_Bounds();
  kShape* first = nullptr;
  if (copy.Qry_First(first)) {
    first->Qry_Property(10);
    first->Qry_Property(510);
    copy.Exec_BringToFront(first->Qry_Id());
    copy.Exec_Move(first->Qry_Id(), 0);
  }
  copy.AddTail(std::make_unique<kShape>());

  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy.Serialize(storing);
  storing.Close();
  return 0;
}
