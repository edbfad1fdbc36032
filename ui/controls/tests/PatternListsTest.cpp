/*
 * Checks the drop-down lists of fill and line patterns: which items they hold, how a number finds
 * its item, how high items are, and how each is painted. The fixture makes one list of each kind
 * on a hidden frame, while the drawing tests call the item functions directly on a bitmap and read
 * its pixels. The expected bitmaps stand in a table here and are compared pixel by pixel with the
 * loaded resources. The pattern name tables are shared by all tests, so the language test loads
 * the normal names again at its end.
 */
#include "core/language/ResourceBitmap.h"
#include "gdi/dc/CDC.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/PatternItemDrawing.h"
#include "ui/controls/PatternTables.h"
#include "ui/controls/kIntPatternComboBox.h"
#include "ui/controls/kLinePatternComboBox.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace pattern_lists_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr PatternItemColours kColours{0xFF0000, 0xFFFFFF, kWhite, kBlack};

// A frame with a list of each kind, destroyed with the test.
class PatternListsTest : public ::testing::Test {
protected:
  PatternListsTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "patterns"))
  {
    // The lists are built in two steps, the object first and then its window. After Create the
    // frame owns them, and its Destroy in the destructor takes them along.
    m_fill = new kIntPatternComboBox;
    m_fill->Create(m_frame, 4194);
    m_line = new kLinePatternComboBox;
    m_line->Create(m_frame, 4226);
  }
  ~PatternListsTest() override { m_frame->Destroy(); }

  std::vector<UINT> Numbers(const PatternComboBox& list) const
  {
    std::vector<UINT> numbers;
    for (unsigned i = 0; i < list.GetCount(); ++i)
      numbers.push_back(list.Qry_ItemNumber(i));
    return numbers;
  }

  wxFrame* m_frame;
  kIntPatternComboBox* m_fill;
  kLinePatternComboBox* m_line;
};

TEST_F(PatternListsTest, FillListsThePatternsTheFlagsAllow)
{
  // Number 1 comes first in each case. The first flag adds 5, 6 and 7, the second adds 21, and
  // both additions go before the bitmap patterns, so the index of a bitmap pattern depends on the
  // flags.
  struct Case {
    const char* name;
    bool blends;
    bool focusPoint;
    std::vector<UINT> numbers;
  } const cases[] = {
      {"no blends", false, false, {1, 112, 103, 104, 106, 114, 111, 118, 107, 119, 115, 117}},
      {"blends", true, false, {1, 5, 6, 7, 112, 103, 104, 106, 114, 111, 118, 107, 119, 115, 117}},
      {"both", true, true, {1, 5, 6, 7, 21, 112, 103, 104, 106, 114, 111, 118, 107, 119, 115, 117}},
      {"the focus point alone", false, true, {1, 21, 112, 103, 104, 106, 114, 111, 118, 107, 119, 115, 117}},
  };
  for (const Case& c : cases) {
    m_fill->Fill(c.blends, c.focusPoint);
    EXPECT_EQ(Numbers(*m_fill), c.numbers) << c.name;
  }
  m_line->Fill();
  EXPECT_EQ(Numbers(*m_line), (std::vector<UINT>{0, 1, 2, 3, 4}));
}

TEST_F(PatternListsTest, SelectFindsTheLowSixteenBits)
{
  m_fill->Fill(false, false);
  // Only the low 16 bits are looked up: 0x10070 becomes 0x0070, which is 112, at index 1. In the
  // fill list 0 selects the solid entry, although that entry's own number is 1.
  struct Case {
    const char* name;
    UINT number;
    bool found;
    int selection;
  } const cases[] = {
      {"0 is solid", 0, true, 0},
      {"a blend not listed", 5, false, wxNOT_FOUND},
      {"the low 16 bits", 0x10070, true, 1},
      {"the last", 117, true, 11},
  };
  for (const Case& c : cases) {
    // Starts each case from a real selection, so that a failed search is seen to clear it and not
    // just to leave it empty.
    m_fill->SetSelection(3);
    EXPECT_EQ(m_fill->SelectNumber(c.number), c.found) << c.name;
    EXPECT_EQ(m_fill->GetSelection(), c.selection) << c.name;
  }
  m_fill->SelectNumber(0x10070);
  EXPECT_EQ(m_fill->Qry_SelectedNumber(), 112u);
  m_line->Fill();
  EXPECT_FALSE(m_line->SelectNumber(7));
  EXPECT_EQ(m_line->Qry_SelectedNumber(), std::nullopt);
  // The low 16 bits are 0, which in the line list is an item of its own at index 0.
  EXPECT_TRUE(m_line->SelectNumber(0x10000)) << "pen style 0";
  EXPECT_EQ(m_line->GetSelection(), 0);
}

