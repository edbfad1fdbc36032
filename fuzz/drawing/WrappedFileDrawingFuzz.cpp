// Wrapped-file drawing records: any bytes read as the drawing of an attached file, with its source
// path, a content length taken from the bytes and the storage name. What was read, whole or cut
// short, is stored, copied, renamed and stored again.

#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "fuzz/RecordRoundTrip.h"
#include "shapes/events/kBroadcastResources.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  kStrmWrapDrawing drawing;
  LoadRecord(drawing, data, size);

  StoreRecord(drawing);
  kStrmWrapDrawing copy(drawing);
  std::map<std::string, std::string> renamed{{drawing.Qry_StorageName(), "renamed"}};
  kBroadcastResources resources;
  resources.replacementMap = &renamed;
  drawing.Ntfy_broadcast("GUIDS_ATTACH_REPLACED", {}, resources);
  StoreRecord(drawing);
  StoreRecord(copy);
  return 0;
}
