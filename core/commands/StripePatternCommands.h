#pragma once
// The line-pattern commands of the street layer's stripe painter by the keyword that a "SETPATTERN"
// symbol or icon names, which the symbol browser's drags and the icon palettes' double clicks both run.

#include "afx/TextUtil.h"
#include "afx/WinTypes.h"
#include "core/commands/DrawingCommands.h"

#include <string_view>

namespace Commands {

struct StripePattern {
  std::string_view keyword;
  UINT command;
};
inline constexpr StripePattern kStripePatterns[]{
    {"DASH", kStripeDash},
    {"SINGLESOLID", kStripeSingleSolid},
    {"DOUBLESOLID", kStripeDouble},
    {"DASHSOLID", kStripeDashSolid},
    {"SOLIDDASH", kStripeSolidDash},
    {"INVISIBLE", kStripeHidden},
    {"DOUBLEDASH", kStripeDoubleDash},
};

// The line-pattern command of the keyword, in any case; 0 for a keyword that names none.
inline UINT StripePatternCommand(std::string_view keyword)
{
  for (const StripePattern& pattern : kStripePatterns)
    if (TextUtil::EqualsNoCase(keyword, pattern.keyword))
      return pattern.command;
  return 0;
}

}  // namespace Commands
