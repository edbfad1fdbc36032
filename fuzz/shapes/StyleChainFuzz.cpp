// Style chains: any bytes read as the head of a shape's style with the components chained behind it,
// as every stored shape carries one. The style read, whole or cut short, is copied, scaled, merged
// into a copy and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "shapes/styles/kStyle.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kStyle head;
  CMemFile in(data, size);
  CArchive loading(&in, CArchive::load);
  try {
    head.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  kStyle copy(head);
  copy.Exec_Scale(0.5);
  head.Exec_MergeTo(copy);
  copy.Assign(head);

  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy.Serialize(storing);
  storing.Close();
  return 0;
}
