#pragma once
// Symbol paths: the text that names a catalogued symbol, its levels joined with "\" (0 application,
// 1 collection, 2 diagram, 3 layer, 4 primary group, further groups, last the symbol's own name).
// A path splits into levels at "\" with empty pieces dropped, so doubled, leading and trailing
// backslashes give no empty level. Every comparison here is exact and case-sensitive.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace SymbolUtil {

// The named levels of a symbol path; levels 5 and up are further groups, the last the symbol's name.
enum SymbolDomain : std::size_t {
  kApplication = 0,
  kCollection = 1,
  kDiagram = 2,
  kLayer = 3,
  kPrimaryGroup = 4,
};

// The path's levels, level 0 first.
std::vector<std::string> SplitLevels(std::string_view path);

// One level of the path; empty when the path has no such level.
std::string GetLevel(std::string_view path, std::size_t index);
std::string GetApplication(std::string_view path);
std::string GetCollection(std::string_view path);
std::string GetDiagram(std::string_view path);
std::string GetLayer(std::string_view path);
std::string GetPrimaryGroup(std::string_view path);

// The text after the last "\"; the whole text when it has none.
std::string GetLeafName(std::string_view path);
// Levels 4 to the last joined with "\"; empty for a path of fewer than five levels.
std::string GetGroupPath(std::string_view path);
// The levels from `first` to the last joined with "\"; empty for a path of fewer than five levels or
// when `first` is not below the level count.
std::string JoinLevelsFrom(std::string_view path, std::size_t first);
// Levels `first` to `last` joined with "\"; empty unless first <= last < level count.
std::string JoinLevels(std::string_view path, std::size_t first, std::size_t last);
std::string JoinLevels(const std::vector<std::string>& levels, std::size_t first, std::size_t last);
// Appends levels `first` to `last` to `out`; nothing unless first <= last < levels.size().
void CopyLevels(std::size_t first, std::size_t last, const std::vector<std::string>& levels,
                std::vector<std::string>& out);

// The path as the user sees it: levels that begin with "[" left out, each shown level cut before its
// first "(", so Street\[Internal]\Cars (old)\Sedan shows as Street\Cars\Sedan.
std::string GetDisplayPath(std::string_view path);
// The text before its first "(" trimmed of white space at both ends; the whole text trimmed when it
// has no "(".
std::string CutAtBracket(std::string_view text);
// False for an empty text.
bool EndsWithBackslash(std::string_view text);

// The index of the first level at which `a` differs from `b`, `b` running out of levels counting as
// a difference. Level 1 (the collection) is never compared, and 0 also stands for no difference.
std::size_t FindFirstDifference(std::string_view a, std::string_view b);

// A display name made fit to stand in a file name: trimmed, "\" and "/" as "_", "&" and "." removed,
// the inch mark '"' as "in" and the foot mark "'" as "ft", blanks as "_".
std::string MakeFileName(std::string_view name);
// MakeFileName of the text, with "_" and the file name's number appended: for a file name longer than
// eight characters with "_0" at index 7, the three characters that begin eight before its end, when
// their leading digits read as a number other than 0.
std::string MakeMetadataName(std::string_view text, std::string_view fileName);

}  // namespace SymbolUtil
