/*
 * Holds the table rules behind the combo: building the short list, dropping codes other rows
 * chose, and finding the entry for a typed text. MatchEntry picks the columns by completion mode
 * and leaves the search to MatchColumn, which takes the first hit in table order.
 */
#include "forms/controls/ComboTableRules.h"

#include "afx/TextUtil.h"

#include <set>

namespace combo_table {

namespace {
// The first characters of the text, as a case-insensitive comparison of that many sees them.
std::string Prefix(const std::string& text, std::optional<int> length)
{
  return length ? TextUtil::Left(text, *length) : text;
}

int MatchColumn(const kEditTable& table, bool codes, const std::string& wanted, std::optional<int> length,
                std::string& matched)
{
  for (int i = 0; i < table.GetCount(); ++i) {
    const std::string& candidate = codes ? table.GetCode(i) : table.GetText(i);
    // With "ber" and length 3, "Bern" is cut to "Ber" and matches; without a length only the whole
    // text would. matched is written only on a hit.
    if (TextUtil::EqualsNoCase(Prefix(candidate, length), wanted)) {
      matched = candidate;
      return i;
    }
  }
  return -1;
}
}  // namespace

std::optional<std::string> Qry_UniqueReference(const std::string& name, bool dynamicRowItem)
{
  if (dynamicRowItem)
    return name;
  const std::size_t open = name.rfind('[');
  // The test for npos matters: npos + 1 wraps to 0, and the search would accept a "]" without any
  // "[". "A[1]B[2]" becomes "A[1]B[*]".
  const std::size_t close = open != std::string::npos ? name.find(']', open + 1) : std::string::npos;
  if (close == std::string::npos)
    return std::nullopt;
  return name.substr(0, open + 1) + "*" + name.substr(close);
}

void RemoveChosenCodes(kEditTable& table, const kEditTable& chosen, const std::string& ownCode)
{
  for (int i = 0; i < chosen.GetCount(); ++i) {
    const std::string& code = chosen.GetModifier(i);
    // The item's own code stays, or its present value would vanish from its own list.
    if (code != ownCode)
      table.RemoveCode(code);
  }
}

kEditTable Qry_ShortList(const kEditTable& table, const std::string& shortListText, const std::string& ownCode)
{
  kEditTable shortList(table.GetName());
  if (shortListText.empty())
    return shortList;
  std::set<std::string> codes;
  std::size_t start = 0;
  // "A, B,,C" yields A, B and C. The last part sets start to size + 1, which ends the loop.
  while (start <= shortListText.size()) {
    const std::size_t comma = shortListText.find(',', start);
    const std::size_t end = comma == std::string::npos ? shortListText.size() : comma;
    std::string code = TextUtil::Trim(std::string_view(shortListText).substr(start, end - start));
    if (!code.empty())
      codes.insert(std::move(code));
    start = end + 1;
  }
  // The own code joins the short list so that the item's present value can be found in it,
  // provided the table has it.
  if (!ownCode.empty())
    codes.insert(ownCode);
  for (int i = 0; i < table.GetCount(); ++i)
    if (codes.contains(table.GetCode(i)))
      shortList.AppendEntryFrom(table, i);
  return shortList;
}

int MatchEntry(const kEditTable& table, int completion, const std::string& text, std::optional<int> length,
               std::string& matched)
{
  const std::string wanted = Prefix(text, length);
  switch (completion) {
  case kCompleteCodes:
    return MatchColumn(table, true, wanted, length, matched);
  case kCompleteTexts:
    return MatchColumn(table, false, wanted, length, matched);
  case kCompleteCodesThenTexts:
    // Codes are searched through the whole table first, so a code in the last row wins over a text
    // in the first.
    if (const int code = MatchColumn(table, true, wanted, length, matched); code >= 0)
      return code;
    return MatchColumn(table, false, wanted, length, matched);
  default:
    return -1;
  }
}

}  // namespace combo_table
