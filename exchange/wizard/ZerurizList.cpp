/*
 * Turns loaded zerurizs into list entries. Each group token of a zeruriz is joined with its master
 * file to a hide key, and the entry is offered to `insert` unless the hidden list contains that
 * key. The caller decides where an entry goes, and SortedPosition gives it the index.
 */
#include "exchange/wizard/ZerurizList.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/DocProperties.h"

#include <algorithm>
#include <cstdint>

namespace case_wizard {
namespace {

constexpr std::uint16_t kPropMasterFile = 1;

}  // namespace

std::string ZerurizHideKey(const std::string& token, const std::string& masterFile)
{
  return "|" + token + masterFile + "|";
}

std::vector<std::string> ZerurizGroupTokens(const ICasebookDocument& zeruriz)
{
  std::string text = zeruriz.GetDocProperty(kDocPropFsGroupName);
  if (text.empty())
    text = zeruriz.GetDocProperty(kDocPropFsDescription);
  std::vector<std::string> tokens;
  std::size_t start = 0;
  // A bar at the end still yields a last, empty piece, which is dropped: "A| B |" gives "A" and
  // "B". The final piece sets `start` to size + 1, which ends the loop.
  while (start <= text.size()) {
    const std::size_t bar = std::min(text.find('|', start), text.size());
    std::string token = TextUtil::Trim(std::string_view(text).substr(start, bar - start));
    if (!token.empty())
      tokens.push_back(std::move(token));
    start = bar + 1;
  }
  return tokens;
}

void PopulateZerurizList(const std::vector<std::shared_ptr<ICasebookDocument>>& zerurizs, const std::string& hiddenList,
                         const std::function<bool(const ZerurizEntry&)>& insert)
{
  for (const auto& zeruriz : zerurizs) {
    if (!zeruriz)
      continue;
    const std::string masterFile = zeruriz->GetDocProperty(kPropMasterFile);
    for (const std::string& token : ZerurizGroupTokens(*zeruriz)) {
      const std::string key = ZerurizHideKey(token, masterFile);
      // A plain substring search; the bars at both ends keep a key from matching inside a longer
      // one.
      if (hiddenList.find(key) != std::string::npos)
        continue;
      if (!insert({zeruriz->GetDocProperty(kDocPropFsDescription), zeruriz}))
        QLOG(kLogWarning) << "Failed to load file in caseselect: " << key;
    }
  }
}

int SortedPosition(const std::vector<ZerurizEntry>& entries, const std::string& text)
{
  // The entries must already be sorted by this same comparison.
  const auto at = std::upper_bound(
      entries.begin(), entries.end(), text,
      [](const std::string& t, const ZerurizEntry& e) { return TextUtil::CompareNoCase(t, e.text) < 0; });
  return static_cast<int>(at - entries.begin());
}

}  // namespace case_wizard
