/*
 * Holds the fill and line tables as function-local statics, built on first use and shared by the
 * whole process. The public accessors hand out spans onto the arrays themselves, so a name
 * replaced by localization, or written by a caller, shows up for everyone reading that table. The
 * two predicates judge a number by its value alone and do not look into the tables.
 */
#include "ui/controls/PatternTables.h"

#include "core/language/LoadResString.h"
#include "gdi/text/TextMeasurer.h"

#include <array>

namespace {

constexpr UINT kSolidFill = 1;
constexpr UINT kFirstBlend = 5;
constexpr UINT kLastBlend = 7;
constexpr UINT kFocusPointBlend = 21;
constexpr UINT kLastFocusPointBlend = 22;

std::array<PatternTableEntry, 16>& FillEntries()
{
  static std::array<PatternTableEntry, 16> entries = {{
      {kSolidFill, 6000, "Solid"},
      {5, 6020, "Blend Border to Border"},
      {6, 6021, "Blend Borders to Focus Line"},
      {7, 6022, "Blend Custom"},
      {kFocusPointBlend, 6012, "Blend Borders to Focus Point"},
      {112, 6001, "5 %"},
      {103, 6002, "10 %"},
      {104, 6003, "25 %"},
      {106, 6004, "50 %"},
      {114, 6005, "80 %"},
      {111, 6006, "Lt Vertical"},
      {118, 6007, "Lt Horizontal"},
      {107, 6008, "Lt Up Diagonal"},
      {119, 6009, "Lt Dwn Diagonal"},
      {115, 6010, "Dk Vertical"},
      {117, 6011, "Dk Horizontal"},
  }};
  return entries;
}

std::array<PatternTableEntry, 5>& LineEntries()
{
  static std::array<PatternTableEntry, 5> entries = {{
      {0, 6050, "Solid"},
      {1, 6051, "Dash"},
      {2, 6052, "Dot"},
      {3, 6053, "Dash-Dot"},
      {4, 6054, "Dash-Dot-Dot"},
  }};
  return entries;
}

void Localize(std::span<PatternTableEntry> table, std::size_t length)
{
  for (PatternTableEntry& entry : table) {
    const std::string text = LoadResString(entry.stringId);
    // An empty text leaves the entry's current name, which after an earlier localization is that
    // earlier text and not the built-in one.
    if (text.empty() || text == entry.name)
      continue;
    // Whole characters: a cut never splits one.
    entry.name = text.substr(0, Utf8Offset(text, length));
  }
}

}  // namespace

std::span<PatternTableEntry> FillPatternTable()
{
  return FillEntries();
}

std::span<PatternTableEntry> LinePatternTable()
{
  return LineEntries();
}

void LocalizeFillPatternNames()
{
  Localize(FillEntries(), kFillPatternNameLength);
}

void LocalizeLinePatternNames()
{
  Localize(LineEntries(), kLinePatternNameLength);
}

bool IsFillPatternListed(UINT number, bool blendsAllowed, bool focusPointBlendAllowed)
{
  if (number < kFirstBlend || number > kLastFocusPointBlend)
    return true;
  if (number <= kLastBlend)
    return blendsAllowed;
  // Numbers 8 to 20 also get this far and are refused whatever the flags say; 21 and 22 follow
  // focusPointBlendAllowed.
  return focusPointBlendAllowed && number >= kFocusPointBlend;
}

bool HasPatternBitmap(UINT number)
{
  return number != kSolidFill && !(number >= kFirstBlend && number <= kLastBlend) && number != kFocusPointBlend;
}
