#pragma once
// Settings read from the application profile file and turned into values.

#include <cstdint>
#include <string>
#include <string_view>

// The largest text box of the print layout, in inches, from [TextOptimize] PrtBoxWidth and
// PrtBoxHeight (default "7.5 in" each). A text without an inch or centimetre word leaves 6.5 (width)
// and 9.0 (height); both results are at least 1.5.
void GetPrintBoxSize(double& width, double& height);

// The label of a system form field: the profile's [SystemForm_Label] entry; for
// "NARRATIVE_HEADING_OVERFLOW", the narrative heading without its trailing blanks and colons followed
// by " (Continued):"; then the language string; then GetDefaultSystemFormLabel.
std::string GetSystemFormLabel(std::string_view key);
// The language string of the key, else the built-in English label (key matched without regard to
// case), else "".
std::string GetDefaultSystemFormLabel(std::string_view key);
// Stores a label; the language's own label (compared case-sensitively) is stored as an empty value,
// so the profile holds only labels that differ from the language's.
void SetSystemFormLabel(std::string_view key, std::string_view text);

// A lifetime in seconds from [TempFiles] key, stored as six characters DDHHMM; any other length
// gives defaultSeconds.
std::int64_t GetTempFileLifetime(std::string_view key, std::int64_t defaultSeconds);
