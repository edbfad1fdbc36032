#pragma once
// The word sets of the spelling lists: exact, case-sensitive, without duplicates, in the byte order of
// each word's Windows-1252 form, the order the files have always listed them in (for ASCII plain byte
// order). Two words with one Windows-1252 form (characters it lacks) are told apart by their UTF-8.

#include "afx/CString.h"

#include <set>
#include <string_view>
#include <vector>

struct SpellWordOrder {
  bool operator()(const CString& a, const CString& b) const;
};

using SpellWordSet = std::set<CString, SpellWordOrder>;

// The word without the white space at its ends (blank, tab, CR, LF, VT, FF), as every list keeps it.
CString TrimSpellWord(std::string_view word);

// The pieces of a text cut at every LF, empty pieces left out; a piece keeps the CR of a CR LF end.
std::vector<std::string_view> SplitSpellLines(std::string_view text);
