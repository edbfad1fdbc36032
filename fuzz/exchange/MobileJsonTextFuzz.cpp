// One JSON file of a device's mobile archive: the first byte chooses which JSON entry of the fixture
// archive the rest of the bytes replace, and the casebook XML is built from the archive.

#include "exchange/mobile/tests/MobileJsonArchive.h"
#include "fuzz/FuzzScratchFile.h"
#include "fuzz/exchange/MobileJsonRun.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("mobile.zip");
  if (size == 0)
    return 0;
  std::vector<mobile_test::ArchiveEntry> entries = mobile_test::JsonArchiveEntries();
  entries[data[0] % entries.size()].data.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  // The empty write makes the harness's folder; minizip then creates the archive anew.
  file.Write(data, 0);
  file.Remove();
  if (!mobile_test::WriteArchive(file.Path().string(), entries))
    std::abort();
  ConvertMobileJson(file.Path().string());
  return 0;
}
