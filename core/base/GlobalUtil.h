#pragma once
// Free functions shared by the whole module: text splitting and testing, the search match rank, XML
// names, HTML colours, time texts, identity and system queries. None keeps state or raises an error:
// failures give empty, zero or false results.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct CCommandLineInfo;

// A signed span of days (hours and minutes as fractions of a day) that knows whether it is valid.
struct DateTimeSpan {
  double days = 0;
  bool valid = true;
};

namespace GlobalUtil {

// The delimiters of words where a caller gives none: blank, underscore, comma, slash, full stop,
// ampersand and vertical bar.
inline constexpr std::string_view kWordDelimiters = " _,/.&|";
// The value that stands for "no colour": one above the largest RGB value.
inline constexpr COLORREF kNoColor = 0x1000000;
// The match rank of "no match".
inline constexpr int kNoMatch = 2147483647;

// Tokens are the longest runs of non-delimiters; no token is empty. All comparisons count case unless
// a function says otherwise.
std::vector<std::string> SplitString(std::string_view text, std::string_view delimiters);
// Empties `list`, then appends the tokens.
void SplitStringInto(std::string_view text, std::vector<std::string>& list, std::string_view delimiters);
std::size_t CountTokens(std::string_view text, std::string_view delimiters);
// The items separated by `separator`; empty for an empty list.
std::string JoinStrings(const std::vector<std::string>& items, char separator);
// The index-th part of a path split at '\' and '/'; empty past the last part.
std::string GetPathElement(std::string_view text, std::size_t index);
// Appends each token, trimmed of white space, that is not empty after trimming, upper-cased when asked;
// `list` is not emptied first. Empty delimiters mean kWordDelimiters.
void SplitWords(std::string_view text, std::vector<std::string>& list, std::string_view delimiters, bool upperCase);
void SplitWordsIntoSet(std::string_view text, std::set<std::string>& words, std::string_view delimiters,
                       bool upperCase);
std::vector<std::string> NewSplitWords(std::string_view text, std::string_view delimiters, bool upperCase);
// Whether `word` is one of the sentence's words, ignoring case; false when either is empty.
bool ContainsWord(std::string_view sentence, std::string_view word);
// Whether both are non-empty and `text` contains `part`.
bool ContainsText(std::string_view text, std::string_view part);
// 0 when the word equals the search word, 3 when it begins with it, 6 when it contains it elsewhere,
// kNoMatch otherwise.
int GetWordMatchRank(std::string_view word, std::string_view searchWord);
// How well a name matches a search text, lower is better: 0 for equal texts; for a name of several
// words 1, 4 or 7 when its first word equals, begins with or contains the deciding search word (the
// last one that matches) and 2, 5 or 8 for a later word; for a name of one word the best word rank
// over all search words; kNoMatch when nothing matches.
int GetSearchMatchRank(std::string_view name, std::string_view searchText);
std::string PadWithSpaces(std::string_view text);
std::string ToUpperCopy(std::string_view text);
std::string ToLowerCopy(std::string_view text);
// True for an empty text.
bool IsDigits(std::string_view text);
bool IsLetters(std::string_view text);
// Digits after removing the first '.', the first '-' and the commas at both ends; true for an empty text.
bool IsNumberText(std::string_view text);
std::string KeepOnlyChars(std::string_view text, std::string_view allowed);
// An XML element name: bracketed parts removed, only letters, digits, '-' and '_' kept, '_' in front of
// a leading digit.
std::string MakeXmlName(std::string_view text);
// "#RRGGBB" as a colour (red in the low byte); kNoColor for a text without a leading '#'. Short forms
// are not expanded: "#abc" is 0x000ABC read as RRGGBB.
COLORREF ParseHtmlColor(std::string_view text);
std::string BoolToText(bool value);
// Splits at any of " :/-": with exactly three tokens t0, t1, t2 gives a = t2, b = t0, c = t1, else zeros.
void ParseDateParts(std::string_view text, int& a, int& b, int& c);

// Takes a trailing "(...)" zone off `text` and gives its offset: "(-05:30)" is minus 5 h 30 min,
// "(GMT)" the current UTC time minus the local time. False, with a zero span, when there is no "(".
bool ParseTimeZoneSuffix(std::string& text, DateTimeSpan& span);
// The current UTC time to the second: "YYYY-MM-DD HH:MM:SS"; now is UtcNow (UtcClock.h).
std::string CurrentUtcTimeText();
// "MM:SS.mmm" and a line end; hours are dropped.
std::string FormatDuration(std::chrono::microseconds duration);
// The local time elapsed since `start`.
std::chrono::microseconds ElapsedSince(std::chrono::system_clock::time_point start);

// The full path of the module's own file (the shared library, or the program it is linked into).
std::string GetModuleFilePath();
// The full path of the running program's file; empty when the system does not tell.
std::string GetExecutablePath();
// The folder of the module's own file, ending with a separator.
std::string GetModuleDirectory();
// The name of the user running the process (at most 99 characters); empty when unknown.
std::string GetCurrentUserName();
// The computer's host name (at most 99 characters); empty when unknown.
std::string GetComputerName();
// A new random UUID, 36 upper-case characters with hyphens.
std::string NewUuidString();
bool CreateUuid(GUID& uuid, std::string& text);
// The system's message for an error number in the user's language; empty for an unknown number.
std::string GetSystemErrorText(int error);
// Whether the user's interface language is written right to left.
bool IsRightToLeftUILanguage();
// Never true on this platform.
bool IsProtectedModeProcess();

// Removes every message of that number still waiting for the window (a message target's id); nothing
// for a null window (0).
void FlushMessages(std::uint64_t window, UINT msg);

// Starts `program` with `arguments` (no shell), waits at most `timeoutMs` and returns its exit code, or
// 259 while it still runs. A program that cannot start gives its error number and two ERR records,
// or 0 without records when `quiet`.
int CmdExec(const std::string& program, const std::vector<std::string>& arguments, unsigned timeoutMs, bool quiet);

// "<label> - left/right(width): l/r(w) top/bottom(height): t/b(h)" and a line end.
std::string DescribeRect(std::string_view label, const RECT& rect);
// "Rectangle - Left: l Top: t Right: r Bottom: b".
std::string RectToString(const RECT& rect);
std::string DescribeCommandLineInfo(const CCommandLineInfo& info);
// The text as UTF-16, of any length.
std::u16string ToWideStatic(std::string_view text);

}  // namespace GlobalUtil
