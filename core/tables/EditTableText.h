#pragma once
// The text form of edit tables, as the system table file and a zeruriz's tables hold them:
//
//   [Road Type]            a line starting with "[" names a table (blanks and "]" trimmed)
//   10<TAB>Paved<TAB>A     code, text and modifier split at TABs; missing fields are empty
//   Gravel                 a line without TAB is a text with empty code and modifier
//
// Entries before the first table, or after a "[" line with an empty name, belong to no table and are
// dropped; empty lines are ignored; a name met again continues its table.

#include <map>
#include <memory>
#include <string>
#include <vector>

class kEditTable;

using EditTableMap = std::map<std::string, std::shared_ptr<kEditTable>, std::less<>>;

// Longest zeruriz table line read, in characters; the rest of a longer line is dropped.
inline constexpr int kMaxZerurizTableLineChars = 999;

enum class EditTableComments {
  None,       // the system file: every line is data
  Semicolon,  // zeruriz tables: a line starting with ";" (after trimming) is a comment
};

// Adds the tables and entries of the lines to `tables`.
void ReadEditTableLines(const std::vector<std::string>& lines, EditTableComments comments, EditTableMap& tables);

// A text file's content as UTF-8: kept as it is when it is UTF-8 (a byte-order mark removed), read as
// Windows-1252 otherwise. False when the file cannot be read.
bool ReadTextFileUtf8(const std::string& path, std::string& text);
