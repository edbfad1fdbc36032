// The options sheet's reading of app.ini: every option it manages is read from any file, written back,
// and a second read and write of what the first wrote leaves the file as it was. The length texts read
// go through the pages' length fields as a page shows them, in both unit systems: a text a field
// accepted is accepted again as it shows it.

#include "attributes/ui/options/LengthFields.h"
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

// Commits the text in the field as its page does, then what the field shows once more.
void CommitTwice(LengthFamily family, UINT control, const std::string& text)
{
  for (const bool metric : {false, true}) {
    const LengthCommit first = CommitLengthText(family, control, text, metric, true);
    StepLengthText(family, control, text, metric, true);
    StepLengthText(family, control, text, metric, false);
    if (first.accepted && !CommitLengthText(family, control, first.text, metric, true).accepted) {
      std::fputs("a length field refuses the text it showed for an accepted one\n", stderr);
      std::abort();
    }
  }
}

void ShowInFields(const OptionFields& fields)
{
  CommitTwice(LengthFamily::kPage, 4085, fields.printToScale.leftMargin);
  CommitTwice(LengthFamily::kPage, 4086, fields.printToScale.topMargin);
  CommitTwice(LengthFamily::kPage, 4087, fields.printToScale.rightMargin);
  CommitTwice(LengthFamily::kPage, 4006, fields.printToScale.bottomMargin);
  CommitTwice(LengthFamily::kPage, 4091, fields.exportImage.width);
  CommitTwice(LengthFamily::kPage, 4092, fields.exportImage.height);
  CommitTwice(LengthFamily::kPage, 4093, fields.exportImage.margin);
  CommitTwice(LengthFamily::kWorld, 4100, fields.streets.travelLaneWidth);
  CommitTwice(LengthFamily::kWorld, 4102, fields.streets.shoulderWidth);
  CommitTwice(LengthFamily::kWorld, 4101, fields.streets.curbReturnSetback);
  CommitTwice(LengthFamily::kWorld, 4103, fields.streets.breakLineSetback);
  CommitTwice(LengthFamily::kWorld, 40578, fields.streets.dashLength);
  CommitTwice(LengthFamily::kWorld, 40574, fields.streets.gapLength);
}

void LoadAndSave()
{
  ProfileOptionsStore store;
  OptionSettings settings(store, QuietEnvironment());
  settings.LoadOptions();
  ShowInFields(settings.Fields());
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
