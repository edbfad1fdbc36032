// Drawing records: any bytes read as a drawing in whichever record schema their first byte names,
// with old print settings, a packed or compressed inner block and the repairs after loading. What was
// read, whole or cut short, is stored, copied, searched and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "drawing/kDrawing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
void StoreDrawing(kDrawing& drawing)
{
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  drawing.Serialize(storing);
  storing.Close();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kDrawing drawing;
  CMemFile in(data, size);
  in.SetFilePath("fuzz.bres");
  CArchive loading(&in, CArchive::load);
  try {
    drawing.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  StoreDrawing(drawing);
  kDrawing copy(drawing);
  std::vector<std::string> names;
  copy.Qry_LayerNames(names);
  const DWORD path[] = {1, 1};
  copy.Qry_FindByIdDeep(path, 0, 2);
  copy.Exec_AddLayer("Symbol");
  StoreDrawing(copy);
  return 0;
}
