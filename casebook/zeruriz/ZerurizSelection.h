#pragma once
// What the zeruriz selections show and store, without a window: the loaded zerurizs grouped by their
// group names, the check states of the group and zeruriz items, and the hidden list, the one
// [ZerurizCustomSettings] HideZerurizFileNames value that the case manager and the options sheet read.
// The start-up selection and the options sheet's zeruriz page both group and keep their lists here.
//
// An entry is "description|group" + "master file"; its hidden key is everything after the first "|"
// and a closing "|". The hidden list is empty or "|" followed by the keys, so a zeruriz hidden in a
// group is found by searching for "|" + its key; hidden in one group it still shows in another.

#include "core/tables/ZerurizCache.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zeruriz_selection {

// The texts of one loaded zeruriz: its description (property 2), its group names (property 19,
// "|"-separated) and its master file name (property 1).
struct ZerurizFacts {
  std::string description;
  std::string groupName;
  std::string masterFile;
};

// The entries of each group, in the order the zerurizs were loaded.
using GroupMap = std::map<std::string, std::vector<std::string>>;
// The zerurizs of each group, in the order they were loaded, their texts cleaned as for GroupMap.
using GroupFactsMap = std::map<std::string, std::vector<ZerurizFacts>>;

// One item of the tree: a group item (index 0) with its zeruriz items, or a zeruriz item whose index
// is its entry's position in the group's list.
struct TreeItem {
  std::string text;
  std::size_t index = 0;
  bool checked = false;
  std::vector<TreeItem> children;
};

// The groups of the zerurizs: each zeruriz goes under every piece of its group text (its group name,
// else its description, else `miscellaneous`), split at "|" and trimmed. Zerurizs without a
// description and the system zeruriz ("System.brfs" in any letter case) are left out. Line breaks and
// NUL characters are dropped from the texts, as they would add lines to the settings file.
GroupFactsMap GroupZerurizFacts(const std::vector<ZerurizFacts>& zerurizs, const std::string& miscellaneous);
// The same groups, each zeruriz as its entry.
GroupMap GroupZerurizs(const std::vector<ZerurizFacts>& zerurizs, const std::string& miscellaneous);

// The description of an entry: the text before its first "|".
std::string EntryDescription(const std::string& entry);
// The hidden key of an entry: the text after its first "|", then "|".
std::string HiddenKey(const std::string& entry);
// Whether the list holds "|" followed by the entry's hidden key.
bool IsHidden(const std::string& hiddenList, const std::string& entry);
// Appends a key that ends in "|" to the list, which begins with "|" once it holds a key.
void AppendHiddenKey(std::string& hiddenList, const std::string& key);
// Whether the list holds "|" followed by the key: a key is never found inside a longer one.
bool HoldsHiddenKey(const std::string& hiddenList, const std::string& key);

// The tree of the groups, sorted by text at both levels without regard to letter case. A zeruriz whose
// description is its group's name has no item: the group item stands for it. A zeruriz item is
// checked when it is not hidden, and a group item when at least one of its zerurizs is not hidden.
std::vector<TreeItem> BuildTree(const GroupMap& groups, const std::string& hiddenList);

// The hidden list that the check states give: for every unchecked group item the key of its group's
// first entry and of every zeruriz the group item stands for, then for every unchecked zeruriz item
// the key of its entry.
std::string HiddenListOf(const std::vector<TreeItem>& tree, const GroupMap& groups);
// Whether at least one group item is checked; zeruriz items do not count.
bool AnyGroupChecked(const std::vector<TreeItem>& tree);

// The texts of the zerurizs, null ones left out.
std::vector<ZerurizFacts> FactsOf(const std::vector<ZerurizCache::ZerurizPtr>& zerurizs);
// The texts of the zerurizs of the globals' list, loading them first; empty without a list.
std::vector<ZerurizFacts> LoadedZerurizs();
// The stored hidden list, read whole however long it is; empty when absent.
std::string ReadHiddenList();
// Stores the hidden list in the application's settings file; false when it cannot be written.
bool WriteHiddenList(const std::string& hiddenList);

}  // namespace zeruriz_selection
