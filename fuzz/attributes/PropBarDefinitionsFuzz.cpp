// The property-bar definitions: any text read as the definitions document, built for a few
// selections. Rows never go back, every record is as read (no control yet), a kind other than a label
// or a line break appears once, and the action text is whole "id=descrip;" records.

#include "attributes/propbar/PropBarDefinitions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

void CheckItems(const std::vector<cDef>& items)
{
  std::unordered_set<std::string> kinds;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].ctlId != 0 || items[i].row < 0)
      std::abort();
    if (i > 0 && items[i].row < items[i - 1].row)
      std::abort();
    if (items[i].id != "text_static" && items[i].id != "newline" && !kinds.insert(items[i].id).second)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PropBarDefinitions definitions(text);
  const std::string& actions = definitions.ActionText();
  if (!actions.empty() && actions.back() != ';')
    std::abort();
  const PropBarSelection selections[] = {
      {"generic", "", 0},           {"multiple", "", 0}, {"kcrater", "text", 0x4},
      {"kcrater:prof", "arc_s", 0}, {"_mark_", "", 0},   {"", "", 0},
  };
  for (const PropBarSelection& selection : selections) {
    const std::vector<cDef> items = definitions.Build(selection);
    if (!definitions.IsLoaded() && !items.empty())
      std::abort();
    CheckItems(items);
  }
  return 0;
}
