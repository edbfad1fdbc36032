/*
 * Gives template code its own path functions while leaving the text work to SymbolUtil. The named
 * level getters all go through GetLevel with a domain index, and the functions that need a level
 * count split the path first. Only the minimum length in GetLevelsFrom and the comparison in
 * CountCommonLevels are decided here.
 */
#include "templates/paths/TemplateUtil.h"

#include "symbols/paths/SymbolUtil.h"

// Splitting, joining and the display and file names follow the same rules as the symbol library's
// paths; what differs is which levels the two libraries name and skip.

namespace TemplateUtil {

namespace {
// Paths with fewer levels have nothing below their group.
constexpr std::size_t kLevelsFromMinimum = 3;
}  // namespace

std::vector<std::string> SplitLevels(std::string_view path)
{
  return SymbolUtil::SplitLevels(path);
}

std::string GetLevel(std::string_view path, std::size_t index)
{
  return SymbolUtil::GetLevel(path, index);
}

std::string GetFirstLevel(std::string_view path)
{
  return GetLevel(path, kCollection);
}

std::string GetSecondLevel(std::string_view path)
{
  return GetLevel(path, kDiagram);
}

std::string GetThirdLevel(std::string_view path)
{
  return GetLevel(path, kGroup);
}

std::string GetLastLevel(std::string_view path)
{
  // Works on the raw text and not on split levels: "A\B\" gives an empty text here, although
  // SplitLevels ends with "B".
  return SymbolUtil::GetLeafName(path);
}

std::string JoinLevels(std::string_view path, std::size_t first, std::size_t last)
{
  return SymbolUtil::JoinLevels(path, first, last);
}

std::string JoinLevels(const std::vector<std::string>& levels, std::size_t first, std::size_t last)
{
  return SymbolUtil::JoinLevels(levels, first, last);
}

std::string GetLevelsFrom(std::string_view path, std::size_t first)
{
  const std::vector<std::string> levels = SplitLevels(path);
  // "A\B" from level 0 gives nothing, even though JoinLevels could join it. Returning here also
  // keeps levels.size() - 1 from wrapping for an empty path.
  if (levels.size() < kLevelsFromMinimum)
    return {};
  return JoinLevels(levels, first, levels.size() - 1);
}

std::string GetLevelsFromThird(std::string_view path)
{
  return GetLevelsFrom(path, kGroup);
}

void CopyLevels(const std::vector<std::string>& levels, std::size_t first, std::size_t last,
                std::vector<std::string>& out)
{
  // The range comes first in SymbolUtil's version and the levels come first in this one.
  SymbolUtil::CopyLevels(first, last, levels, out);
}

std::size_t CountCommonLevels(std::string_view a, std::string_view b)
{
  const std::vector<std::string> first = SplitLevels(a);
  const std::vector<std::string> second = SplitLevels(b);
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Tested before second[i] is read, and for level 0 as well: "A" against an empty path gives 0.
    if (i >= second.size())
      return i;
    // "A\B\C" against "X\B\D" passes level 0 unseen, matches "B" and stops at index 2.
    if (i != kCollection && first[i] != second[i])
      return i;
  }
  return first.size();
}

std::string CutAtOpenParen(std::string_view text)
{
  return SymbolUtil::CutAtBracket(text);
}

std::string MakeDisplayPath(std::string_view path)
{
  return SymbolUtil::GetDisplayPath(path);
}

std::string MakeFileSafeName(std::string_view text)
{
  return SymbolUtil::MakeFileName(text);
}

std::string MakeTemplateName(std::string_view text, std::string_view identifier)
{
  return SymbolUtil::MakeMetadataName(text, identifier);
}

bool EndsWithBackslash(std::string_view text)
{
  return SymbolUtil::EndsWithBackslash(text);
}

}  // namespace TemplateUtil
