// The new case page's zeruriz list from the zerurizs' texts and the stored hidden list: the first line
// of the input is the hidden list, each further line a zeruriz ("description", tab, group text, tab,
// master file). Whatever the texts, every entry shows its own zeruriz's description and holds that
// zeruriz, a zeruriz is offered once per group name its hide key does not hide, the group names are
// trimmed and free of bars, and the sorted list stays sorted.

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "exchange/wizard/ZerurizList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMostZerurizs = 8;

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

std::vector<std::string_view> Lines(std::string_view input)
{
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= input.size() && lines.size() <= kMostZerurizs) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::shared_ptr<ICasebookDocument> ZerurizOf(std::string_view line)
{
  auto zeruriz = std::make_shared<CCasebookDoc>();
  const std::uint16_t properties[] = {CCasebookDoc::kPropFsDescription, 19, CCasebookDoc::kPropFsMasterFile};
  std::size_t field = 0;
  std::string text;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || (line[i] == '\t' && field < 2)) {
      zeruriz->SetDocProperty(properties[field++], text);
      text.clear();
    } else {
      text.push_back(line[i]);
    }
  }
  return zeruriz;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::vector<std::string_view> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string hidden(lines.front());
  std::vector<std::shared_ptr<ICasebookDocument>> zerurizs;
  for (std::size_t i = 1; i < lines.size(); ++i)
    zerurizs.push_back(ZerurizOf(lines[i]));

  std::vector<case_wizard::ZerurizEntry> sorted;
  std::vector<const ICasebookDocument*> offered;
  bool refuse = false;
  case_wizard::PopulateZerurizList(zerurizs, hidden, [&](const case_wizard::ZerurizEntry& entry) {
    if (!entry.zeruriz || entry.text != entry.zeruriz->GetDocProperty(CCasebookDoc::kPropFsDescription))
      Fail("an entry shows another zeruriz's description");
    offered.push_back(entry.zeruriz.get());
    sorted.insert(sorted.begin() + case_wizard::SortedPosition(sorted, entry.text), entry);
    // Every other entry is refused, as a full list box would.
    refuse = !refuse;
    return !refuse;
  });

  for (const auto& zeruriz : zerurizs) {
    std::size_t shown = 0;
    for (const std::string& token : case_wizard::ZerurizGroupTokens(*zeruriz)) {
      if (token.empty() || token.find('|') != std::string::npos || TextUtil::Trim(token) != token)
        Fail("a group name is empty, holds a bar or is not trimmed");
      const std::string key = case_wizard::ZerurizHideKey(token, zeruriz->GetDocProperty(1));
      if (hidden.find(key) == std::string::npos)
        ++shown;
    }
    if (static_cast<std::size_t>(std::count(offered.begin(), offered.end(), zeruriz.get())) != shown)
      Fail("a zeruriz is not offered once per group name it is not hidden under");
  }
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (TextUtil::CompareNoCase(sorted[i - 1].text, sorted[i].text) > 0)
      Fail("the zeruriz list is out of order");
  return 0;
}
