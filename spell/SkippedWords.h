#pragma once
// Which words the spelling options leave unchecked: words with an address character, words with a
// digit, and words of capitals only. The tests are ASCII's: a letter outside A to Z is no capital.

#include "afx/CString.h"

class CSpellOptions;

// Whether the options say that the word, as given (untrimmed), is not to be checked.
bool IsSkippedWord(const CString& word, const CSpellOptions& options);
