/*
 * Turns the "|"-separated unit strings of the current language into keyword records, row by row,
 * and keeps the point words a second time as plain texts.
 */
#include "core/settings/WorldUnitList.h"

#include "core/base/GlobalUtil.h"
#include "core/language/LoadResString.h"

namespace {

struct UnitString {
  UINT number;
  int unit;
};

constexpr UINT kPointWordsString = 6648;

// The row order becomes the search order of the list, so moving a row changes which unit is tried
// first.
constexpr UnitString kUnitStrings[] = {
    {6642, kWorldUnit::kInch},
    {6641, kWorldUnit::kFoot},
    {6644, kWorldUnit::kCentimetre},
    {6645, kWorldUnit::kMetre},
    {kPointWordsString, kWorldUnit::kPoint},
};

}  // namespace

WorldUnitList BuildWorldUnitList()
{
  WorldUnitList list;
  for (const UnitString& row : kUnitStrings)
    for (std::string& word : GlobalUtil::SplitString(LoadResString(row.number), "|"))
      list.units.push_back(std::make_shared<kWorldUnit>(std::move(word), row.unit));
  list.pointWords = GlobalUtil::SplitString(LoadResString(kPointWordsString), "|");
  return list;
}
