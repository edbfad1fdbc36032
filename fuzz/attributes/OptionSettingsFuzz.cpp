// The options sheet's reading of app.ini: every option it manages is read from any file, written back,
// and a second read and write of what the first wrote leaves the file as it was.

#include "attributes/ui/options/OptionSettings.h"
#include "core/language/LoadResString.h"
#include "fuzz/FuzzScratchFile.h"
#include "profile/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// The unit words the lengths are written with.
std::string UnitWord(UINT number)
{
  static const std::map<UINT, std::string> words = {{6641, "FT|FOOT|FEET|'"},
                                                    {6642, "IN|INCH|\""},
                                                    {6644, "CM|CENTIMETER"},
                                                    {6645, "M|METER"},
                                                    {6648, "PT|POINT|PTS"},
                                                    {6650, "m"},
                                                    {6651, "cm"},
                                                    {6652, "ft"},
                                                    {6655, "in"},
                                                    {6659, "Pts"}};
  const auto word = words.find(number);
  return word == words.end() ? std::string() : word->second;
}

OptionsEnvironment QuietEnvironment()
{
  OptionsEnvironment environment;
  environment.isMetric = [] { return false; };
  environment.zerurizCount = [] { return 1; };
  environment.languageCount = [] { return 2; };
  environment.messageBox = [](const std::string&, UINT) { return 0; };
  return environment;
}

std::string Contents(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void LoadAndSave()
{
  ProfileOptionsStore store;
  OptionSettings settings(store, QuietEnvironment());
  settings.LoadOptions();
  settings.SaveOptions({});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("app.ini");
  static const bool ready = [] {
    SetStringSource(UnitWord);
    profile::SetApplicationProfile(file.Path());
    return true;
  }();
  static_cast<void>(ready);
  // A read of the missing file drops the reader's parsed copy of the last input.
  file.Remove();
  profile::ReadSections(file.Path());
  file.Write(data, size);

  LoadAndSave();
  const std::string first = Contents(file.Path());
  LoadAndSave();
  if (Contents(file.Path()) != first) {
    std::fputs("the options written back change when read and written once more\n", stderr);
    std::abort();
  }
  return 0;
}
