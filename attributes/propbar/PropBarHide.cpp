/*
 * A control kind is mapped to its hide bit, and a kind is hidden when the mask contains that bit.
 * Dimension kinds are recognised by prefix before the table is searched; a kind found in neither
 * gives 0, which no mask can match.
 */
#include "attributes/propbar/PropBarHide.h"

#include <array>
#include <utility>

namespace {

// Kinds that share a bit are hidden together: 0x80 hides both text_content and text_contentCombo.
constexpr std::array<std::pair<std::string_view, unsigned>, 16> kHideBits = {{
    {"line_width", 0x1},
    {"line_pattern", 0x2},
    {"fill_color_chooser", 0x4},
    {"flip_frontToBack", 0x10},
    {"flip_topToBottom", 0x20},
    {"flip_ringnext", 0x40},
    {"nonunit_ringnext", 0x40},
    {"text_content", 0x80},
    {"text_contentCombo", 0x80},
    {"text_height", 0x100},
    {"text_btnNextPos", 0x200},
    {"text_color", 0x400},
    {"text_bold", 0x800},
    {"text_italic", 0x1000},
    {"text_underline", 0x2000},
    {"text_cbDim", 0x4000},
}};

// Every dimension kind shares one bit.
constexpr std::string_view kDimensionPrefix = "dim_";
constexpr unsigned kDimensionBit = 0x800000;

}  // namespace

unsigned PropBarHideBit(std::string_view kind)
{
  if (kind.starts_with(kDimensionPrefix))
    return kDimensionBit;
  for (const auto& [name, bit] : kHideBits)
    if (name == kind)
      return bit;
  return 0;
}

bool IsPropBarKindHidden(std::string_view kind, unsigned hideMask)
{
  return (PropBarHideBit(kind) & hideMask) != 0;
}