TEST_F(PatternListsTest, ItemsAreAsHighAsTheParentFontsTextWithTheMargin)
{
  // The height is the text plus the margin above and below: 13 + 2 * 2 = 17 and 13 + 2 * 4 = 21.
  // When no text height can be measured the item is 20 high.
  struct Case {
    const char* name;
    std::optional<int> textHeight;
    int margin;
    int height;
  } const cases[] = {
      {"nothing measured", std::nullopt, 2, 20},
      {"the margin of an attached list", 13, 2, 17},
      {"the panel's fill list", 13, 4, 21},
  };
  for (const Case& c : cases) {
    m_fill->SetMargin(c.margin);
    m_fill->SetTextHeightSource([&c](wxWindow&) { return c.textHeight; });
    EXPECT_EQ(m_fill->MeasureItemHeight(), c.height) << c.name;
  }
}

TEST_F(PatternListsTest, AttachTakesThePlaceholdersPlaceWithMarginTwo)
{
  auto* placeholder = new wxWindow(m_frame, 4300, wxPoint(10, 12), wxSize(120, 24));
  (void)placeholder;
  auto* list = new kLinePatternComboBox;
  // Set beforehand to show that attaching replaces the margin with 2.
  list->SetMargin(7);
  ASSERT_TRUE(list->Attach(4300, *m_frame));
  EXPECT_EQ(m_frame->FindWindow(4300), list);
  EXPECT_EQ(list->GetPosition(), wxPoint(10, 12));
  EXPECT_EQ(list->Qry_Margin(), 2);
  // No window has the number 4999, so Attach must report failure.
  kLinePatternComboBox unattached;
  EXPECT_FALSE(unattached.Attach(4999, *m_frame));
}

TEST_F(PatternListsTest, TheListPaintsItsItemsOnTheToolkitsContext)
{
  // Without blends the numbers start 1, 112, 103, 104, 106, so item 4 is the checkerboard.
  m_fill->Fill(false, false);
  m_fill->SetBitmapLoader([](UINT number) { return LoadResourceBitmap(number); });
  wxBitmap target(200, 40, 24);
  {
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The checkerboard, one item down.
    m_fill->PaintItem(dc, wxRect(0, 20, 200, 20), 4, false);
  }
  const wxImage image = target.ConvertToImage();
  // The item starts at y = 20, so the outline's corner is at 20 + 4 and the swatch's at 20 + 5.
  EXPECT_EQ(image.GetRed(4, 24), 0) << "the outline";
  EXPECT_EQ(image.GetRed(5, 25), 0) << "ink at the swatch's corner";
  EXPECT_EQ(image.GetRed(6, 25), 255) << "paper beside it";
  EXPECT_EQ(image.GetRed(5, 5), 255) << "nothing above the item";
}

// The rows of each pattern bitmap, top first, leftmost pixel in the high bit, 1 white paper.
struct PatternRows {
  UINT number;
  std::array<unsigned char, 8> rows;
  // How many of the 64 pixels are black. It is counted separately from the rows: pattern 112 has
  // two rows of 0x77 with two clear bits each, which makes 4.
  int ink;
};
constexpr PatternRows kPatterns[] = {
    {112, {0x77, 0xFF, 0xFF, 0xFF, 0x77, 0xFF, 0xFF, 0xFF}, 4},
    {103, {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}, 8},
    {104, {0x77, 0xDD, 0xBB, 0xEE, 0x77, 0xDD, 0xBB, 0xEE}, 16},
    {106, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}, 32},
    {114, {0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00}, 48},
    {111, {0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD}, 16},
    {118, {0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF}, 16},
    {107, {0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77, 0xEE}, 16},
    {119, {0xEE, 0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD}, 16},
    {115, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, 32},
    {117, {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, 32},
};

bool IsInk(const std::array<unsigned char, 8>& rows, int x, int y)
{
  // A clear bit is ink. Column 0 tests 0x80 and column 7 tests 0x01.
  return (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) == 0;
}

