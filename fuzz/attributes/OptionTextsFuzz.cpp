// The user-writable files of the options pages: a zeruriz customization file applied to the texts of
// the "Labels & Text" grid, and a default collections file read by Restore Defaults. Any bytes end in
// the grid or the list as it was, with only wordings or checks changed: no row or item is added,
// removed or renamed, and a file that is not read changes nothing at all.

#include "attributes/ui/optionpages/SymbolCollectionChoices.h"
#include "attributes/ui/optionpages/ZerurizTextGroups.h"
#include "fuzz/FuzzScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<ZerurizTextRow> DefaultRows()
{
  return {{"Driver's License", "Driver's License"}, {"License Number", "License Number"}, {"Vehicle", "Vehicle"}};
}

std::vector<SymbolCollectionItem> DefaultItems()
{
  return {{"Signs", "Signs", false}, {"Vehicles", "Vehicles", true}, {"Vehicles - Trucks", "Vehicles - Trucks", true}};
}

void CheckTexts(const std::string& path)
{
  std::vector<ZerurizTextRow> rows = DefaultRows();
  const bool read = ApplyZerurizCustomizationFile(rows, path);
  const std::vector<ZerurizTextRow> defaults = DefaultRows();
  if (rows.size() != defaults.size())
    std::abort();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].locText != defaults[row].locText)
      std::abort();
    if (!read && rows[row].wording != defaults[row].wording)
      std::abort();
  }
}

void CheckCollections(const std::string& path)
{
  SymbolCollectionChoices choices;
  choices.Fill(DefaultItems());
  const bool read = choices.RestoreDefaults(path, [](const std::string& name) { return name; });
  const std::vector<SymbolCollectionItem> defaults = DefaultItems();
  const std::vector<SymbolCollectionItem>& items = choices.Items();
  if (items.size() != defaults.size())
    std::abort();
  for (std::size_t item = 0; item < items.size(); ++item) {
    if (items[item].name != defaults[item].name || items[item].shown != defaults[item].shown)
      std::abort();
    if (!read && items[item].checked != defaults[item].checked)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("defaults.xml");
  const std::string path = file.Write(data, size).string();
  CheckTexts(path);
  CheckCollections(path);
  return 0;
}
