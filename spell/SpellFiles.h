#pragma once
// The spelling files: their names and how they are opened. Every file name but the options file's is
// the dictionary language name followed by one of the endings below and the dictionary extension.

#include "afx/CFile.h"
#include "afx/CFileException.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kSpellOptionsFileName = "SpellCheckOptions.cfg";
inline constexpr std::string_view kHunspellDictionaryEnding = "Hunspell";
inline constexpr std::string_view kUserDictionaryEnding = "User";
inline constexpr std::string_view kCustomDictionaryEnding = "Custom";
inline constexpr std::string_view kReplaceDictionaryEnding = "Replace";
// The program's folder of dictionaries, below the program folder.
inline constexpr std::string_view kDictionaryFolderName = "dic";
// The size of the buffer of every spelling file's archive.
inline constexpr unsigned kSpellArchiveBufferSize = 4096;

// `folder`/`name`, without a doubled separator when the folder ends in one.
std::string JoinSpellPath(const std::string& folder, const std::string& name);

// Opens an existing file for reading. A folder in the file's place is refused as access denied, as it
// was where these files were first kept, rather than opened and then failing on its first read.
bool OpenSpellFileForReading(CFile& file, const std::string& path, CFileException& error);
// Creates the file, or empties an existing one, for writing.
bool CreateSpellFile(CFile& file, const std::string& path, CFileException& error);

// When `path` is no file yet and the program's default copy (the same file name in the "dic" folder of
// `defaultFolder`) exists, copies it there, never over an existing file. False when that copy failed
// in the file system, which is logged: the caller then writes what it holds in its place. Any other
// failure is logged and thrown on.
bool CopyDefaultDictionary(const std::string& path, const std::string& defaultFolder);
