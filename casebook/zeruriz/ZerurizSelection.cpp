#include "casebook/zeruriz/ZerurizSelection.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/base/GlobalUtil.h"
#include "core/base/StringHelpers.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/DocProperties.h"
#include "core/tables/ZerurizCache.h"
#include "profile/ProfileFile.h"

#include <algorithm>
#include <cstdint>

namespace zeruriz_selection {
namespace {

constexpr const char* kSection = "ZerurizCustomSettings";
constexpr const char* kHiddenKey = "HideZerurizFileNames";
constexpr const char* kSystemZeruriz = "SYSTEM.BRFS";
constexpr std::uint16_t kPropMasterFile = 1;

// The text without carriage returns, line feeds and NUL characters.
std::string WithoutLineBreaks(std::string text)
{
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  return text;
}

// Orders item texts as the tree sorts them: without regard to letter case.
bool TextBefore(const TreeItem& a, const TreeItem& b)
{
  return AsciiUpper(a.text) < AsciiUpper(b.text);
}

// Appends the entry's key to the list.
void AppendKey(std::string& hiddenList, const std::string& entry)
{
  AppendHiddenKey(hiddenList, HiddenKey(entry));
}

// The group's entry at the index; null when the group or the index is not there.
const std::string* EntryAt(const GroupMap& groups, const std::string& group, std::size_t index)
{
  const auto found = groups.find(group);
  if (found == groups.end() || index >= found->second.size())
    return nullptr;
  return &found->second[index];
}

}  // namespace

GroupFactsMap GroupZerurizFacts(const std::vector<ZerurizFacts>& zerurizs, const std::string& miscellaneous)
{
  GroupFactsMap groups;
  for (const ZerurizFacts& zeruriz : zerurizs) {
    const std::string description = WithoutLineBreaks(zeruriz.description);
    const std::string masterFile = WithoutLineBreaks(zeruriz.masterFile);
    if (description.empty() || AsciiUpper(masterFile) == kSystemZeruriz)
      continue;
    std::string groupText = WithoutLineBreaks(zeruriz.groupName);
    if (groupText.empty())
      groupText = description;
    if (groupText.empty())
      groupText = miscellaneous;
    // Every piece names a group of its own; pieces that are blank are no group.
    for (const std::string& group : GlobalUtil::NewSplitWords(groupText, "|", false))
      groups[group].push_back({description, groupText, masterFile});
  }
  return groups;
}

GroupMap GroupZerurizs(const std::vector<ZerurizFacts>& zerurizs, const std::string& miscellaneous)
{
  GroupMap groups;
  for (const auto& [group, members] : GroupZerurizFacts(zerurizs, miscellaneous))
    for (const ZerurizFacts& zeruriz : members)
      groups[group].push_back(zeruriz.description + "|" + group + zeruriz.masterFile);
  return groups;
}

std::string EntryDescription(const std::string& entry)
{
  return entry.substr(0, entry.find('|'));
}

std::string HiddenKey(const std::string& entry)
{
  const std::size_t bar = entry.find('|');
  return (bar == std::string::npos ? std::string() : entry.substr(bar + 1)) + "|";
}

bool IsHidden(const std::string& hiddenList, const std::string& entry)
{
  return HoldsHiddenKey(hiddenList, HiddenKey(entry));
}

void AppendHiddenKey(std::string& hiddenList, const std::string& key)
{
  if (hiddenList.empty())
    hiddenList = "|";
  hiddenList += key;
}

bool HoldsHiddenKey(const std::string& hiddenList, const std::string& key)
{
  return hiddenList.find("|" + key) != std::string::npos;
}

std::vector<TreeItem> BuildTree(const GroupMap& groups, const std::string& hiddenList)
{
  std::vector<TreeItem> tree;
  for (const auto& [group, entries] : groups) {
    TreeItem item{group, 0, false, {}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const bool shown = !IsHidden(hiddenList, entries[i]);
      // The group item carries the check mark of the zeruriz named like the group.
      if (EntryDescription(entries[i]) != group)
        item.children.push_back(TreeItem{EntryDescription(entries[i]), i, shown, {}});
      item.checked = item.checked || shown;
    }
    std::stable_sort(item.children.begin(), item.children.end(), TextBefore);
    tree.push_back(std::move(item));
  }
  std::stable_sort(tree.begin(), tree.end(), TextBefore);
  return tree;
}

std::string HiddenListOf(const std::vector<TreeItem>& tree, const GroupMap& groups)
{
  std::string hiddenList;
  for (const TreeItem& group : tree) {
    if (!group.checked) {
      if (const std::string* entry = EntryAt(groups, group.text, group.index))
        AppendKey(hiddenList, *entry);
      // The zerurizs the group item stands for are hidden with it, wherever they stand in the group's
      // list; the first entry alone may be another zeruriz of the group.
      const auto found = groups.find(group.text);
      for (std::size_t i = 0; found != groups.end() && i < found->second.size(); ++i)
        if (i != group.index && EntryDescription(found->second[i]) == group.text)
          AppendKey(hiddenList, found->second[i]);
    }
    for (const TreeItem& child : group.children)
      if (!child.checked)
        if (const std::string* entry = EntryAt(groups, group.text, child.index))
          AppendKey(hiddenList, *entry);
  }
  return hiddenList;
}

bool AnyGroupChecked(const std::vector<TreeItem>& tree)
{
  return std::any_of(tree.begin(), tree.end(), [](const TreeItem& group) { return group.checked; });
}

std::vector<ZerurizFacts> FactsOf(const std::vector<ZerurizCache::ZerurizPtr>& zerurizs)
{
  std::vector<ZerurizFacts> facts;
  for (const ZerurizCache::ZerurizPtr& zeruriz : zerurizs)
    if (zeruriz)
      facts.push_back({zeruriz->GetDocProperty(kDocPropFsDescription), zeruriz->GetDocProperty(kDocPropFsGroupName),
                       zeruriz->GetDocProperty(kPropMasterFile)});
  return facts;
}

std::vector<ZerurizFacts> LoadedZerurizs()
{
  ZerurizCache* zerurizs = CurrentZerurizList();
  if (zerurizs == nullptr || zerurizs->GetZerurizCount() == 0)
    return {};
  return FactsOf(zerurizs->FolderZerurizs());
}

std::string ReadHiddenList()
{
  // Read without the settings reader's 4095-character cut, which would show the zerurizs hidden past
  // it as shown and lose them at the next OK.
  return profile::ReadString(profile::ApplicationProfile(), kSection, kHiddenKey).value_or(std::string());
}

bool WriteHiddenList(const std::string& hiddenList)
{
  return IniWriteString(kSection, kHiddenKey, std::string_view(hiddenList));
}

}  // namespace zeruriz_selection
