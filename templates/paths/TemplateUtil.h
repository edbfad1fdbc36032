#pragma once
// Template paths: a template's place among the domain levels, joined with "\" (0 collection,
// 1 diagram, 2 group, 3 label). A path splits into levels at "\" with empty pieces dropped, so
// doubled, leading and trailing backslashes give no empty level. These are logical paths, never file
// paths. Every comparison here is exact and case-sensitive.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace TemplateUtil {

enum TemplateDomain : std::size_t {
  kCollection = 0,
  kDiagram = 1,
  kGroup = 2,
  kLabel = 3,
  kDomainCount = 4,
};

// The path's levels, level 0 first.
std::vector<std::string> SplitLevels(std::string_view path);

// One level of the path; empty when the path has no such level.
std::string GetLevel(std::string_view path, std::size_t index);
std::string GetFirstLevel(std::string_view path);
std::string GetSecondLevel(std::string_view path);
std::string GetThirdLevel(std::string_view path);
// The text after the last "\"; the whole text when it has none.
std::string GetLastLevel(std::string_view path);

// Levels first to last joined with "\"; empty unless first <= last < level count.
std::string JoinLevels(std::string_view path, std::size_t first, std::size_t last);
std::string JoinLevels(const std::vector<std::string>& levels, std::size_t first, std::size_t last);
// The levels from `first` to the last joined with "\"; empty for a path of fewer than three levels or
// when `first` is not below the level count.
std::string GetLevelsFrom(std::string_view path, std::size_t first);
std::string GetLevelsFromThird(std::string_view path);
// Appends levels first to last to `out`; nothing unless first <= last < levels.size().
void CopyLevels(const std::vector<std::string>& levels, std::size_t first, std::size_t last,
                std::vector<std::string>& out);

// The index of the first level at which `a` differs from `b`, `b` running out of levels counting as a
// difference; level 0 is never compared. When every level of `a` matches, the level count of `a`.
std::size_t CountCommonLevels(std::string_view a, std::string_view b);

// The text before its first "(" trimmed at both ends; the whole text trimmed when it has none.
std::string CutAtOpenParen(std::string_view text);
// The path as the user sees it: levels that begin with "[" left out, each shown level cut at its
// first "("; empty when no level remains.
std::string MakeDisplayPath(std::string_view path);
// A name fit to stand in a file name: trimmed, "\" and "/" as "_", "&" and "." removed, the inch mark
// '"' as "in" and the foot mark "'" as "ft", blanks as "_".
std::string MakeFileSafeName(std::string_view text);
// MakeFileSafeName of the text, with "_" and three characters of the identifier appended: for an
// identifier longer than eight characters with "_" as its 8th and "0" as its 9th character, the three
// characters that begin eight before its end, when their leading digits read as a number other than 0.
std::string MakeTemplateName(std::string_view text, std::string_view identifier);
// False for an empty text.
bool EndsWithBackslash(std::string_view text);

}  // namespace TemplateUtil
