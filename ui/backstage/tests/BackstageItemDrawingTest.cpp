/*
 * Draws list items into bitmaps and checks single pixels and areas of them, with no window
 * involved. Most tests go through Render, which gives an item a picture of exactly its own height,
 * so pixel positions are also positions within the item. Areas are searched for ink against the
 * background expected for the draw type, so a wrong background shows up as well as misplaced text.
 */
#include "ui/backstage/BackstageFonts.h"
#include "ui/backstage/BackstageListBoxItem.h"
#include "ui/backstage/BackstageLook.h"
#include "ui/backstage/tests/BackstageTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace backstage_test {
namespace {

using DrawType = BackstageListBoxItem::DrawType;

// COLORREF keeps red in the lowest byte and blue in the third, so 0xF2D5C2 is a light blue and
// 0x0000FF is pure red.
constexpr COLORREF kSelected = 0xF2D5C2;
constexpr COLORREF kHot = 0xF2E1D5;
constexpr COLORREF kRed = 0x0000FF;
constexpr int kWidth = 240;
constexpr int kIcon = 16;

// Draws the item alone on a picture as high as the item, with fixed text metrics.
CBitmap Render(BackstageListBoxItem& item, DrawType type)
{
  CBitmap picture(kWidth, item.GetHeight(), 32);
  CDC dc = CDC::ForBitmap(picture);
  dc.SetTextMeasurer(FixedMetrics());
  const CFont title = MakeBackstageFont("Segoe UI", 22, 500);
  const CFont description = MakeBackstageFont("Segoe UI", 14, 500);
  // The context holds the addresses of the two fonts, so they have to live until Draw returns.
  BackstageListBoxItem::DrawContext context{dc, RECT{0, 0, kWidth, item.GetHeight()}, &title, &description, type};
  item.Draw(context);
  return picture;
}

TEST(BackstageItemDrawingTest, TheBackgroundFollowsTheDrawType)
{
  struct Case {
    const char* name;
    DrawType type;
    COLORREF background;
  } const cases[] = {
      {"normal", DrawType::kNormal, kBackstageWhite},
      {"selected", DrawType::kSelected, kSelected},
      {"hot", DrawType::kHot, kHot},
  };
  for (const Case& c : cases) {
    BackstageListBoxItemLarge large(0, "Title", nullptr, 0, SolidIcon(kIcon, kIcon, kRed));
    BackstageListBoxItemMedium medium(0, "Title", "Description", nullptr, 0);
    BackstageListBoxItemSmall small(0, "Title", nullptr, 0);
    // Pixel (1,1) lies left of the icon, which starts at x 8, so it shows the bare background.
    EXPECT_EQ(Render(large, c.type).GetPixel(1, 1), c.background) << c.name << ", large";
    EXPECT_EQ(Render(medium, c.type).GetPixel(1, 1), c.background) << c.name << ", medium without an icon";
    // The small item is sampled at its last column and at row 25, the last of its 26 rows, so the
    // fill has to reach the far corner.
    EXPECT_EQ(Render(small, c.type).GetPixel(kWidth - 1, 25), c.background) << c.name << ", small";
    COLORREF text = 0;
    COLORREF background = 0;
    // The static lookup has to agree with the pixels just drawn; the text colour is the same for
    // all three types.
    BackstageListBoxItem::GetColorsForDrawType(c.type, text, background);
    EXPECT_EQ(text, 0x262626u) << c.name;
    EXPECT_EQ(background, c.background) << c.name;
  }
}

TEST(BackstageItemDrawingTest, ALargeItemsIconSitsAtEightCentredAndItsTitleBeyondIt)
{
  BackstageListBoxItemLarge item(0, "Create PDF", nullptr, 0, SolidIcon(kIcon, kIcon, kRed));
  const CBitmap picture = Render(item, DrawType::kSelected);
  // Icon: x 8 to 23, y (55 - 16) / 2 = 19 to 34.
  EXPECT_EQ(picture.GetPixel(8, 19), kRed);
  EXPECT_EQ(picture.GetPixel(23, 34), kRed);
  // Red at two opposite corners and background just outside fix both the icon's place and its
  // 16-pixel size.
  EXPECT_EQ(picture.GetPixel(7, 19), kSelected);
  EXPECT_EQ(picture.GetPixel(8, 18), kSelected);
  EXPECT_EQ(picture.GetPixel(8, 35), kSelected);
  // Title from 16 + 24 = 40.
  EXPECT_FALSE(HasInk(picture, RECT{24, 0, 40, 55}, kSelected));
  // The icon ends before x 24 and the title starts at 40, so the 16 columns between them have to
  // stay empty.
  EXPECT_TRUE(HasInk(picture, RECT{40, 0, kWidth, 55}, kSelected));
}

// Each case leaves one of the two texts empty, so ink in a half can come only from the other text.
// The item is 42 pixels high, which puts the middle at row 21.
TEST(BackstageItemDrawingTest, AMediumItemsTitleIsAboveTheMiddleAndItsDescriptionBelow)
{
  BackstageListBoxItemMedium titleOnly(0, "Documents", "", nullptr, 0);
  BackstageListBoxItemMedium descriptionOnly(0, "", "/home/user/Documents/", nullptr, 0);
  struct Case {
    const char* name;
    BackstageListBoxItemMedium& item;
    bool upper;
    bool lower;
  } cases[] = {
      {"title only", titleOnly, true, false},
      {"description only", descriptionOnly, false, true},
  };
  for (Case& c : cases) {
    CBitmap picture(kWidth, 42, 32);
    CDC dc = CDC::ForBitmap(picture);
    dc.SetTextMeasurer(FixedMetrics());
    // The picture is painted white before the item draws on it, so the ink checks start from a
    // known colour.
    dc.FillSolidRect(RECT{0, 0, kWidth, 42}, kBackstageWhite);
    const CFont title = MakeBackstageFont("Segoe UI", 22, 500);
    const CFont description = MakeBackstageFont("Segoe UI", 14, 500);
    BackstageListBoxItem::DrawContext context{dc, RECT{0, 0, kWidth, 42}, &title, &description, DrawType::kNormal};
    // Icon 145 is 32 pixels wide: the texts start at 32 + 24 = 56.
    BackstageListBoxItemMedium drawn(145, c.item.GetTitle(), c.item.GetDescription(), nullptr, 0);
    drawn.Draw(context);
    // The text offset of 56 includes the icon's width, so the checks below mean nothing without an
    // icon.
    ASSERT_NE(drawn.GetIcon(), nullptr) << "a medium item loads its icon from its number";
    EXPECT_FALSE(HasInk(picture, RECT{40, 0, 56, 42}, kBackstageWhite)) << c.name;
    // Comparing with the flag tests both ways: ink where the text belongs and none in the other
    // half.
    EXPECT_EQ(HasInk(picture, RECT{56, 0, kWidth, 21}, kBackstageWhite), c.upper) << c.name;
    EXPECT_EQ(HasInk(picture, RECT{56, 21, kWidth, 42}, kBackstageWhite), c.lower) << c.name;
  }
}

TEST(BackstageItemDrawingTest, ASmallItemsTitleStartsSixteenBeyondItsIcon)
{
  BackstageListBoxItemSmall item(145, "Recent", nullptr, 0);
  const CBitmap picture = Render(item, DrawType::kNormal);
  // Asserted first because an item without an icon draws no title, and the ink check would then
  // fail for another reason.
  ASSERT_NE(item.GetIcon(), nullptr);
  // Icon 145 is 32 pixels: the title from 32 + 16 = 48.
  EXPECT_FALSE(HasInk(picture, RECT{41, 0, 48, 26}, kBackstageWhite));
  EXPECT_TRUE(HasInk(picture, RECT{48, 0, kWidth, 26}, kBackstageWhite));
}

// Covers both ways to have no icon: none passed to the large item, and number 99999, which yields
// none, for the small one.
TEST(BackstageItemDrawingTest, AnItemWithoutAnIconDrawsItsBackgroundAndNoText)
{
  BackstageListBoxItemLarge large(0, "Title", nullptr, 0);
  BackstageListBoxItemSmall small(99999, "Title", nullptr, 0);
  EXPECT_FALSE(HasInk(Render(large, DrawType::kHot), RECT{0, 0, kWidth, 55}, kHot));
  EXPECT_FALSE(HasInk(Render(small, DrawType::kSelected), RECT{0, 0, kWidth, 26}, kSelected));
}

TEST(BackstageItemDrawingTest, ASeparatorIsAGreyLineOnWhiteWhateverItsState)
{
  // The expected colours are the same in each round, so a separator that took on the selected or
  // hot background would fail.
  for (const DrawType type : {DrawType::kNormal, DrawType::kSelected, DrawType::kHot}) {
    BackstageListBoxItemSeparator separator;
    const CBitmap picture = Render(separator, type);
    // Height 13: the line on row 6.
    for (int x : {0, kWidth / 2, kWidth - 1}) {
      // Row 6 is 13 / 2 rounded down; sampling both edges and the centre shows that the line spans
      // the full width.
      EXPECT_EQ(picture.GetPixel(x, 6), 0xE1E1E1u) << static_cast<int>(type);
      EXPECT_EQ(picture.GetPixel(x, 5), kBackstageWhite) << static_cast<int>(type);
      EXPECT_EQ(picture.GetPixel(x, 7), kBackstageWhite) << static_cast<int>(type);
    }
  }
}

}  // namespace
}  // namespace backstage_test
