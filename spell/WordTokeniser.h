#pragma once
// What a word is for spell checking: which characters end a word, how a candidate word is trimmed
// before it is looked up, and the small text functions the spelling windows share. Text is UTF-8;
// characters are code points and positions count characters, as the edit controls count them.

#include "afx/CString.h"
#include "afx/WinTypes.h"

#include <string_view>
#include <vector>

// How the word rules see one character.
enum class SpellCharClass {
  kSeparator,     // white space or punctuation: ends a word
  kAlphanumeric,  // a letter or a digit of any script
  kOther,         // anything else (a control character, a mark): inside a word, never its edge
};

// The class of a code point, as the C.UTF-8 locale's wide-character table has it: accented and other
// Unicode letters are alphanumeric, Unicode punctuation (dashes, guillemets) separates.
SpellCharClass ClassifySpellChar(char32_t c);

bool IsWordSeparator(char32_t c);

// One word cut from a text: the characters between two separators, and the position (in
// characters) of its first character.
struct SpellWord {
  CString text;
  int position = 0;
};

// Cuts the text into words: a separator ends the current word, any other character is appended to it.
// Line ends are white space, so no word spans two lines. Bytes that are not UTF-8 count as one
// character each and separate words.
std::vector<SpellWord> CutIntoWords(std::string_view text);

// The text from its first to its last alphanumeric character, both included (inner separators stay);
// empty when it has none.
CString StripToWord(const CString& text);

// When `ch` first occurs after the text's first character, `left` becomes the text before it and
// `right` the text after it; otherwise both are left as they are.
void SplitAt(CString& left, const CString& text, CString& right, char ch);

// The text in capitals, character by character by the same C.UTF-8 table ("café" gives "CAFÉ");
// bytes that are not UTF-8 are kept as they are.
CString ToUpperWord(std::string_view text);

// A to Z only.
bool IsUpperAscii(char c);
// a to z become A to Z; every other character is returned unchanged.
char ToUpperAscii(char c);

// The text of a string of the language resource library; the fallback when that text is empty.
CString LoadSpellText(UINT number);
CString LoadSpellText(UINT number, const CString& fallback);
