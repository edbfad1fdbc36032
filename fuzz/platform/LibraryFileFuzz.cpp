// Library files read as data: the ELF section reader, the version record read out of a library file
// and the check of a library's loadable segments before it is mapped, over any file.

#include "core/files/ElfSection.h"
#include "core/files/kVersionInfo.h"
#include "fuzz/FuzzScratchFile.h"
#include "reslib/SharedLibraryFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("library.so");
  file.Write(data, size);
  ReadElfSection(file.Path(), kVersionSectionName);
  const kVersionInfo info(file.Path());
  info.GetString("FileVersion");
  SharedLibraryFileProblem(file.Path());
  return 0;
}
