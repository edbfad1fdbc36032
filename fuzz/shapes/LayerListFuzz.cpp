// Layer lists: any bytes read as a drawing's layer list, whose body is either inline or a zlib image
// expanded on first use. The list read, whole or cut short, is stored again untouched, expanded,
// looked up and stored once more.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "shapes/collections/kLayerColl.h"
#include "shapes/shape/kShape.h"

#include <cstddef>
#include <cstdint>

namespace {
void StoreList(kLayerColl& list)
{
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  list.Serialize(storing);
  storing.Close();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kLayerColl list;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    list.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  StoreList(list);
  kLayerColl copy(list);
  kShape* layer = nullptr;
  copy.LookupByName("Base", layer);
  copy.Lookup(1, layer);
  copy.Qry_Bounds();
  StoreList(copy);
  copy.AddTail(std::make_unique<kShape>());
  StoreList(copy);
  return 0;
}
