// Drawing records: any bytes read as a drawing in whichever record schema their first byte names,
// with old print settings, a packed or compressed inner block and the repairs after loading. What was
// read, whole or cut short, is stored, copied, searched and stored again. The same bytes are read as a
// web editor drawing too: the drawing's record, its two texts and the picture's rebuild.

#include "drawing/drawings/kDrawing.h"
#include "fuzz/RecordRoundTrip.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kDrawing drawing;
  LoadRecord(drawing, data, size);

  StoreRecord(drawing);
  kDrawing copy(drawing);
  std::vector<std::string> names;
  copy.Qry_LayerNames(names);
  const DWORD path[] = {1, 1};
  copy.Qry_FindByIdDeep(path, 0, 2);
  copy.Exec_AddLayer("Symbol");
  StoreRecord(copy);

  kSvgDrawing web;
  LoadRecord(web, data, size);
  StoreRecord(web);
  kSvgDrawing webCopy(web);
  StoreRecord(webCopy);
  return 0;
}
