// The zeruriz selections' reading of app.ini and of the zerurizs' texts: the stored hidden list is
// read whole from any file, each line of the input stands for a zeruriz ("description", tab, group
// names, tab, master file), and the hidden lists that the start-up tree and the options page build
// from both hold no line break or NUL, which would add lines to app.ini when written.

#include "casebook/zeruriz/ZerurizSelection.h"
#include "fuzz/FuzzScratchFile.h"
#include "profile/ProfileFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The input's lines as zeruriz texts; missing fields are empty.
std::vector<zeruriz_selection::ZerurizFacts> ZerurizsOf(std::string_view input)
{
  std::vector<zeruriz_selection::ZerurizFacts> zerurizs;
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string_view line = input.substr(start, end - start);
    zeruriz_selection::ZerurizFacts facts;
    std::string* fields[] = {&facts.description, &facts.groupName, &facts.masterFile};
    std::size_t field = 0;
    for (char c : line) {
      if (c == '\t' && field < 2)
        ++field;
      else
        fields[field]->push_back(c);
    }
    zerurizs.push_back(std::move(facts));
    start = end + 1;
  }
  return zerurizs;
}

void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("app.ini");
  static const bool ready = [] {
    profile::SetApplicationProfile(file.Path());
    return true;
  }();
  static_cast<void>(ready);
  // A read of the missing file drops the reader's parsed copy of the last input.
  file.Remove();
  profile::ReadSections(file.Path());
  file.Write(data, size);

  const std::string stored = zeruriz_selection::ReadHiddenList();
  const std::vector<zeruriz_selection::ZerurizFacts> zerurizs =
      ZerurizsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const zeruriz_selection::GroupMap groups = zeruriz_selection::GroupZerurizs(zerurizs, "Miscellaneous");
  // The options page's list of file names: each file appended is found in it, none adds a line.
  std::string files;
  for (const auto& [group, members] : zeruriz_selection::GroupZerurizFacts(zerurizs, "Miscellaneous"))
    for (const zeruriz_selection::ZerurizFacts& zeruriz : members) {
      zeruriz_selection::HoldsHiddenKey(stored, zeruriz.masterFile + "|");
      zeruriz_selection::AppendHiddenKey(files, zeruriz.masterFile + "|");
      if (!zeruriz_selection::HoldsHiddenKey(files, zeruriz.masterFile + "|"))
        Fail("a file appended to the list is not found in it\n");
    }
  if (files.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    Fail("the list of file names holds a line break or NUL\n");
  std::vector<zeruriz_selection::TreeItem> tree = zeruriz_selection::BuildTree(groups, stored);
  for (const zeruriz_selection::TreeItem& group : tree)
    if (group.text.empty() || group.text.find('|') != std::string::npos)
      Fail("a group item without a name or with a bar in it\n");
  // Every zeruriz unchecked: every key the groups give goes into the list.
  for (zeruriz_selection::TreeItem& group : tree) {
    group.checked = false;
    for (zeruriz_selection::TreeItem& child : group.children)
      child.checked = false;
  }
  const std::string hidden = zeruriz_selection::HiddenListOf(tree, groups);
  if (hidden.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    Fail("the hidden list holds a line break or NUL\n");
  zeruriz_selection::WriteHiddenList(hidden);
  zeruriz_selection::ReadHiddenList();
  return 0;
}
