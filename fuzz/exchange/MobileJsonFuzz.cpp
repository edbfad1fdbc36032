// A mobile archive from a device whose casebook XML is built from its JSON files: the bytes are the
// archive.

#include "fuzz/FuzzScratchFile.h"
#include "fuzz/exchange/MobileJsonRun.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("mobile.zip");
  file.Write(data, size);
  ConvertMobileJson(file.Path().string());
  return 0;
}
