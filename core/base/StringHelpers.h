#pragma once
// Small text utilities of the settings, form and configuration code. Texts are UTF-8; where a
// function speaks of characters it means whole characters, never parts of one.

#include <string>
#include <string_view>
#include <vector>

// "%d".
std::string IntToString(int value);

// Fixed-point text with `decimals` digits after the point, as "%.*f" writes it in the classic
// locale whatever the process locale is.
std::string FormatFixed(double value, int decimals);
// The number a text starts with, as atof reads it in the classic locale: leading white space and a
// sign are allowed; 0 when no number starts the text.
double AtofClassic(std::string_view text);
// The integer a text starts with, as atoi reads it (leading white space, an optional sign, decimal
// digits up to the first other character; 0 when no number starts the text), clamped to the 32-bit
// range instead of overflowing.
int AtoiClamped(std::string_view text);

// Appends the character (a code point below 0x10000, as typing delivers it) as UTF-8.
void AppendUtf8Character(std::string& text, unsigned code);
// Drops the last whole UTF-8 character; nothing for an empty text.
void RemoveLastUtf8Character(std::string& text);

// Copy with the ASCII letters upper-cased; every other byte as it is, whatever the locale.
std::string AsciiUpper(std::string_view text);

// The value of `key` in a text of key=value pairs separated by ";": the text after the first
// occurrence of key immediately followed by "=", up to the first ";", CR or LF. The key is found
// anywhere, also at the end of a longer name ("xa=5" gives 5 for key "a"). The default when
// key and "=" do not occur.
std::string GetKeyValue(std::string_view text, std::string_view key, std::string_view defaultValue);

// Copy without any occurrence of the character.
std::string RemoveChar(std::string_view text, char removed);
// Copy keeping only the characters found in `allowed` (case-sensitive).
std::string KeepOnlyChars(std::string_view text, std::string_view allowed);
// Collects into `found`, once each and in order of first appearance, every character that is not
// an ASCII digit, not a letter when letters are allowed, and not in `allowed`; true when none was
// found. Letters are the ASCII letters and the Latin-1 letters.
bool FindInvalidChars(std::string_view text, bool lettersAllowed, std::string_view allowed, std::string& found);
// The text without its trailing run of digits and white space.
std::string TrimTrailingDigits(std::string_view text);
// The text without its trailing run of the character (empty when it consists of it).
std::string TrimTrailingChar(std::string_view text, char trimmed);
// The text without its trailing run of characters from the set.
std::string TrimTrailingChars(std::string_view text, std::string_view set);
// Whether an element equals the text (case-sensitive).
bool IsInStringArray(std::string_view text, const std::vector<std::string>& array);

// The system's text for the calling thread's last error (errno); empty when there is none.
std::string GetLastErrorText();
