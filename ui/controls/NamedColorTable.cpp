/*
 * Keeps one table of colour values and names for the whole run. NamedColorTable gives a view of
 * it, LocalizeColorNames rewrites the names in place so that existing views see them, and
 * CreateNamedColorPalette copies out the values.
 */
#include "ui/controls/NamedColorTable.h"

#include "core/language/LoadResString.h"
#include "gdi/text/TextMeasurer.h"

#include <array>

namespace {

// Built on the first call, so it is ready even for code that runs during static initialisation.
// The order matters: kNamedPaletteSize and kNamedNoneIndex count positions here and must follow
// any added or moved entry.
std::array<NamedColor, 39>& ColorEntries()
{
  // Blue is the high colour byte and red the low one: 0x00FF0000 is Blue, 0x000000FF is Red.
  static std::array<NamedColor, 39> entries = {{
      {0x00FFFFFF, 5750, "White"},
      {0x00F0FBFF, 5751, "Off White"},
      {0x00F0F0F0, 5786, "Very Light Gray"},
      {0x00C0C0C0, 5752, "Light Gray"},
      {0x00A4A0A0, 5753, "Med Gray"},
      {0x00808080, 5754, "Dark Gray"},
      {0x00333333, 5755, "Very Dark Gray"},
      {0x00000000, 5756, "Black"},
      {0x00FF0000, 5757, "Blue"},
      {0x00800000, 5758, "Dark Blue"},
      {0x00660033, 5759, "Navy Blue"},
      {0x00F0CAA6, 5760, "Light Blue"},
      {0x00FF9966, 5761, "Blue Gray"},
      {0x00FFFF00, 5762, "Cyan"},
      {0x00808000, 5763, "Dark Cyan"},
      {0x0000FF00, 5764, "Green"},
      {0x00008000, 5765, "Dark Green"},
      {0x00336600, 5766, "Forest Green"},
      {0x00C0DCC0, 5767, "Pale Green"},
      {0x000000FF, 5768, "Red"},
      {0x000033FF, 5769, "Flame"},
      {0x00000080, 5770, "Dark Red"},
      {0x00800080, 5771, "Purple"},
      {0x00990066, 5772, "Violet"},
      {0x00FF00FF, 5773, "Magenta"},
      {0x00CC99FF, 5774, "Light Pink"},
      {0x00330099, 5775, "Dark Magenta"},
      {0x00003366, 5776, "Dark Brown"},
      {0x00336699, 5777, "Light Brown"},
      {0x003399CC, 5778, "Dark Tan"},
      {0x0066CCFF, 5779, "Tan"},
      {0x00D1EFFF, 5787, "Light Tan"},
      {0x0099FFFF, 5780, "Cream"},
      {0x0000FFFF, 5781, "Yellow"},
      {0x0000CCFF, 5782, "Gold"},
      {0x00009FFF, 5783, "Orange"},
      {0x00008080, 5784, "Olive"},
      {0xFFFFFFFF, 5785, "Transparent"},
      {0x01000000, 5788, "None"},
  }};
  return entries;
}

}  // namespace

std::span<NamedColor> NamedColorTable()
{
  return ColorEntries();
}

void LocalizeColorNames()
{
  for (NamedColor& entry : ColorEntries()) {
    const std::string text = LoadResString(entry.stringId);
    // An empty string leaves the name the entry already has, which may come from an earlier
    // language.
    if (text.empty() || text == entry.name)
      continue;
    // Whole characters: a cut never splits one.
    entry.name = text.substr(0, Utf8Offset(text, kColorNameLength));
  }
}

std::vector<COLORREF> CreateNamedColorPalette()
{
  const auto& entries = ColorEntries();
  std::vector<COLORREF> palette;
  // The bound leaves out the last two entries, whose values are not colours.
  for (std::size_t index = 0; index < kNamedPaletteSize; ++index)
    palette.push_back(entries[index].value);
  return palette;
}
