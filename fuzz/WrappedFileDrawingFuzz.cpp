// Wrapped-file drawing records: any bytes read as the drawing of an attached file, with its source
// path, a content length taken from the bytes and the storage name. What was read, whole or cut
// short, is stored, copied, renamed and stored again.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "drawing/kStrmWrapDrawing.h"
#include "shapes/kBroadcastResources.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {
void StoreWrapper(kStrmWrapDrawing& drawing)
{
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  drawing.Serialize(storing);
  storing.Close();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kStrmWrapDrawing drawing;
  CMemFile in(data, size);
  in.SetFilePath("fuzz.bres");
  CArchive loading(&in, CArchive::load);
  try {
    drawing.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();

  StoreWrapper(drawing);
  kStrmWrapDrawing copy(drawing);
  std::map<std::string, std::string> renamed{{drawing.Qry_StorageName(), "renamed"}};
  kBroadcastResources resources;
  resources.replacementMap = &renamed;
  drawing.Ntfy_broadcast("GUIDS_ATTACH_REPLACED", {}, resources);
  StoreWrapper(drawing);
  StoreWrapper(copy);
  return 0;
}
