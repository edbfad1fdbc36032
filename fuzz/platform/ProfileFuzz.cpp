// The profile (INI) reader: every section, key and value of any file is read; a value written into
// the file is then read back as written, whatever the file held around it.

#include "fuzz/FuzzScratchFile.h"
#include "profile/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("input.ini");
  // The reader keeps a parsed copy while size and time are unchanged; two inputs of one size written
  // within the clock's step would share it. A read of the missing file drops that copy.
  file.Remove();
  profile::ReadSections(file.Path());
  file.Write(data, size);

  for (const std::string& section : profile::ReadSections(file.Path()))
    for (const std::string& key : profile::ReadKeys(file.Path(), section)) {
      profile::ReadString(file.Path(), section, key);
      profile::ReadString(file.Path(), section, key, 3);
      if (auto value = profile::ReadString(file.Path(), section, key))
        profile::ParseInt(*value);
    }

  if (!profile::WriteString(file.Path(), "Fuzz", "Key", "value")) {
    std::fputs("the profile could not be written\n", stderr);
    std::abort();
  }
  if (profile::ReadString(file.Path(), "Fuzz", "Key") != "value") {
    std::fputs("a value written into the profile reads back otherwise\n", stderr);
    std::abort();
  }
  return 0;
}
