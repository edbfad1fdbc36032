/*
 * Checks how a text is inset, broken into lines, cached and fitted to a box, using a measurer
 * whose widths are simple fractions of the font size. The fixture selects a 50-unit font into a
 * drawing context over a bitmap; a test then draws or fits a text and reads back its cached layout
 * and the sizes the measurer noted. Measurer and context live for a whole test, so a loop that
 * changes the font or reads the sizes sets them anew for each case.
 */
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "geometry/SQuad.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ks_text_layout_test {
using Lines = std::vector<std::string>;

// Fixed metrics that also note the em size of every width measured, so that the sizes a fit tried
// can be read back; "A" is as high as the em.
class SizeRecordingMeasurer : public FixedTextMeasurer {
public:
  // A character is half an em wide whatever it is, so "abcd" at 20 units measures 4 x 10 = 40.
  SizeRecordingMeasurer() : FixedTextMeasurer(0.5, 0.8, 0.2) {}
  double Width(const FontSpec& font, std::string_view text) override
  {
    const int em = static_cast<int>(font.emPixels + 0.5);
    // The sample text is left out, and a size equal to the last one noted is not added again, so
    // one try that measures several words leaves one entry. Two tries in a row at the same size
    // would also show as one.
    if (text != ksText::kSampleText && (sizes.empty() || sizes.back() != em))
      sizes.push_back(em);
    return FixedTextMeasurer::Width(font, text);
  }
  std::vector<int> sizes;
};

LOGFONT Font(LONG height)
{
  LOGFONT font;
  font.lfHeight = height;
  std::strcpy(font.lfFaceName, "DejaVu Sans");
  return font;
}

// Inches on the page and in the world at 100 logical units an inch: 1440 twips are 100 units.
kDgmScale InchScale()
{
  kDgmScale scale;
  scale.SetPageUnit(kDgmScale::kPageInch);
  scale.SetWorldUnit(4);
  scale.SetResolution(100);
  scale.SetRatio(1.0);
  return scale;
}

class ksTextLayoutTest : public testing::Test {
protected:
  ksTextLayoutTest()
  {
    m_dc.SetTextMeasurer(m_measurer);
    m_sdc.SelectFont(Font(50));
  }

  // The margin defaults to 0 here, unlike the 3 of a new ksText, so that expected widths follow
  // from the box itself with no inset to subtract.
  std::unique_ptr<ksText> Text(const std::string& string, std::int16_t margin = 0)
  {
    auto text = std::make_unique<ksText>();
    text->SetText(string);
    text->SetMargin(margin);
    return text;
  }

  TempProfile m_profile;
  MessageBoxRecorder m_boxes;
  // Shared with the device context, so a test can still read the noted sizes after handing the
  // measurer over.
  std::shared_ptr<SizeRecordingMeasurer> m_measurer = std::make_shared<SizeRecordingMeasurer>();
  CBitmap m_bitmap{400, 300, 32};
  // Declaration order matters: the bitmap must exist before the context made for it, and that
  // context before m_sdc, which takes its address.
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, InchScale(), false};
};

TEST_F(ksTextLayoutTest, MarginInsetTable)
{
  // The table rests on a text height H of 50: a positive margin gives 50 / 5 = 10 across and 50 /
  // 10 = 5 up and down, and -3 gives 3 x 50 / 100 = 1 after truncation.
  ASSERT_EQ(m_sdc.Qry_TextExtent("A").cy, 50);
  const SRect box(0, 500, 1000, 0);
  const struct {
    const char* name;
    std::int16_t margin;
    SRect inset;
  } cases[] = {
      {"positive: a fifth across, a tenth up and down", 3, SRect(10, 495, 990, 5)},
      {"any positive margin alike", 1, SRect(10, 495, 990, 5)},
      {"negative: percent of H all round", -20, SRect(10, 490, 990, 10)},
      {"negative, integer division", -3, SRect(1, 499, 999, 1)},
      {"zero: none", 0, box},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text("x", c.margin)->Qry_InsetBox(m_sdc, box), c.inset) << c.name;
}

TEST_F(ksTextLayoutTest, BlankTextDrawsNothing)
{
  const auto blank = Text("   \r\n  ");
  blank->Exec_Draw(m_sdc, 0.0, SRect(0, 300, 400, 0));
  EXPECT_EQ(blank->Qry_Layout(), nullptr);
  // The recorder skips the sample text, so an empty list means that no size was noted for the
  // text's own words.
  EXPECT_TRUE(m_measurer->sizes.empty()) << "nothing measured";

  const auto text = Text(" a ");
  text->Exec_Draw(m_sdc, 0.0, SRect(0, 300, 400, 0));
  ASSERT_NE(text->Qry_Layout(), nullptr);
  // Blanks at the end of a line are dropped, those at its start are kept.
  EXPECT_EQ(text->Qry_Layout()->lines, Lines{" a"});
}

