// The texts casebook scripts exchange: sanitised form names, flag texts, escaped text.

#include "forms/scripts/ScriptTexts.h"

#include <gtest/gtest.h>

namespace script_texts_test {
namespace {

TEST(ScriptTexts, FormNamesLoseTheCharactersScriptsCannotUse)
{
  struct Case {
    const char* label;
    const char* name;
    const char* sanitized;
  };
  const Case cases[] = {
      {"a form name", "Veh/Occ: 1", "VehOcc1"},
      {"the ten characters and a blank", "<a>:\"b\"/\\|?*-c d", "abcd"},
      {"each character between letters", "a<b>c:d\"e/f\\g|h?i*j-k l", "abcdefghijkl"},
      {"words joined by blanks, hyphens and slashes", "Vehicle - Occupant / Driver", "VehicleOccupantDriver"},
      {"full stops and underscores stay", "Crash_Summary.2", "Crash_Summary.2"},
      {"a tab stays, only blanks go", "Unit\t1 A", "Unit\t1A"},
      {"accents and parentheses stay", "Café (ß). x_y", "Café(ß).x_y"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScriptTexts::SanitizeFormName(c.name), c.sanitized) << c.label;
}

// ParseFlagSpec splits at the first comma and reads the leading digits on either side, so "3x,16
// bits" gives 3 and 16. Text without a comma gives 0 and 0, even when it is a number. A negative
// mask is taken as its 32-bit pattern, which turns -1 into 0xFFFFFFFF.
TEST(ScriptTexts, FlagTextsAreSetAndMaskAroundTheFirstComma)
{
  struct Case {
    const char* label;
    const char* text;
    int set;
    DWORD mask;
  };
  const Case cases[] = {
      {"plain", "6,1", 6, 1},
      {"a large mask", "1,67108864", 1, 0x4000000},
      {"no comma: nothing", "61", 0, 0},
      {"only the first comma counts", "2,128,5", 2, 128},
      {"leading digits only", "3x,16 bits", 3, 16},
      {"no number before the comma", ",4", 0, 4},
      {"a huge set is clamped, not overflowed", "99999999999999999999,1", 2147483647, 1},
      {"a negative mask keeps its bits", "1,-1", 1, 0xFFFFFFFF},
      {"the lowest 32-bit mask keeps its bits", "1,-2147483648", 1, 0x80000000},
      // Fault mended: it wrapped to the mask 1.
      {"a mask far below zero names no flag", "1,-99999999999", 0, 0},
      {"a mask just below the 32-bit range names no flag", "1,-2147483649", 0, 0},
      {"two numbers", "3,12", 3, 12},
      {"one number, no comma: nothing", "12", 0, 0},
      {"a word before the comma", "a,5", 0, 5},
      {"a third number is left out", "4,5,6", 4, 5},
      {"empty", "", 0, 0},
  };
  for (const Case& c : cases) {
    // Both outputs start at values that no row expects, so a row expecting 0 passes only if
    // ParseFlagSpec writes the zero itself.
    int set = -7;
    DWORD mask = 7;
    ScriptTexts::ParseFlagSpec(c.text, set, mask);
    EXPECT_EQ(set, c.set) << c.label;
    EXPECT_EQ(mask, c.mask) << c.label;
  }
}

}  // namespace
}  // namespace script_texts_test
