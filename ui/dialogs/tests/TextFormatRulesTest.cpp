// The formatting text dialog's rules: the size list, the font changes, the stored text and the place
// of the in-place edit over the drawing picture.
#include "ui/dialogs/TextFormatRules.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace text_format_rules_test {
namespace {

using Entries = std::vector<std::string>;

// The 17 sizes in ascending order. The expected indexes below count from this list: "12" is at 5,
// "24" at 11 and "72" at 16.
const Entries kSizes = {"6",  "8",  "9",  "10", "11", "12", "14", "16", "18",
                        "20", "22", "24", "26", "28", "36", "48", "72"};

TEST(TextFormatRulesTest, TheSizeOfTheFontIsSelectedOrInsertedInOrder)
{
  struct Case {
    const char* name;
    LONG height;
    std::string text;
    int index;
    bool inserted;
  };
  // Heights are in twentieths of a point and the sign is dropped: -260 / 20 gives 13, which goes
  // between "12" at 5 and "14" at 6, so at index 6. "7" must not match "72" by its first
  // character, nor "1" match "10". "100" sorts by value, not as text, and lands after the last
  // entry at 17.
  for (const Case& c : {Case{"13 points", -260, "13", 6, true}, Case{"12.5 points", -250, "12.5", 6, true},
                        Case{"7 points, not 72", -140, "7", 1, true}, Case{"12 points", -240, "12", 5, false},
                        Case{"1 point, not 10", -20, "1", 0, true}, Case{"100 points", -2000, "100", 17, true},
                        Case{"a positive height", 480, "24", 11, false}})
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointSizeText(c.height), c.text);
    // Each case works on a fresh copy, since an insertion would shift the indexes of the cases
    // after it.
    Entries entries = kSizes;
    EXPECT_EQ(SelectOrInsertSize(entries, c.text), c.index);
    EXPECT_EQ(entries[static_cast<std::size_t>(c.index)], c.text);
    EXPECT_EQ(entries.size(), kSizes.size() + (c.inserted ? 1 : 0));
  }
}

TEST(TextFormatRulesTest, AChosenSizeSetsTheHeightAndOthersChangeNothing)
{
  struct Case {
    const char* entry;
    bool changes;
    LONG height;
  };
  // An accepted size becomes a negative height of 20 units a point, so "18" gives -360. Zero,
  // words, an empty entry and "1e400", which is too large for a double, are refused.
  for (const Case& c : {Case{"18", true, -360}, Case{"12.5", true, -250}, Case{"0", false, -100},
                        Case{"Pts", false, -100}, Case{"", false, -100}, Case{"1e400", false, -100}})
  {
    SCOPED_TRACE(c.entry);
    // None of the accepted entries yields -100, so finding it afterwards proves that a refused
    // entry left the height alone.
    LONG height = -100;
    EXPECT_EQ(HeightOfSizeEntry(c.entry, height), c.changes);
    EXPECT_EQ(height, c.height);
  }
}

TEST(TextFormatRulesTest, BoldTurnsABoldFontNormalAndAnyOtherBold)
{
  // A weight of 600 does not count as bold yet, so it goes up to 700; toggling that 700 gives 400,
  // not the 600 it started from.
  EXPECT_EQ(ToggledBoldWeight(600), 700);
  EXPECT_EQ(ToggledBoldWeight(ToggledBoldWeight(600)), 400);
  EXPECT_EQ(ToggledBoldWeight(0), 700);
}

TEST(TextFormatRulesTest, TheFaceNameFieldIsClearedAndTheNameCopiedIn)
{
  LOGFONT font;
  // The field is filled with a visible character so that any byte SetFaceName leaves behind shows
  // up in the loop below.
  std::memset(font.lfFaceName, 'x', sizeof font.lfFaceName);
  SetFaceName(font, "DejaVu Sans");
  EXPECT_STREQ(font.lfFaceName, "DejaVu Sans");
  // The string comparison stops at the first null, so the rest is checked byte by byte. The name
  // has 11 characters, so everything from index 11 must be zero.
  for (std::size_t i = 11; i < sizeof font.lfFaceName; ++i)
    EXPECT_EQ(font.lfFaceName[i], 0) << i;

  SetFaceName(font, std::string(40, 'N'));
  EXPECT_EQ(std::string(font.lfFaceName), std::string(31, 'N')) << "the terminator stays";
  // The two UTF-8 bytes of the accented letter must become the single byte E9.
  SetFaceName(font, "Caf\xC3\xA9");
  EXPECT_EQ(std::string(font.lfFaceName), "Caf\xE9") << "the Windows-1252 form";
}

TEST(TextFormatRulesTest, TheStoredTextIsKeptWholeUnlessBlank)
{
  EXPECT_EQ(FormattedDialogText("  abc  "), "  abc  ");
  EXPECT_EQ(FormattedDialogText(" \r\n\t\n "), "");
  const std::string longText(300, 'w');
  EXPECT_EQ(FormattedDialogText(longText), longText) << "all 300 characters";
}

TEST(TextFormatRulesTest, TheEditStandsOverTheShapeInsideThePicture)
{
  // At 96 pixels an inch and 1440 units an inch, -240 gives -240 * 96 / 1440 = -16. The sign is
  // kept, as a negative height.
  EXPECT_EQ(EditFontPixels(96, -240), -16);
  EXPECT_EQ(EditFontPixels(96, -250), -17) << "16.67 rounded";
  const RECT picture{0, 40, 600, 300};
  struct Case {
    const char* name;
    LONG textWidth;
    LONG shapeHeight;
    RECT edit;
  };
  // The picture's centre is (300, 170), so 200 by 100 spans 200 to 400 across and 120 to 220 down.
  // 800 by 400 would pass every edge and is cut to the picture itself.
  for (const Case& c : {Case{"inside", 200, 100, RECT{200, 120, 400, 220}},
                        Case{"wider and taller than the picture", 800, 400, RECT{0, 40, 600, 300}}})
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EditRectOverPicture(picture, c.textWidth, c.shapeHeight), c.edit);
  }
}

TEST(TextFormatRulesTest, TheEditGrowsWithItsLinesByItsAlignment)
{
  const RECT area{200, 120, 400, 220};
  const RECT frame{0, 40, 600, 300};
  struct Case {
    const char* name;
    int align;
    int lines;
    RECT edit;
  };
  // With 20 pixels a line the edit is lines * 20 + 6 high: 46 for two lines, 66 for three.
  // Alignment picks what stays put: the bottom at 220 + 3, the middle at 170, or the top at 120 -
  // 3. Twenty lines need 406, so the growing edge stops at the frame, at 40 or 300.
  for (const Case& c : {Case{"bottom, 2 lines", 2, 2, RECT{200, 177, 400, 223}},
                        Case{"bottom, 3 lines: upwards", 2, 3, RECT{200, 157, 400, 223}},
                        Case{"centred, 2 lines", 1, 2, RECT{200, 147, 400, 193}},
                        Case{"centred, 3 lines: both ways", 1, 3, RECT{200, 137, 400, 203}},
                        Case{"top, 1 line", 0, 1, RECT{200, 117, 400, 143}},
                        Case{"top, 2 lines: downwards", 0, 2, RECT{200, 117, 400, 163}},
                        Case{"bottom, 20 lines: not above the picture", 2, 20, RECT{200, 40, 400, 223}},
                        Case{"top, 20 lines: not below the picture", 0, 20, RECT{200, 117, 400, 300}}})
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EditRectForLines(area, c.align, c.lines, 20, frame), c.edit);
  }
}

}  // namespace
}  // namespace text_format_rules_test
