#pragma once
// Profile (INI) files with the semantics settings code expects of them.
//
// File form: Windows-1252 text, or UTF-8 text when the file begins with the UTF-8 byte-order mark
// (the form CreateUtf8 starts, which every write keeps); lines end in CR LF when written, LF or CR LF when read. A line
// "[name]" opens a section; "key=value" is an entry; a line whose first non-blank character is ';'
// is a comment. A line without '=' inside a section is a key with an empty value. Entries before
// the first section belong to no section and are never found.
//
// Matching: section and key names match without regard to letter case (ASCII and, in the Windows-1252
// form, the letters of Windows-1252), after blanks and tabs around them are dropped. The first matching section and the
// first matching key in it win.
//
// Values: blanks and tabs around a value are dropped, and one pair of matching enclosing quotes
// (" or ') is removed, so a stored value can keep leading or trailing blanks. Values written here
// are stored as given, never quoted.
//
// Every read sees the file as it is on disk now (a parsed copy is kept per path and reused only
// while the file's size and modification time are unchanged); every write from this process is
// visible to the next read. Reads and writes are serialised within the process. A write replaces
// the file through a temporary file in the same folder, so other readers never see half a file;
// it keeps every other line, comment and section as it stood (line ends become CR LF). A file that
// exists but cannot be read reads as empty and is never written over.
//
// Text in and out is UTF-8; in the Windows-1252 form a character that Windows-1252 lacks is stored as
// '?'.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// The stored text of section/key, or nothing when the file, the section or the key is absent. A
// value longer than maxCharacters characters is cut there, as a fixed reading buffer would cut it.
std::optional<std::string> ReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                                      std::size_t maxCharacters = std::string::npos);

// The key names of a section in file order (empty when absent); comments are not keys.
std::vector<std::string> ReadKeys(const std::filesystem::path& file, std::string_view section);

// The section names in file order.
std::vector<std::string> ReadSections(const std::filesystem::path& file);

// True when section/key can be written and read back as that same entry: the section name holds no
// ']', and the key holds no '=' and does not begin with '[' or ';' (blanks around names do not count).
bool IsStorableName(std::string_view section, std::string_view key);

// Stores value under section/key: an existing entry is changed in place, a new key goes after the
// last line of its section, a new section at the end of the file. A missing file is created.
// Nothing as value deletes the key. False, with the file untouched, when the names are not
// storable (IsStorableName); false when the file cannot be written.
bool WriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 std::optional<std::string_view> value);

// Replaces the file with an empty one in the UTF-8 form, so that it stores every character. False when
// the file cannot be written.
bool CreateUtf8(const std::filesystem::path& file);

// Removes a whole section with its entries and comments. True also when it was not there.
bool DeleteSection(const std::filesystem::path& file, std::string_view section);

// The integer a stored text means: optional blanks, an optional sign, then decimal digits up to the
// first other character ("12abc" is 12, "abc" and "" are 0). Out-of-range values wrap to 32 bits.
int ParseInt(std::string_view text);

// The process-wide application profile file that settings code reads and writes; empty until set.
void SetApplicationProfile(const std::filesystem::path& file);
std::filesystem::path ApplicationProfile();

}  // namespace profile
