/*
 * Checks text ranges inside shapes: setting and reading text, counting wrapped lines, measuring
 * height, formatting runs, and copy and paste. The TextTest fixture installs a layout with fixed
 * character metrics, so wrap points and heights can be worked out by hand; the Pango test sets no
 * layout and compares the result with Pango's own lines. Formatting and frame properties are also
 * read back after a save and reopen, or looked up directly in the shape's XML.
 */
#include "gdi/text/FixedParagraphLayout.h"
#include "gdi/text/PangoParagraphLayout.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Slide.h"
#include "office/presentation/TextRange.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace office {
namespace {

// The fixed metrics: a 10-point character is 5 points wide and its line 11.5 points tall.
constexpr double kLine = 11.5;

class TextTest : public testing::TwoSlideTest {
protected:
  void SetUp() override
  {
    m_presentation = OpenFixture();
    // Set before any text is measured, so that line counts and heights do not depend on the fonts
    // installed.
    m_presentation->SetTextLayout(std::make_unique<FixedParagraphLayout>());
  }
  Slide& SlideTwo() { return m_presentation->GetSlides().Item(2); }
  // A text box on slide 2 whose text, in 10-point characters, wraps after `characters` characters.
  Shape Box(int characters = 10)
  {
    // 14.4 is the left and right margin of 7.2 points each; 10 characters need 14.4 + 50 = 64.4
    // points of width.
    auto box = SlideTwo().GetShapes().AddTextbox(1, {10, 10, 14.4 + 5.0 * characters, 40});
    box.GetTextFrame().GetTextRange().GetFont().SetSize(10);
    return box;
  }

  std::unique_ptr<Presentation> m_presentation;
};

// `set` is the text written, `read` the text expected back and `paragraphs` the number it should
// form; `label` ends the test's name.
struct TextCase {
  const char* label;
  std::string set;
  int paragraphs;
  std::string read;
};

class TextModel : public TextTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextModel, ReadsBackWithCrBetweenParagraphs)
{
  auto frame = Box().GetTextFrame();
  frame.GetTextRange().SetText(GetParam().set);
  const auto text = frame.GetTextRange();
  EXPECT_EQ(text.Text(), GetParam().read);
  EXPECT_EQ(text.Paragraphs().Count(), GetParam().paragraphs);
  // Length counts characters, not bytes: the accented case has 5 bytes but 3 characters.
  EXPECT_EQ(text.Length(), Utf8Length(GetParam().read));
}

