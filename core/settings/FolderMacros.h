#pragma once
// Folder macros in configuration texts: "&SysFldr\forms\x.xml" names a file in the program's system
// folder. A macro is "&" followed by a name that ends at ":", ";", "\", "/", CR or LF (or the end
// of the text); CR and LF are dropped with the macro, the other terminators stay. "/" ends a name
// because folders here are separated by it ("&PgmFldr/system"); "\" stays for older settings.
//
// Names, compared without regard to case: "SysFldr" is the program folder's "system" folder,
// "SysDataFldr" the data folder's "system" folder; any other name reads [Symbolics] <name>, and
// "PgmFldr" falls back to the program folder when that setting is empty.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where the program and data folders come from; the globals register their own at start-up. An
// unset function counts as an empty folder.
struct MacroFolderSource {
  std::function<std::string()> programFolder;
  std::function<std::string()> dataFolder;
};
// Installs the source and returns the previous one.
MacroFolderSource SetMacroFolderSource(MacroFolderSource source);

// The text with its first macro expanded; unchanged without "&".
std::string ResolveFolderMacro(std::string_view text);

// Most expansions ExpandFolderMacros makes before it gives up on a text.
inline constexpr int kMaxFolderMacroExpansions = 16;
// The text with every macro expanded, also macros that a [Symbolics] value brings in. A text that
// still holds "&" after kMaxFolderMacroExpansions expansions (a value that refers to itself) is
// logged as a warning and returned as it stands.
std::string ExpandFolderMacros(std::string_view text);

// The folder symbols of [Symbolics]: each name with its value as stored, in file order.
std::vector<std::pair<std::string, std::string>> FolderSymbols();
