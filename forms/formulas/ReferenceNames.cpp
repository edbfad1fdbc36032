/*
 * Works on the text of references alone and looks up no items, so whether a resulting name exists
 * is for the caller to find out. The functions keep no state.
 */
#include "forms/formulas/ReferenceNames.h"

#include <algorithm>
#include <cctype>

std::string ReplaceInstanceIndex(const std::string& name, const std::string& index)
{
  // Only the first pair counts: "Row[3]:Qty[12]" with index "5" gives "Row[5]:Qty[12]".
  const std::size_t open = name.find('[');
  const std::size_t close = name.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open)
    return name;
  if (name.compare(open + 1, close - open - 1, index) == 0)
    return name;
  return name.substr(0, open + 1) + index + name.substr(close);
}

bool MatchesWildcard(const std::string& pattern, const std::string& name)
{
  std::string expanded = pattern;
  // For "Row[*]:Qty[*]" and "Row[3]:Qty[12]" the pattern becomes "Row[3]:Qty[*]", then
  // "Row[3]:Qty[12]". Searching on from star + 1 lets the loop end even when the name itself
  // contains "[*]".
  for (std::size_t star = expanded.find("[*]"); star != std::string::npos; star = expanded.find("[*]", star + 1)) {
    // Up to and including the "[" both must agree; the name's own index then takes the "*"'s place.
    if (name.size() <= star || name.compare(0, star + 1, expanded, 0, star + 1) != 0)
      return false;
    const std::size_t close = name.find(']', star + 1);
    if (close == std::string::npos)
      return false;
    expanded.replace(star, 3, name.substr(star, close - star + 1));
  }
  // This also compares the text after the last index, and is the whole test for a pattern without
  // "[*]".
  return expanded == name;
}

std::string ZeroInstanceName(const std::string& reference)
{
  std::string result;
  std::string piece;
  const auto flush = [&] {
    // The test covers a whole piece between brackets, so "Row3[2]" gives "Row30": the 3 belongs to
    // a piece with letters and stays.
    const bool digits = !piece.empty() && std::all_of(piece.begin(), piece.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    result += digits ? "0" : piece;
    piece.clear();
  };
  for (const char c : reference) {
    if (c == '[' || c == ']')
      flush();
    else
      piece += c;
  }
  // The text after the last bracket has no bracket behind it to flush it.
  flush();
  return result;
}

std::string ReferenceNotFoundMessage(const std::string& reference)
{
  return "Formula reference item \"" + reference + "\" is not found in this casebook";
}