TEST_F(ksTextLayoutTest, DrawCachesTheLayoutWithWhatItWasMadeFor)
{
  const auto text = Text("aa bb cc", 3);
  const SRect box(0, 300, 200, 0);
  text->Exec_Draw(m_sdc, 0.0, box);
  const ksTextLayout* layout = text->Qry_Layout();
  ASSERT_NE(layout, nullptr);
  // At 25 units a character the whole text is 200 wide, but the margin takes 10 from each side and
  // leaves 180, so "cc" moves to a second line. The longer line, "aa bb", gives the total width of
  // 5 x 25 = 125.
  EXPECT_EQ(layout->lines, (Lines{"aa bb", "cc"}));
  EXPECT_EQ(layout->boxWidth, 200) << "before the inset";
  EXPECT_EQ(layout->breakMode, 2);
  EXPECT_EQ(layout->totalWidth, 125);
  EXPECT_EQ(layout->context, &m_sdc);
  EXPECT_EQ(layout->sampleExtent.cx, m_sdc.Qry_TextExtent(ksText::kSampleText).cx);
  EXPECT_EQ(layout->fontHeight, 50);
  const SRect inset = text->Qry_InsetBox(m_sdc, box);
  // Drawing the cached lines again at the same angle must give the same corners, which ties the
  // cache to the inset box rather than the one passed in.
  EXPECT_EQ(layout->corners, m_sdc.DrawTextBox(layout->lines, inset, 0.0).corners) << "drawn into the inset box";
}

TEST_F(ksTextLayoutTest, CachedLinesAreReusedOnlyForTheSameModeSampleAndWidth)
{
  const SRect box(0, 300, 200, 0);
  const struct {
    const char* name;
    SRect box;
    BYTE mode;
    LONG font;
    bool reused;
  } cases[] = {
      {"unchanged", box, 2, 50, true},
      {"another height", SRect(0, 250, 200, 0), 2, 50, true},
      {"moved, same width", SRect(30, 300, 230, 0), 2, 50, true},
      {"another width", SRect(0, 300, 300, 0), 2, 50, false},
      {"another break mode", box, 1, 50, false},
      {"another sample extent", box, 2, 40, false},
  };
  for (const auto& c : cases) {
    const auto text = Text("aa bb cc", 3);
    // The previous case may have left the 40-unit font selected, and the first draw must be made
    // at 50 for the cached sample extent to be the known one.
    m_sdc.SelectFont(Font(50));
    text->Exec_Draw(m_sdc, 0.0, box);
    // Marks the cached lines, so that a reuse shows.
    auto marked = std::make_unique<ksTextLayout>(*text->Qry_Layout());
    marked->lines = {"zz"};
    text->SetLayout(std::move(marked));

    // Called after the marked layout is in place, so setting the mode it already has must not drop
    // the layout, or the cases that expect a reuse would fail.
    text->SetBreakMode(c.mode);
    m_sdc.SelectFont(Font(c.font));
    // The angle differs from the first draw's, so even where the lines are reused the corners have
    // to be worked out again.
    text->Exec_Draw(m_sdc, 0.5, c.box);
    ASSERT_NE(text->Qry_Layout(), nullptr) << c.name;
    EXPECT_EQ(text->Qry_Layout()->lines == Lines{"zz"}, c.reused) << c.name;
    const SRect inset = text->Qry_InsetBox(m_sdc, c.box);
    EXPECT_EQ(text->Qry_Layout()->corners, m_sdc.DrawTextBox(text->Qry_Layout()->lines, inset, 0.5).corners)
        << c.name << ": the drawn corners are kept";
  }
}

TEST_F(ksTextLayoutTest, OffsetMovesTheCachedCorners)
{
  const auto text = Text("ab");
  text->Exec_Draw(m_sdc, 0.0, SRect(0, 300, 200, 0));
  // A copy of the corners, since the offset changes those in the layout.
  const auto corners = text->Qry_Layout()->corners;
  text->Exec_OffsetLayout(SPoint(5, -7));
  for (std::size_t i = 0; i < corners.size(); ++i)
    EXPECT_EQ(text->Qry_Layout()->corners[i], SPoint(corners[i].x + 5, corners[i].y - 7));
}

TEST_F(ksTextLayoutTest, TextBoxMeasuresWithTheStyleAndRestoresIt)
{
  const SRect box(0, 300, 400, 0);
  kStyle style;
  ksText* text = style.Exec_EnsureText(Font(20), 0, 0);
  // An empty string gives the box back unchanged, while a string of blanks, checked below, gives
  // an empty rectangle.
  EXPECT_EQ(text->Qry_TextBox(m_sdc, style, box, 0.0), box) << "empty text";

  text->SetText("abcd");
  // The measured width must not depend on a margin inset.
  text->SetMargin(0);
  const SRect measured = text->Qry_TextBox(m_sdc, style, box, 0.0);
  EXPECT_EQ(measured.Width(), 40) << "four characters of the style's 20-unit font";
  EXPECT_EQ(m_sdc.Qry_FontHeight(), 50) << "the context's font is back";
  LOGFONT font;
  m_sdc.Qry_CurrentLogFont(font);
  EXPECT_EQ(font.lfHeight, 50);

  text->SetText("  ");
  EXPECT_EQ(text->Qry_TextBox(m_sdc, style, box, 0.0), SRect()) << "no lines";
}

