/*
 * Answers the questions that come up around a row command, before and after the row changes.
 * Beforehand the command is classified, its sent code is chosen and the number of window-owning
 * items is checked. Afterwards Qry_RefitMode compares the page before and after, and the three
 * item searches look through the rebuilt entries for a focus target, each giving -1 when it finds
 * none.
 */
#include "forms/entryrules/RowCommandRules.h"

#include "core/commands/FormEntryCommands.h"
#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cstdint>

namespace row_commands {

bool IsDynamicRowCommand(UINT command)
{
  return command >= Commands::kFirstDynamicRowCommand && command <= Commands::kLastDynamicRowCommand;
}

bool IsFormRowCommand(UINT command)
{
  return command >= Commands::kFirstFormRowCommand && command <= Commands::kLastFormRowCommand;
}

bool IsRowMessage(UINT msg)
{
  switch (msg) {
  case Messages::kAddDynamicRow:
  case Messages::kAddFormRow:
  case Messages::kCollapseRow:
  case Messages::kAppendRow:
  case Messages::kCloneRow:
  case Messages::kDeleteRow:
  case Messages::kRememberRow:
  case Messages::kLoadRow:
    return true;
  default:
    return false;
  }
}

UINT Qry_SentCode(UINT command)
{
  if (command == Commands::kDynamicAutoAdd)
    return Commands::kDynamicAddAtBottom;
  if (command == Commands::kRowAutoAppend)
    return Commands::kRowAppend;
  return command;
}

bool Qry_RoomForRow(int windowOwningItems)
{
  // A count of exactly 255 still passes; 256 is refused.
  return windowOwningItems <= kMaxWindowOwningItems;
}

int Qry_RefitMode(UINT code, const SRect& visible, const SRect& pageBefore, const SRect& pageAfter)
{
  if (code != Commands::kRowDelete && code != Commands::kRowCollapse)
    return 0;
  // Heights in 64 bits: world extents may reach the 32-bit range.
  const std::int64_t heightBefore = static_cast<std::int64_t>(pageBefore.top) - pageBefore.bottom;
  const std::int64_t heightAfter = static_cast<std::int64_t>(pageAfter.top) - pageAfter.bottom;
  // A collapse command that opened the row or left the height alone keeps the view. Delete skips
  // this test.
  if (code == Commands::kRowCollapse && heightAfter >= heightBefore)
    return 0;
  // World y grows upwards: a bottom below the page's has the smaller y.
  if (visible.bottom >= pageAfter.bottom)
    return 0;
  const std::int64_t visibleHeight = static_cast<std::int64_t>(visible.top) - visible.bottom;
  // With a page from 0 to -500, a view from -300 to -700 is 400 high and goes to the bottom. A
  // view 600 high would show the whole page, so it goes to the top.
  return visibleHeight < heightAfter ? SDC::kFitBottom : SDC::kFitTop;
}

int Qry_IndexOfItem(const std::vector<EntryFacts>& entries, DWORD itemId)
{
  // Zero is the default id of EntryFacts, so without this test it could match an entry that never
  // received one.
  if (itemId == 0)
    return -1;
  const auto found = std::ranges::find(entries, itemId, &EntryFacts::itemId);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

int Qry_FirstNewItem(const std::vector<EntryFacts>& entries, const std::vector<DWORD>& idsBefore)
{
  // The ids must be gathered before the row command runs. With an empty list the first focusable
  // entry counts as new.
  const auto found = std::ranges::find_if(entries, [&idsBefore](const EntryFacts& entry) {
    return entry.canFocus && std::ranges::find(idsBefore, entry.itemId) == idsBefore.end();
  });
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

int Qry_SamePathItem(const std::vector<EntryFacts>& entries, const std::vector<DWORD>& focusedPath)
{
  if (focusedPath.empty())
    return -1;
  for (int index = static_cast<int>(entries.size()) - 1; index >= 0; --index) {
    const std::vector<DWORD>& path = entries[static_cast<std::size_t>(index)].path;
    // The focused path is not empty here, so equal sizes also guarantee that back() has an element
    // to read. The elements in between are not compared.
    if (path.size() == focusedPath.size() && path.back() == focusedPath.back())
      return index;
  }
  return -1;
}

}  // namespace row_commands
