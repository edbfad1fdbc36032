// The spelling options file from outside: the bytes are "SpellCheckOptions.cfg" of a user folder,
// perhaps one copied from another profile. Whatever it holds, loading leaves a usable language name
// whose dictionary paths stay in their folders, and rewrites the file so that it reads back the same.

#include "afx/Codepage.h"
#include "fuzz/FuzzScratchFile.h"
#include "spell/CSpellOptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

bool StaysIn(const std::string& folder, const std::string& path)
{
  return std::filesystem::path(path).parent_path() == std::filesystem::path(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("SpellCheckOptions.cfg");
  file.Write(data, size);
  const std::string folder = file.Path().parent_path().string();
  CSpellOptions options;
  options.Init(folder, folder);
  const std::string language = options.GetLanguage();
  if (language.empty())
    Fail("the language name is empty after loading\n");
  if (!StaysIn(folder, options.GetUserPath()) || !StaysIn(folder, options.GetCustomPath()) ||
      !StaysIn(folder, options.GetReplacePath()) || !StaysIn(folder + "/dic", options.GetHunspellPath()))
    Fail("a dictionary path leaves its folder\n");

  CSpellOptions back;
  back.Init(folder, folder);
  if (back.GetAutoReplace() != options.GetAutoReplace() || back.GetIgnoreUppercase() != options.GetIgnoreUppercase() ||
      back.GetIgnoreNumbers() != options.GetIgnoreNumbers() ||
      back.GetIgnoreAddresses() != options.GetIgnoreAddresses() ||
      back.GetIgnoredWordsPersist() != options.GetIgnoredWordsPersist() ||
      back.GetCheckAfterWordOnly() != options.GetCheckAfterWordOnly())
    Fail("a switch reads back otherwise\n");
  // A name read in the Unicode form may hold characters the stored form has not: those come back as '?'.
  if (Cp1252ToUtf8(Utf8ToCp1252(language)) == language && back.GetLanguage() != language)
    Fail("the language name reads back otherwise\n");
  return 0;
}