TEST_F(ksTextLayoutTest, FitTable)
{
  const struct {
    const char* name;
    std::string text;
    SRect box;
    LONG contextFont;
    bool keepSize;
    std::vector<int> sizes;  // tried, in logical units
  } cases[] = {
      // 100 units high: 1440 twips; "abcdefghij" is 500 wide at 100: F = 0.2, ceil(0.19 x 1440) = 274
      // twips, 19 units, 95 wide.
      {"too wide: one shrink", "abcdefghij", SRect(0, 100, 100, 0), 50, false, {100, 19}},
      {"fits at once", "ab", SRect(0, 100, 400, 0), 50, false, {100}},
      {"keep size: the smaller font stays", "ab", SRect(0, 100, 400, 0), -720, true, {50}},
      {"keep size: a larger font does not", "ab", SRect(0, 100, 400, 0), -2880, true, {100}},
      {"keep size: a logical height converts", "ab", SRect(0, 100, 400, 0), 30, true, {30}},
      // Two lines of 50 units (720 twips) are 110 high: ceil(100 / 110 x 0.95 x 720) = 622 twips.
      {"line breaks share the height", "ab\r\ncd", SRect(0, 100, 400, 0), 50, false, {50, 43}},
  };
  for (const auto& c : cases) {
    m_sdc.SelectFont(Font(c.contextFont));
    // The noted sizes would otherwise run on from the previous case.
    m_measurer->sizes.clear();
    const auto text = Text(c.text);
    // A real background colour is passed so that the check below can tell that the fit put the
    // context's own setting back.
    text->Exec_FitText(m_sdc, 0.0, c.keepSize, 0x00FF00, c.box);
    EXPECT_EQ(m_measurer->sizes, c.sizes) << c.name;
    ASSERT_NE(text->Qry_Layout(), nullptr) << c.name;
    EXPECT_EQ(text->Qry_Layout()->fontHeight, c.sizes.back()) << c.name << ": drawn at the last size";
    LOGFONT font;
    m_sdc.Qry_CurrentLogFont(font);
    EXPECT_EQ(font.lfHeight, c.contextFont) << c.name << ": the font is back";
    EXPECT_EQ(m_sdc.Qry_TextBkColor(), SDC::kNoColor) << c.name << ": the text background is back";
  }
}

TEST_F(ksTextLayoutTest, FitStopsAfterTheSixthTryAndDrawsThere)
{
  // Ten words in a box 40 wide: balanced lines stay wider than the box, and each try keeps at most
  // the share of the height one more line would leave (the first: (200 / 2) / 220 of 2880 twips).
  const auto text = Text("aa bb cc dd ee ff gg hh ii jj");
  const SRect box(0, 200, 40, 0);
  text->Exec_FitText(m_sdc, 0.0, false, SDC::kNoColor, box);
  // The first shrink gives 2880 x 100 / 220 x 0.95, about 1244 twips or 86 units. The sixth size
  // ends the search even though the lines are still too wide.
  EXPECT_EQ(m_measurer->sizes, (std::vector<int>{200, 86, 58, 43, 34, 29}));
  ASSERT_NE(text->Qry_Layout(), nullptr);
  EXPECT_EQ(text->Qry_Layout()->fontHeight, 29);
  EXPECT_GT(text->Qry_Layout()->totalWidth, box.Width()) << "drawn though it does not fit";
}

TEST_F(ksTextLayoutTest, FitOfABalancedLineWithABlankShrinksByAtMostTheLineShare)
{
  // "aaaa bbbb" balanced into one over-wide line of two words: E = min(0.9, (100 / 2) / 110) caps
  // the shrink of the width ratio 0.16 at 0.45.
  const auto text = Text("aaaa bbbb");
  text->Exec_FitText(m_sdc, 0.0, false, SDC::kNoColor, SRect(0, 100, 80, 0));
  ASSERT_GE(m_measurer->sizes.size(), 2u);
  // 1440 x 50 / 110 x 0.95 rounds up to 622 twips, which is 43 units; the width ratio alone would
  // have given a far smaller size.
  EXPECT_EQ(m_measurer->sizes[1], 43);
}

TEST_F(ksTextLayoutTest, FitWithATextScaleOfZeroReportsAndDrawsOnceAtTheCurrentSize)
{
  m_sdc.SetTextScale(0.0);
  const auto text = Text("abcdefghij");
  text->Exec_FitText(m_sdc, 0.0, false, SDC::kNoColor, SRect(0, 100, 100, 0));
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Divisor is 0 at ksText 1"});
  // The single size is the context's 50, not the box height of 100 that a fit otherwise starts
  // from.
  EXPECT_EQ(m_measurer->sizes, std::vector<int>{50});
  ASSERT_NE(text->Qry_Layout(), nullptr);
  EXPECT_EQ(text->Qry_Layout()->fontHeight, 50);
}
}  // namespace ks_text_layout_test