TEST(PatternBitmapsTest, TheElevenBitmapsAreExact)
{
  for (const PatternRows& pattern : kPatterns) {
    const CBitmap bitmap = LoadResourceBitmap(pattern.number);
    ASSERT_TRUE(bitmap.IsValid()) << pattern.number;
    ASSERT_EQ(bitmap.Width(), 8);
    ASSERT_EQ(bitmap.Height(), 8);
    EXPECT_EQ(bitmap.BitsPixel(), 1) << pattern.number;
    int ink = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool black = bitmap.GetPixel(x, y) == kBlack;
        ink += black ? 1 : 0;
        EXPECT_EQ(black, IsInk(pattern.rows, x, y)) << pattern.number << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(ink, pattern.ink) << pattern.number;
  }
}

// An item of 200 by 20 pixels drawn on a white picture.
CBitmap DrawnFillItem(UINT number, const std::string& text, const PatternBitmapLoader& loader)
{
  // The picture starts white, so any other colour found later was put there by the item.
  CBitmap picture(200, 20, 32);
  CDC dc = CDC::ForBitmap(picture);
  dc.FillSolidRect(RECT{0, 0, 200, 20}, kWhite);
  PatternItem item;
  item.rect = RECT{0, 0, 200, 20};
  item.text = text;
  item.number = number;
  DrawFillPatternItem(dc, item, kColours, loader);
  return picture;
}

// The leftmost column holding a pixel that is not white, from `from`; -1 when none.
int LeftmostInk(const CBitmap& picture, int from, int top = 0, int bottom = 20)
{
  // Goes column by column, so the first hit is the leftmost. The row limits let a caller look
  // between the top and bottom outline.
  for (int x = from; x < picture.Width(); ++x)
    for (int y = top; y < bottom; ++y)
      if (picture.GetPixel(x, y) != kWhite)
        return x;
  return -1;
}

TEST(PatternItemDrawingTest, AFillItemShowsItsSwatchAndItsTextRightOfIt)
{
  const CBitmap picture = DrawnFillItem(106, "50 %", [](UINT number) { return LoadResourceBitmap(number); });
  // The square of the item height, shrunk by 4: its outline.
  for (int i = 4; i < 16; ++i) {
    EXPECT_EQ(picture.GetPixel(i, 4), kBlack) << "top " << i;
    EXPECT_EQ(picture.GetPixel(i, 15), kBlack) << "bottom " << i;
    EXPECT_EQ(picture.GetPixel(4, i), kBlack) << "left " << i;
    EXPECT_EQ(picture.GetPixel(15, i), kBlack) << "right " << i;
  }
  // Shrunk by 1 more: the checkerboard from its corner.
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x)
      EXPECT_EQ(picture.GetPixel(x, y), ((x - 5 + y - 5) % 2 == 0) ? kBlack : kWhite) << x << "," << y;
  // The outline ends at column 15, so the search from 16 finds the text alone. A range is accepted
  // because the first glyph may have some empty space on its left.
  const int text = LeftmostInk(picture, 16);
  EXPECT_GE(text, 18);
  EXPECT_LE(text, 21);
}

TEST(PatternItemDrawingTest, TheSwatchLeavesTheContextsColoursModeAndBrushOriginAsTheyWere)
{
  CBitmap picture(200, 20, 32);
  CDC dc = CDC::ForBitmap(picture);
  // A colour and a brush origin unlike the usual ones, so that putting back fixed defaults would
  // not pass for restoring them.
  dc.SetBkColor(0x123456);
  dc.SetBkMode(OPAQUE);
  dc.SetBrushOrg(3, 3);
  PatternItem item;
  // The square covers -13 to 7. Shrunk by 4 and then by 1 it starts at -8, so column 0 is 8 pixels
  // into the pattern, an even step and therefore black, and column 1 is white.
  item.rect = RECT{-13, 0, 187, 20};
  item.number = 106;
  DrawFillPatternItem(dc, item, kColours, [](UINT number) { return LoadResourceBitmap(number); });
  EXPECT_EQ(dc.GetBkColor(), 0x123456u);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  // SetBrushOrg returns the origin it replaces, which is how the test reads it.
  const POINT origin = dc.SetBrushOrg(0, 0);
  EXPECT_EQ(origin.x, 3);
  EXPECT_EQ(origin.y, 3);
  // Left of the origin the square starts at -8: the tiles still start at its corner.
  EXPECT_EQ(picture.GetPixel(0, 5), kBlack);
  EXPECT_EQ(picture.GetPixel(1, 5), kWhite);
}

