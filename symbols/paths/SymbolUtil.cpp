/*
 * Takes symbol paths apart into levels at the backslashes and builds group paths, display texts
 * and file names from them. The level getters go through GetLevel, and the joining functions end
 * in CopyLevels, which checks the range, so a missing level or a bad range gives an empty text
 * instead of an error. The functions keep no state between calls.
 */
#include "symbols/paths/SymbolUtil.h"

#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"

#include <cstdlib>

namespace SymbolUtil {

namespace {
// Paths with fewer levels have no group path, and JoinLevelsFrom gives nothing for them.
constexpr std::size_t kGroupedLevelCount = 5;
}  // namespace

std::vector<std::string> SplitLevels(std::string_view path)
{
  return GlobalUtil::SplitString(path, "\\");
}

std::string GetLevel(std::string_view path, std::size_t index)
{
  const std::vector<std::string> levels = SplitLevels(path);
  return index < levels.size() ? levels[index] : std::string();
}

std::string GetApplication(std::string_view path)
{
  return GetLevel(path, kApplication);
}

std::string GetCollection(std::string_view path)
{
  return GetLevel(path, kCollection);
}

std::string GetDiagram(std::string_view path)
{
  return GetLevel(path, kDiagram);
}

std::string GetLayer(std::string_view path)
{
  return GetLevel(path, kLayer);
}

std::string GetPrimaryGroup(std::string_view path)
{
  return GetLevel(path, kPrimaryGroup);
}

std::string GetLeafName(std::string_view path)
{
  const std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetGroupPath(std::string_view path)
{
  return JoinLevelsFrom(path, kPrimaryGroup);
}

std::string JoinLevelsFrom(std::string_view path, std::size_t first)
{
  const std::vector<std::string> levels = SplitLevels(path);
  // The minimum level count also rules out an empty list, for which size() - 1 would wrap.
  if (levels.size() < kGroupedLevelCount || first >= levels.size())
    return {};
  return JoinLevels(levels, first, levels.size() - 1);
}

std::string JoinLevels(std::string_view path, std::size_t first, std::size_t last)
{
  return JoinLevels(SplitLevels(path), first, last);
}

std::string JoinLevels(const std::vector<std::string>& levels, std::size_t first, std::size_t last)
{
  std::vector<std::string> range;
  CopyLevels(first, last, levels, range);
  return GlobalUtil::JoinStrings(range, '\\');
}

void CopyLevels(std::size_t first, std::size_t last, const std::vector<std::string>& levels,
                std::vector<std::string>& out)
{
  // These two checks also prove that first is inside the list. A refused range leaves out as it
  // was.
  if (first > last || last >= levels.size())
    return;
  // Appends to what out already holds. Both ends are included, hence the + 1: first 1 and last 2
  // of A, B, C, D add B and C.
  out.insert(out.end(), levels.begin() + static_cast<std::ptrdiff_t>(first),
             levels.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

std::string GetDisplayPath(std::string_view path)
{
  std::string shown;
  for (const std::string& level : SplitLevels(path)) {
    // A level that starts with "[" is left out entirely, while one with "(" later on keeps the
    // text before it: "A\[x]\B (old)" shows as "A\B".
    if (level.starts_with('['))
      continue;
    // The cut runs over the whole text shown so far; the earlier levels hold no "(" any more.
    shown = CutAtBracket(shown + level) + "\\";
  }
  if (!shown.empty())
    shown.pop_back();
  return shown;
}

std::string CutAtBracket(std::string_view text)
{
  // Without a bracket, find gives npos and substr keeps the whole text, so it is just trimmed.
  return TextUtil::Trim(text.substr(0, text.find('(')));
}

bool EndsWithBackslash(std::string_view text)
{
  return text.ends_with('\\');
}

// Compares level by level and returns the index of the first level of a that b lacks or has
// differently. A result of 0 also stands for no difference found, which includes the case where b
// merely goes on with more levels.
std::size_t FindFirstDifference(std::string_view a, std::string_view b)
{
  const std::vector<std::string> first = SplitLevels(a);
  const std::vector<std::string> second = SplitLevels(b);
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (i >= second.size())
      return i;
    // Paths that differ only in their collection count as equal here.
    if (i != kCollection && first[i] != second[i])
      return i;
  }
  return 0;
}

std::string MakeFileName(std::string_view name)
{
  // Trimmed first, since outer blanks would otherwise turn into underscores. For example, 2' 6"
  // becomes 2ft_6in.
  std::string result = TextUtil::Trim(name);
  // The order matters: the marks of inches and feet become letters only after the separators went.
  TextUtil::Replace(result, "\\", "_");
  TextUtil::Replace(result, "&", "");
  TextUtil::Replace(result, ".", "");
  TextUtil::Replace(result, "/", "_");
  TextUtil::Replace(result, "\"", "in");
  TextUtil::Replace(result, "'", "ft");
  TextUtil::Replace(result, " ", "_");
  return result;
}

std::string MakeMetadataName(std::string_view text, std::string_view fileName)
{
  std::string result = MakeFileName(text);
  const int length = TextUtil::CharCount(fileName);
  // The length check comes first so that the positions 7 and 8 exist, and it also keeps length - 8
  // below from going negative.
  if (length <= 8 || TextUtil::Mid(fileName, 7, 1) != "_" || TextUtil::Mid(fileName, 8, 1) != "0")
    return result;
  // Read as a C string to integer conversion reads: leading blanks, a sign, then the leading digits.
  const std::string number = TextUtil::Mid(fileName, length - 8, 3);
  // The value only decides whether a suffix is added; the text itself is appended, so "012" gives
  // "_012" and "000" gives none. Base 10 matters: read as octal, "008" would be 0 and lose its
  // suffix.
  if (std::strtol(number.c_str(), nullptr, 10) != 0)
    result += "_" + number;
  return result;
}

}  // namespace SymbolUtil