// CR LF, CR and LF each end a paragraph and read back as one CR, while a vertical tab stays inside
// its paragraph. Empty text still counts as one paragraph.
INSTANTIATE_TEST_SUITE_P(Text, TextModel,
                         ::testing::Values(TextCase{"CrLf", "a\r\nb", 2, "a\rb"}, TextCase{"Cr", "a\rb", 2, "a\rb"},
                                           TextCase{"Lf", "a\nb", 2, "a\rb"}, TextCase{"LineBreak", "a\vb", 1, "a\vb"},
                                           TextCase{"Empty", "", 1, ""},
                                           TextCase{"Accented", "\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9t\xC3\xA9"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TextTest, ALineBreakWritesABreakElementInItsParagraph)
{
  auto box = Box();
  box.GetTextFrame().GetTextRange().SetText("a\vb");
  const auto body = box.Element().child("p:txBody");
  // A single paragraph element shows that the vertical tab did not split the text.
  EXPECT_EQ(std::distance(body.children("a:p").begin(), body.children("a:p").end()), 1);
  EXPECT_TRUE(body.child("a:p").child("a:br"));
}

TEST_F(TextTest, LinesAreWrappedLinesCountedInCharacters)
{
  auto text = Box().GetTextFrame().GetTextRange();
  // At 10 characters a line this wraps into "aaaa bbbb ", "cccc dddd " and the two accented
  // letters; the space at the wrap belongs to the line it ends.
  text.SetText("aaaa bbbb cccc dddd \xC3\xA9\xC3\xA9");
  EXPECT_EQ(text.Lines().Count(), 3);
  EXPECT_EQ(text.Lines(1, -1).Text(), "aaaa bbbb ");
  // Start counts from 1: the first line takes characters 1 to 10, so the second begins at 11.
  EXPECT_EQ(text.Lines(2, 1).Start(), 11u);
  // Past the last line: lines 2 to the end.
  const auto rest = text.Lines(2, 5);
  EXPECT_EQ(rest.Count(), 2);
  EXPECT_EQ(rest.Text(), "cccc dddd \xC3\xA9\xC3\xA9");
  EXPECT_EQ(rest.Length(), 12u);
  EXPECT_DOUBLE_EQ(text.BoundHeight(), 3 * kLine);
}

TEST_F(TextTest, DeletingALineTakesTheBreakThatEndsIt)
{
  auto text = Box().GetTextFrame().GetTextRange();
  text.SetText("one\rtwo\rthree");
  // The line's range includes the CR after it, so "two" goes together with its paragraph and no
  // empty one is left between the others.
  text.Lines(2, 1).Delete();
  EXPECT_EQ(text.Lines().Text(), "one\rthree");
}

TEST_F(TextTest, DeletingTheLastLineLeavesAnEmptyParagraphThatHasHeight)
{
  auto frame = Box().GetTextFrame();
  frame.GetTextRange().SetText("one\rtwo");
  // The last line has no break after it, so the CR before it stays and opens an empty second
  // paragraph. That one still takes a line of 11.5 points, 23 in all.
  frame.GetTextRange().Lines(2, 1).Delete();
  const auto text = frame.GetTextRange();
  EXPECT_EQ(text.Text(), "one\r");
  EXPECT_EQ(text.Lines().Count(), 2);
  EXPECT_DOUBLE_EQ(text.BoundHeight(), 2 * kLine);
}

TEST_F(TextTest, FramePropertiesHaveTheFileDefaultsAndRoundTrip)
{
  auto box = SlideTwo().GetShapes().Item("Box");
  auto frame = box.GetTextFrame();
  // In points: 0.05 inch above and below, 0.1 inch at the sides.
  EXPECT_DOUBLE_EQ(frame.MarginTop(), 3.6);
  EXPECT_DOUBLE_EQ(frame.MarginBottom(), 3.6);
  EXPECT_DOUBLE_EQ(frame.MarginLeft(), 7.2);
  EXPECT_DOUBLE_EQ(frame.MarginRight(), 7.2);
  EXPECT_EQ(frame.AutoSize(), 0);
  // AutoSize 1 is stored as a:spAutoFit; the value 3 means middle for the anchor but right for the
  // alignment.
  frame.SetAutoSize(1);
  frame.SetVerticalAnchor(3);
  frame.GetTextRange().GetParagraphFormat().SetAlignment(3);
  const auto reopened = SavedAndReopened(*m_presentation);
  auto again = reopened->GetSlides().Item(2).GetShapes().Item("Box").GetTextFrame();
  EXPECT_EQ(again.AutoSize(), 1);
  EXPECT_TRUE(reopened->GetSlides().Item(2).GetShapes().Item("Box").Element().select_node(".//a:spAutoFit"));
  EXPECT_EQ(again.VerticalAnchor(), 3);
  EXPECT_EQ(again.GetTextRange().GetParagraphFormat().Alignment(), 3);
  // Middle and right as a renderer reads them.
  const auto body = reopened->GetSlides().Item(2).GetShapes().Item("Box").Element().child("p:txBody");
  EXPECT_STREQ(body.child("a:bodyPr").attribute("anchor").value(), "ctr");
  EXPECT_STREQ(body.child("a:p").child("a:pPr").attribute("algn").value(), "r");
  EXPECT_EQ(again.GetTextRange().Text(), "Alpha body");
}

TEST_F(TextTest, FontOnAFoundSubRangeSplitsRunsAndLeavesTheRest)
{
  auto box = Box();
  auto text = box.GetTextFrame().GetTextRange();
  text.SetText("aaa bbb ccc");
  auto found = text.Find("BBB");
  ASSERT_TRUE(found);
  found->GetFont().Color().SetRGB(0x0000FF);
  found->GetFont().SetBold(true);
  found->GetFont().SetSize(10.5);
  found->GetFont().SetName("DejaVu Sans");
  const auto paragraph = box.Element().child("p:txBody").child("a:p");
  // The single run is cut into "aaa ", "bbb" and " ccc", so that the formatting can sit on the
  // middle one alone.
  EXPECT_EQ(std::distance(paragraph.children("a:r").begin(), paragraph.children("a:r").end()), 3);
  const auto all = box.GetTextFrame().GetTextRange();
  EXPECT_EQ(all.Text(), "aaa bbb ccc");
  // The found range still reads correctly after its own changes have split the run beneath it.
  EXPECT_EQ(found->GetFont().Color().RGB(), 0x0000FFu);
  EXPECT_TRUE(found->GetFont().Bold());
  EXPECT_DOUBLE_EQ(found->GetFont().Size(), 10.5);
  EXPECT_EQ(found->GetFont().Name(), "DejaVu Sans");
  // Over mixed formatting the whole range reports the values that its first run, "aaa ", has.
  EXPECT_FALSE(all.GetFont().Bold());
  EXPECT_DOUBLE_EQ(all.GetFont().Size(), 10);
  EXPECT_EQ(all.Find("ccc")->GetFont().Color().RGB(), 0u);
  EXPECT_FALSE(all.Find("ccc")->GetFont().Bold());
}

TEST_F(TextTest, FindIgnoresCaseAndReplaceTakesTheFirstOccurrenceAndItsFormatting)
{
  auto frame = Box().GetTextFrame();
  auto text = frame.GetTextRange();
  text.SetText("Page X of X");
  // Only the first match, the X after "Page ", turns bold; this marks the one that Replace must
  // pick.
  text.Find("x")->GetFont().SetBold(true);
  const auto inside = text.Find("AG");
  ASSERT_TRUE(inside);
  // Positions count from 1, so "ag" in "Page X of X" starts at 2.
  EXPECT_EQ(inside->Start(), 2u);
  const auto replaced = text.Replace("x", "3");
  ASSERT_TRUE(replaced);
  const auto all = frame.GetTextRange();
  EXPECT_EQ(replaced->Text(), "3");
  EXPECT_EQ(all.Text(), "Page 3 of X");
  EXPECT_TRUE(replaced->GetFont().Bold());
  EXPECT_FALSE(all.Find("y"));
  // An empty search text finds nothing, rather than matching at the start.
  EXPECT_FALSE(all.Find("").has_value());
  auto again = all;
  EXPECT_FALSE(again.Replace("nothing", "z"));
  EXPECT_EQ(again.Text(), "Page 3 of X");
}

TEST_F(TextTest, ANewTextBoxLandsLastAndRoundTrips)
{
  auto box = SlideTwo().GetShapes().AddTextbox(1, {100, 200, 300, 40});
  box.SetName("Footer");
  auto text = box.GetTextFrame().GetTextRange();
  text.SetText("Page 3 of 3");
  text.GetFont().SetName("DejaVu Sans");
  text.GetFont().SetSize(12);
  text.GetParagraphFormat().SetAlignment(3);
  const auto reopened = SavedAndReopened(*m_presentation);
  auto shapes = reopened->GetSlides().Item(2).GetShapes();
  // A new shape goes to the end of the list, and positions count from 1, so Count() is its
  // position.
  auto again = shapes.Item(shapes.Count());
  EXPECT_EQ(again.Name(), "Footer");
  EXPECT_EQ(again.Type(), ShapeType::TextBox);
  const auto range = again.GetTextFrame().GetTextRange();
  EXPECT_EQ(range.Text(), "Page 3 of 3");
  EXPECT_EQ(range.GetFont().Name(), "DejaVu Sans");
  EXPECT_DOUBLE_EQ(range.GetFont().Size(), 12);
  EXPECT_EQ(range.GetParagraphFormat().Alignment(), 3);
}

TEST_F(TextTest, CopyAndPasteKeepTheRunsFormatting)
{
  auto source = Box().GetTextFrame().GetTextRange();
  source.SetText("one\rtwo\rthree");
  source.Find("two")->GetFont().SetBold(true);
  source.Lines(2, 2).Copy();
  auto target = Box().GetTextFrame();
  target.GetTextRange().SetText("x\ry");
  // Both lines of the target are covered, so the paste replaces its whole text.
  target.GetTextRange().Lines(1, 2).Paste();
  const auto pasted = target.GetTextRange();
  EXPECT_EQ(pasted.Text(), "two\rthree");
  EXPECT_TRUE(pasted.Find("two")->GetFont().Bold());
  EXPECT_FALSE(pasted.Find("three")->GetFont().Bold());
}

// The text-table fixture's body text takes its size, face and colour from the master's body style
// and the theme, its line spacing from its list style, its shrinking from its body properties.
TEST(TextStyleChain, RunsWithoutSizeOrFaceTakeThemFromTheMasterAndTheme)
{
  TempFolder folder;
  auto presentation = Presentation::Open(testing::WriteFixture("text-table", folder.Path() / "text.pptx"));
  presentation->SetTextLayout(std::make_unique<FixedParagraphLayout>());
  const auto text = presentation->GetSlides().Item(2).GetShapes().Item("Box").GetTextFrame().GetTextRange();
  EXPECT_EQ(text.Text(), "Alpha body\vsecond line\r2 of 3\r");
  EXPECT_DOUBLE_EQ(text.GetFont().Size(), 20);
  EXPECT_EQ(text.GetFont().Name(), "Liberation Sans");
  EXPECT_EQ(text.GetFont().Color().RGB(), 0u);
  EXPECT_EQ(text.GetParagraphFormat().Alignment(), 4);
  // accent1 "4F81BD", red in the low byte.
  EXPECT_EQ(text.Find("second")->GetFont().Color().RGB(), 0xBD814Fu);
  // Setting it writes an RGB colour in place of the theme's.
  text.Find("second")->GetFont().Color().SetRGB(0x123456);
  EXPECT_EQ(text.Find("second")->GetFont().Color().RGB(), 0x123456u);
  EXPECT_TRUE(text.Find("second line")->GetFont().Bold());
  EXPECT_DOUBLE_EQ(text.Find("of")->GetFont().Size(), 10.5);
  // The closing CR opens a third, empty paragraph; the vertical tab gives the first paragraph two
  // lines, so there are 2 + 1 + 1 = 4.
  EXPECT_EQ(text.Paragraphs().Count(), 3);
  EXPECT_EQ(text.Lines().Count(), 4);
  // Fixed lines are 1.15 em, here of a 92.5 % font scale, at 90 % spacing less 10 %. Space before is
  // 20 % of 1.2 em on level 1; space after 6 points on level 2.
  const double scale = 0.925;
  // The cut is taken as a factor, 0.9 * 0.9 = 0.81, not as the difference 0.8.
  const double spacing = 0.9 * 0.9;
  // Two lines of 20 points make 34.4655, and the space before adds 4.44.
  const double first = 2 * 20 * scale * 1.15 * spacing + 0.2 * 20 * scale * 1.2;
  // One line of 18 points with the factor 0.9 alone, since the cut is not applied here, makes
  // 17.23275; the 6 points after it are not scaled.
  const double second = 18 * scale * 1.15 * 0.9 + 6;
  // The empty paragraph has no text but is measured as a line of 24 points, with its space before.
  const double empty = 24 * scale * 1.15 * spacing + 0.2 * 24 * scale * 1.2;
  EXPECT_NEAR(text.BoundHeight(), first + second + empty, 1e-9);
}

TEST(TextMeasure, AWrappedParagraphMeasuresAsPangoLaysItOut)
{
  TempFolder folder;
  auto presentation = Presentation::Open(testing::WriteFixture("two-slides", folder.Path() / "two.pptx"));
  auto box = presentation->GetSlides().Item(2).GetShapes().AddTextbox(1, {0, 0, 300, 40});
  auto text = box.GetTextFrame().GetTextRange();
  std::string words;
  // Sixty words, every third one "text" and the others "measure", so the wrap points do not fall
  // into a simple pattern.
  for (int word = 0; word < 60; ++word)
    words += std::string(word ? " " : "") + (word % 3 ? "measure" : "text");
  text.SetText(words);
  text.GetFont().SetName("DejaVu Sans");
  text.GetFont().SetSize(18);

  FontSpec font;
  font.family = "DejaVu Sans";
  // The point size is passed as pixels unchanged, so the heights Pango gives can be compared with
  // points.
  font.emPixels = 18;
  ParagraphShape shape;
  // The width left for text is the box less its side margins, 285.6 points.
  shape.width = 300 - 14.4;
  const auto lines = PangoParagraphLayout().Lines({{words, font}}, shape);
  double height = 0;
  for (const auto& line : lines)
    height += line.height;
  // With only a line or two, equal counts would say little about wrapping.
  EXPECT_GT(lines.size(), 5u);
  EXPECT_EQ(text.Lines().Count(), static_cast<int>(lines.size()));
  EXPECT_NEAR(text.BoundHeight(), height, 0.5);
}

}  // namespace
}  // namespace office