TEST(PatternItemDrawingTest, PlainAndBlendedFillsHaveNoSwatch)
{
  for (const UINT number : {1u, 5u, 6u, 7u, 21u}) {
    // Returns a valid bitmap for any number, so a missing swatch is due to the pattern's number
    // and not to a failed load.
    const PatternBitmapLoader loader = [](UINT) { return CBitmap(8, 8, 1); };
    EXPECT_EQ(LeftmostInk(DrawnFillItem(number, "", loader), 0), -1) << number << ": no outline, no swatch";
    const CBitmap picture = DrawnFillItem(number, "Solid", loader);
    const int text = LeftmostInk(picture, 0);
    // The text starts near the item's left edge, since no room is kept for a square.
    EXPECT_GE(text, 4) << number;
    EXPECT_LE(text, 7) << number;
  }
}

TEST(PatternItemDrawingTest, AMissingBitmapLeavesTheSquareOutlinedAndEmpty)
{
  const CBitmap picture = DrawnFillItem(106, "", [](UINT) { return CBitmap(); });
  EXPECT_EQ(picture.GetPixel(4, 4), kBlack);
  EXPECT_EQ(picture.GetPixel(15, 15), kBlack);
  // Looks at rows 5 to 14 from column 5 on, inside the outline. The first ink met must be the
  // right outline at column 15.
  EXPECT_EQ(LeftmostInk(picture, 5, 5, 15), 15) << "nothing inside the outline";
}

TEST(PatternItemDrawingTest, TheDashItemIsADashedLineAtTheMiddleWithoutText)
{
  CBitmap picture(100, 20, 32);
  CDC dc = CDC::ForBitmap(picture);
  dc.FillSolidRect(RECT{0, 0, 100, 20}, kWhite);
  PatternItem item;
  item.rect = RECT{0, 0, 100, 20};
  // The name is given so that the pixel checks below would catch it if it were drawn.
  item.text = "Dash";
  item.number = 1;
  DrawLinePatternItem(dc, item, kColours);
  int ink = 0;
  int gaps = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool black = picture.GetPixel(x, y) != kWhite;
      // The line runs at half the height, 20 / 2 = 10, and keeps 8 pixels from either end, columns
      // 8 to 91. Everything outside that strip must stay white.
      if (y != 10 || x < 8 || x >= 92) {
        EXPECT_FALSE(black) << x << "," << y;
        continue;
      }
      ink += black ? 1 : 0;
      gaps += black ? 0 : 1;
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_GT(gaps, 5) << "dashed, not solid";
  EXPECT_EQ(picture.GetPixel(8, 10), kBlack) << "from the sample's left";
}

TEST(PatternTablesTest, TheNamesFollowTheLanguage)
{
  // Loads the names first, so the checks do not depend on what earlier tests left in the tables.
  LocalizeFillPatternNames();
  LocalizeLinePatternNames();
  EXPECT_EQ(FillPatternTable()[2].name, "Blend to Focus Line");
  EXPECT_EQ(FillPatternTable()[4].name, "Blend to Focus Point");
  EXPECT_EQ(LinePatternTable()[3].name, "Dash-Dot");

  {
    FakeStringTable strings;
    // Longer than the tables allow: fill names are cut to 35 characters and line names to 19.
    strings.Set(6000, std::string(40, 'f'));
    strings.Set(6050, std::string(30, 'l'));
    strings.Set(6051, "Gestrichelt");
    LocalizeFillPatternNames();
    LocalizeLinePatternNames();
    EXPECT_EQ(FillPatternTable()[0].name, std::string(35, 'f'));
    EXPECT_EQ(LinePatternTable()[0].name, std::string(19, 'l'));
    EXPECT_EQ(LinePatternTable()[1].name, "Gestrichelt");
    EXPECT_EQ(FillPatternTable()[2].name, "Blend to Focus Line") << "a string that does not load keeps the name";
  }
  // The language's names again for the tests after this one.
  LocalizeFillPatternNames();
  LocalizeLinePatternNames();
  EXPECT_EQ(FillPatternTable()[0].name, "Solid");
}

}  // namespace pattern_lists_test
