#pragma once
// The files of one language under <program folder>/Lang/<code>: the resource library and the
// language string file, the languages on offer, and text lookups in the string files with English
// as the fallback.
//
// A language code comes from settings that options pages, the maintenance console and a casebook's
// zeruriz settings can all change, and it becomes part of a library path that is then loaded. So a
// code is used only when it looks like a language tag (two or three letters, optionally '-' or '_'
// and two more) and the path it gives stays inside <program folder>/Lang.

#include <string>
#include <string_view>
#include <vector>

inline constexpr char kEnglishLanguageCode[] = "EN";
inline constexpr char kResourceLibraryFileName[] = "libTavlex.so";
// Longest text a string file lookup returns, as a fixed reading buffer would cut it.
inline constexpr std::size_t kLangStringMaxChars = 1023;

// Whether `code` has the form of a language tag ("EN", "fr", "pt-BR", "zh_TW").
bool IsValidLanguageCode(std::string_view code);
// The code lower-cased when it is a valid language code; empty (with a warning in the log for a
// non-empty code) otherwise. Libraries that name folders and files by their language take their code
// through this, so a value such as "../x" never reaches a path.
std::string AcceptedLanguageCode(std::string_view code);

// <program folder>/Lang/<code>, its last component matched ignoring case when the exact spelling is
// missing; empty for a code that is not a valid language code.
std::string GetLanguageFolder(const std::string& programFolder, std::string_view code);
// <language folder>/DrvString_<code>.ini; empty for an invalid code.
std::string GetLangStringFilePath(const std::string& programFolder, std::string_view code);
// <language folder>/libTavlex.so; empty for an invalid code or a path that leaves
// <program folder>/Lang once links and dot components are resolved.
std::string GetResourceLibraryPath(const std::string& programFolder, std::string_view code);

// The sub-folders of <program folder>/Lang that hold both the string file and the resource library
// of their own name, in name order.
std::vector<std::string> FindLanguages(const std::string& programFolder);

// The text of section/key: from `languageFile` (or `englishFile` when that is empty); a key missing
// from the language file is taken from the English file; a key missing from both, an empty value or
// an empty section or key gives `defaultText`. Each "\n" pair of the stored text becomes CR LF.
std::string ReadLangString(const std::string& languageFile, const std::string& englishFile, std::string_view section,
                           std::string_view key, std::string_view defaultText);
