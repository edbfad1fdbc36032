#pragma once
// Free helpers over UTF-8 text. Positions and lengths are counted in characters (code points), never
// bytes, so that they agree with what a user sees; out-of-range positions are clamped, never an error.
// Case folding covers the letters of Windows-1252 (ASCII, Latin-1, Š Œ Ž Ÿ), as stored text uses them.

#include <string>
#include <string_view>

namespace TextUtil {

// printf-style formatting, always with the classic "C" number format whatever the process locale.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Removes leading and/or trailing characters of `chars` (by default white space).
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
std::string Trim(std::string_view text, std::string_view chars = kWhiteSpace);
std::string TrimLeft(std::string_view text, std::string_view chars = kWhiteSpace);
std::string TrimRight(std::string_view text, std::string_view chars = kWhiteSpace);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// <0, 0 or >0 as `a` sorts before, with or after `b`, ignoring case.
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualsNoCase(std::string_view a, std::string_view b)
{
  return CompareNoCase(a, b) == 0;
}
// Whether the text begins with the prefix, letters compared without case.
inline bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Number of characters.
int CharCount(std::string_view text);
// `count` characters from character `first` (all the rest when count < 0).
std::string Mid(std::string_view text, int first, int count = -1);
// The first / last `count` characters.
std::string Left(std::string_view text, int count);
std::string Right(std::string_view text, int count);

// Character index of the first occurrence of `what` at or after character `start`; -1 when absent.
// An empty `what` is found at `start` when it lies within the text.
int Find(std::string_view text, std::string_view what, int start = 0);
int FindNoCase(std::string_view text, std::string_view what, int start = 0);
// Character index of the last occurrence of `what`; -1 when absent.
int ReverseFind(std::string_view text, std::string_view what);
// Replaces every occurrence of `from` (left to right, not overlapping) by `to`; returns how many.
// An empty `from` replaces nothing.
int Replace(std::string& text, std::string_view from, std::string_view to);

}  // namespace TextUtil
