#pragma once
// What a combo's entry control offers of its edit table: the codes other rows already chose left
// out of a unique item's table, the short list of chosen codes, and the entry a typed text matches.

#include "core/tables/kEditTable.h"

#include <optional>
#include <string>

namespace combo_table {

// What typed text is matched against (ComboComplete): codes, texts, codes then texts; 0 and 4
// match nothing.
inline constexpr int kCompleteCodes = 1;
inline constexpr int kCompleteTexts = 2;
inline constexpr int kCompleteCodesThenTexts = 3;

// The reference whose row values a unique item must not repeat: a dynamic-row item's own name, else
// the name with the text between its last "[" and the next "]" made "*"; none for a name without
// such a pair.
std::optional<std::string> Qry_UniqueReference(const std::string& name, bool dynamicRowItem);

// Removes from the table every code the rows chose (the modifiers of `chosen`, one entry per row)
// except the item's own code.
void RemoveChosenCodes(kEditTable& table, const kEditTable& chosen, const std::string& ownCode);

// The entries of the table, in table order, whose code (case counts) is one of the short list text's
// codes (split at ",", trimmed, empty parts dropped) or the item's own code. Empty when the short
// list text is.
kEditTable Qry_ShortList(const kEditTable& table, const std::string& shortListText, const std::string& ownCode);

// The first entry, by the completion mode, whose code or text equals the text without regard to
// case: with a length, its first `length` characters against the candidate's first `length`
// characters, else the whole of both. The index and the matched code or text; -1 when none.
int MatchEntry(const kEditTable& table, int completion, const std::string& text, std::optional<int> length,
               std::string& matched);

}  // namespace combo_table
