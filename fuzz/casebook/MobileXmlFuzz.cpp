// Casebook XML as the import check reads it: any bytes taken as XML text, its metadata read and its
// mobile viewports converted, each image attachment's Base64 bits decoded and turned into a drawing
// stream (without imaging and work folder, the stream of an empty site drawing).

#include "casebook/xml/CasebookXMLUtil.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  std::string error;
  CasebookXMLUtil reader(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!error.empty())
    return 0;
  std::string message;
  reader.ConvertMobileXml(message);
  return 0;
}
