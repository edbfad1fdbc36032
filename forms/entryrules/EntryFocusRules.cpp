/*
 * Works out focus moves from flags, indices and names alone, leaving the caller to perform them.
 * The next and previous moves share one circular search and detect a wrap by comparing its result
 * with the focus index. Row moves instead build the neighbour's name and look for it in one
 * direction without wrapping.
 */
#include "forms/entryrules/EntryFocusRules.h"

#include <charconv>

namespace entry_focus {

int Qry_NextFocusable(const std::vector<bool>& canFocus, int start, bool forward)
{
  const int count = static_cast<int>(canFocus.size());
  if (count == 0)
    return -1;
  // Callers pass left + 1 or left - 1 unchecked, and this brings either overshoot round to the
  // other end.
  if (start < 0)
    start = count - 1;
  else if (start > count - 1)
    start = 0;
  if (canFocus[start])
    return start;
  // Walk the other items once round, starting beside the start in the direction of travel.
  const int step = forward ? 1 : count - 1;
  // Stepping by count - 1 goes back one without a negative remainder: with 4 items from 1 it
  // visits 0, 3, 2.
  for (int offset = 1; offset < count; ++offset) {
    const int index = (start + offset * step) % count;
    if (canFocus[index])
      return index;
  }
  return -1;
}

FocusMove Qry_NextItemMove(const std::vector<bool>& canFocus, int left, int focus)
{
  const int found = Qry_NextFocusable(canFocus, left + 1, true);
  // With three items, leaving 2 with focus 2 finds 0 at the earliest, so the form steps. A result
  // of -1 also passes when focus is -1 or more.
  if (found <= focus)
    return {FocusMove::Kind::kStepForm, 1};
  if (found >= 0)
    return {FocusMove::Kind::kEnter, found};
  return {};
}

FocusMove Qry_PreviousItemMove(const std::vector<bool>& canFocus, int left, int focus)
{
  const int found = Qry_NextFocusable(canFocus, left - 1, false);
  // Unlike the forward case, finding nothing with a focus above 0 falls through to kStay.
  if ((focus != -1 && found >= focus) || focus == 0)
    return {FocusMove::Kind::kStepForm, 0};
  if (found >= 0)
    return {FocusMove::Kind::kEnter, found};
  return {};
}

FocusMove Qry_TabWithoutFocus(int itemCount, bool shift)
{
  if (itemCount > 0)
    return {FocusMove::Kind::kEnter, 0};
  return {FocusMove::Kind::kStepForm, shift ? 0 : 1};
}

std::optional<std::string> Qry_RowNeighbourName(const std::string& name, int step)
{
  const std::string::size_type open = name.rfind('[');
  if (open == std::string::npos)
    return std::nullopt;
  const std::string::size_type close = name.find(']', open + 1);
  if (close == std::string::npos)
    return std::nullopt;
  // The row number as an integer; text that is not one reads as 0, as a C conversion does.
  long row = 0;
  // Parsing stops at the first non-digit, so "[3a]" reads as 3.
  std::from_chars(name.data() + open + 1, name.data() + close, row);
  return name.substr(0, open + 1) + std::to_string(row + step) + name.substr(close);
}

int Qry_RowNeighbour(const std::vector<std::string>& names, int from, int step)
{
  if (from < 0 || from >= static_cast<int>(names.size()))
    return -1;
  const std::optional<std::string> wanted = Qry_RowNeighbourName(names[from], step);
  if (!wanted)
    return -1;
  const int direction = step > 0 ? 1 : -1;
  // The nearest match wins when names repeat.
  for (int index = from + direction; index >= 0 && index < static_cast<int>(names.size()); index += direction) {
    if (names[index] == *wanted)
      return index;
  }
  return -1;
}

}  // namespace entry_focus
