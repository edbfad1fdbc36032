/*
 * Checks how FixOverFlow spreads a text too tall for its shape over further slides, and how
 * TableHeightLimit works out the room for a table. Tags on the shape choose the route:
 * "ContOverFlow" puts the rest on pages from a template, "OverFlowTo" moves the whole text onto
 * another template and can leave a message behind, and with neither the slide itself is copied. A
 * test opens a deck, adds tags and calls Fix; the templates named in the tags must be saved in
 * deck.folder before that call.
 */
#include "generators/slides/FixOverFlow.h"

#include "generators/slides/TagLookup.h"
#include "generators/slides/tests/OverflowDeck.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace generators {
namespace {

// Ends at the blank, without a "- ", because the lines checked with it have a number in that
// place, as in "53 " or "91 ".
constexpr char kLogPrefix[] = "FormItemInfoCls::FixOverFlow ";

// Searching backwards from position 0 can only match at the very start, so the rest of the text
// isn't scanned.
bool StartsWith(const std::string& text, const std::string& start)
{
  return text.rfind(start, 0) == 0;
}

class FixOverFlowTest : public ::testing::Test {
protected:
  // One slide whose "Body" (40 points: four lines) holds `text`; `withContTo` adds a "ContTo" button.
  Presentation& OneSlide(const std::string& text = Paragraphs(10), double height = 40, bool withContTo = false)
  {
    DeckBuilder builder = deck.Build("deck");
    builder.Text("Body", text, 100, height);
    // A last slide without a "ContTo" costs a log line, so tests that expect an empty log ask for
    // the button.
    if (withContTo)
      builder.Text("ContTo", "More", 480, 20);
    return deck.Open(builder);
  }
  // A one-slide continuation template in the template folder.
  void Template(const std::string& file, const std::vector<std::string>& shapes, double overflowHeight = 40)
  {
    DeckBuilder builder = deck.Build(file);
    // The button and the title get texts of their own so that a test can see whether they were
    // replaced; the other shapes start empty.
    for (const std::string& name : shapes)
      builder.Text(name, name == "Return" ? "Back" : name == "OverflowTitle" ? "Title" : "", 50, overflowHeight);
    builder.SaveAs(deck.folder / file);
  }
  // `topLevel` set to false plays a recursive call, which leaves its tags on the copies it makes.
  // `returnSlide` is the slide that the "Return" buttons of template pages lead to.
  void Fix(Slide& slide, const std::string& shape, bool topLevel = true, std::int16_t returnSlide = 1)
  {
    Shape* given = &slide.Shapes().Item(shape);
    FixOverFlow(deck.log, deck.collector, *deck.presentation, slide, given, deck.progress, 0, 0, topLevel, returnSlide);
  }
  std::string TextOf(int slide, const std::string& shape = "Body") { return deck.ShapeOn(slide, shape).Text(); }
  std::string SlideTag(int slide, const std::string& name) { return GetSlideTag(deck.SlideAt(slide), name, ""); }
  std::string ShapeTag(int slide, const std::string& shape, const std::string& name)
  {
    return GetShapeTag(deck.ShapeOn(slide, shape), name, "");
  }

  OverflowDeck deck;
};

TEST_F(FixOverFlowTest, ATopLevelCallCarriesTheRestOntoCopiesOfTheSlide)
{
  Presentation& presentation = OneSlide();
  // Starting from 5 shows that the count is added to, not set: two new pages make 7.
  deck.collector.SetNumOfDuplicates(5);
  Fix(presentation.Slides().Item(1), "Body");

  ASSERT_EQ(presentation.Slides().Count(), 3);
  // The cut falls behind a CR, which stays on the earlier page and opens an empty fourth line
  // there, so three paragraphs fill the four lines. The last page has no closing CR and holds
  // four: 3 + 3 + 4 = 10.
  EXPECT_EQ(TextOf(1), "L1\rL2\rL3\r");
  EXPECT_EQ(TextOf(2), "L4\rL5\rL6\r");
  EXPECT_EQ(TextOf(3), "L7\rL8\rL9\rL10");
  for (int slide = 1; slide <= 3; ++slide)
    EXPECT_EQ(ShapeTag(slide, "Body", "Skip"), "Skip") << slide;
  // Without the "Duplicate" tag, the pass of FinishDuplicates leaves these copies alone.
  for (const char* tag : {"Duplicate", "CheckOverFlow", "Page"})
    EXPECT_EQ(SlideTag(2, tag), "") << tag;
  EXPECT_EQ(deck.collector.GetNumOfDuplicates(), 7);
  EXPECT_EQ(deck.progress.captions, (std::vector<std::string>{"Fixing Overflow...", "Fixing Overflow..."}));
  // The deck has no "ContTo" to remove: that is the one line.
  const auto lines = deck.LogTexts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(StartsWith(lines[0], kLogPrefix)) << lines[0];
  EXPECT_FALSE(StartsWith(lines[0], "FormItemInfoCls::FixOverFlow - ")) << lines[0];
}

TEST_F(FixOverFlowTest, TheCaptionComesFromTheLanguageFile)
{
  std::ofstream(deck.folder / "lang.ini") << "[BrePptString]\r\n301=Suite...\r\n";
  // Six paragraphs need one more page, and the caption is set once for each page added: one entry
  // here, against two for the ten paragraphs above.
  Presentation& presentation = OneSlide(Paragraphs(6));
  Fix(presentation.Slides().Item(1), "Body");
  EXPECT_EQ(deck.progress.captions, std::vector<std::string>{"Suite..."});
}

TEST_F(FixOverFlowTest, ARecursiveCallTagsItsCopiesAndCountsTheirPages)
{
  Presentation& presentation = OneSlide();
  // Each copy counts on from the slide before it, so 3 leads to 4 and 5.
  presentation.Slides().Item(1).Tags().Add("Page", "3");
  Fix(presentation.Slides().Item(1), "Body", false);

  ASSERT_EQ(presentation.Slides().Count(), 3);
  EXPECT_EQ(SlideTag(1, "Duplicate"), "");
  // "Duplicate" hands the copies to the FinishDuplicates pass, and "CheckOverFlow" set to "No"
  // keeps that pass from checking their overflow again.
  for (int slide : {2, 3}) {
    EXPECT_EQ(SlideTag(slide, "Duplicate"), "Duplicate");
    EXPECT_EQ(SlideTag(slide, "CheckOverFlow"), "No");
  }
  EXPECT_EQ(SlideTag(2, "Page"), "4");
  EXPECT_EQ(SlideTag(3, "Page"), "5");
}

TEST_F(FixOverFlowTest, ACopyWithoutAPageTagStartsAtPageOne)
{
  Presentation& presentation = OneSlide(Paragraphs(6));
  Fix(presentation.Slides().Item(1), "Body", false);
  ASSERT_EQ(presentation.Slides().Count(), 2);
  // A missing "Page" works like 0, so the first copy gets 1.
  EXPECT_EQ(SlideTag(2, "Page"), "1");
}

TEST_F(FixOverFlowTest, TemplatePagesAreInsertedLinkedAndTitled)
{
  Template("more.pptx", {"ContTo", "Return", "OverflowTitle", "Overflow"});
  Presentation& presentation = OneSlide(Paragraphs(10), 40, true);
  Slide& first = presentation.Slides().Item(1);
  // The id ends up in the text of the return button: "Scene" gives "Return to Scene Slide".
  first.Tags().Add("SlideID", "Scene");
  Shape& body = first.Shapes().Item("Body");
  body.Tags().Add("ContOverFlow", "more.pptx");
  body.Tags().Add("OverFlowTitle", "Narrative (continued)");
  Fix(first, "Body", true, 1);

  ASSERT_EQ(presentation.Slides().Count(), 3);
  EXPECT_EQ(TextOf(1), "L1\rL2\rL3\r");
  EXPECT_EQ(TextOf(2, "Overflow"), "L4\rL5\rL6\r");
  EXPECT_EQ(TextOf(3, "Overflow"), "L7\rL8\rL9\rL10");
  for (int slide : {2, 3}) {
    EXPECT_EQ(SlideTag(slide, "Duplicate"), "Duplicate");
    EXPECT_EQ(SlideTag(slide, "CheckOverFlow"), "No");
    // Both pages say 1, unlike the copies in the recursive case, which count on: each page comes
    // fresh from the template, without a "Page" tag.
    EXPECT_EQ(SlideTag(slide, "Page"), "1");
    EXPECT_FALSE(deck.Has(slide, "Return"));
    EXPECT_FALSE(deck.Has(slide, "OverflowTitle"));
  }
  // Each "ContTo" leads to the page after it; the last page's is gone.
  EXPECT_EQ(deck.ShapeOn(1, "ContTo").ClickAction().SubAddress(), "2");
  EXPECT_EQ(deck.ShapeOn(2, "ContTo").ClickAction().SubAddress(), "3");
  EXPECT_FALSE(deck.Has(3, "ContTo"));
  // The buttons and titles were renamed: the slide's shapes named "SkipMe" are the two of them.
  std::vector<std::string> skipped;
  for (int index = 1; index <= deck.SlideAt(3).Shapes().Count(); ++index)
    if (Shape& shape = deck.SlideAt(3).Shapes().Item(index); shape.Name() == "SkipMe")
      skipped.push_back(shape.Text());
  // The order is that of the shapes in the template, the button before the title.
  EXPECT_EQ(skipped, (std::vector<std::string>{"Return to Scene Slide", "Narrative (continued)"}));
  EXPECT_EQ(deck.collector.GetNumOfDuplicates(), 2);
  EXPECT_TRUE(deck.LogTexts().empty());
}

TEST_F(FixOverFlowTest, TemplatePagesTakeTheTextInTheNamedShapeAndKeepTheirButtonTextWithoutASlideId)
{
  Template("more.pptx", {"ContTo", "Return", "OverflowTitle", "Notes"});
  Presentation& presentation = OneSlide(Paragraphs(6), 40, true);
  Shape& body = presentation.Slides().Item(1).Shapes().Item("Body");
  body.Tags().Add("ContOverFlow", "more.pptx");
  // Sends the rest of the text to "Notes"; the template has no "Overflow" shape to take it.
  body.Tags().Add("OverFlowShape", "Notes");
  Fix(presentation.Slides().Item(1), "Body", true, 1);

  ASSERT_EQ(presentation.Slides().Count(), 2);
  EXPECT_EQ(TextOf(2, "Notes"), "L4\rL5\rL6");
  std::vector<std::string> skipped;
  for (int index = 1; index <= deck.SlideAt(2).Shapes().Count(); ++index)
    if (Shape& shape = deck.SlideAt(2).Shapes().Item(index); shape.Name() == "SkipMe")
      skipped.push_back(shape.Text() + " -> " + shape.ClickAction().SubAddress());
  // With no "SlideID" on the slide and no "OverFlowTitle" on the shape, both texts stay as the
  // template has them. The button is still linked to the return slide, while the title gets no
  // link.
  EXPECT_EQ(skipped, (std::vector<std::string>{"Back -> 1", "Title -> "}));
}

TEST_F(FixOverFlowTest, ARefusedTemplateNameIsLoggedAndAddsNoSlide)
{
  Presentation& presentation = OneSlide(Paragraphs(6), 40, true);
  presentation.Slides().Item(1).Shapes().Item("Body").Tags().Add("ContOverFlow", "../outside.pptx");
  Fix(presentation.Slides().Item(1), "Body");
  EXPECT_EQ(presentation.Slides().Count(), 1);
  EXPECT_EQ(TextOf(1), "L1\rL2\rL3\r");
  const auto lines = deck.LogTexts();
  ASSERT_FALSE(lines.empty());
  // Just the first line is pinned down, and it has to name the refused file; the lines after it
  // may vary.
  EXPECT_TRUE(StartsWith(lines[0], std::string(kLogPrefix) + "53 ")) << lines[0];
  EXPECT_NE(lines[0].find("outside.pptx"), std::string::npos) << lines[0];
}

TEST_F(FixOverFlowTest, ASingleContinuationTakesTheWholeTextOntoItsTemplate)
{
  // Four lines take 40 points, so ten need about 100 and fit the 200 given here. The continuation
  // therefore needs no further page.
  Template("cont.pptx", {"Return", "OverflowTitle", "Body"}, 200);
  Presentation& presentation = OneSlide(Paragraphs(10), 40, true);
  Slide& first = presentation.Slides().Item(1);
  first.Tags().Add("SlideNum", "4");
  first.Tags().Add("SlideID", "Scene");
  Shape& body = first.Shapes().Item("Body");
  body.Tags().Add("OverFlowTo", "cont.pptx");
  // No such file is saved. That the test still succeeds shows "OverFlowTo" being followed and this
  // tag left unused.
  body.Tags().Add("ContOverFlow", "ignored.pptx");
  body.Tags().Add("OverFlowMsg", "Continued on the next slide");
  deck.collector.SetNumOfDuplicates(1);
  Fix(first, "Body", true, 1);

  ASSERT_EQ(presentation.Slides().Count(), 2);
  EXPECT_EQ(TextOf(1), "Continued on the next slide");
  EXPECT_EQ(deck.ShapeOn(1, "Body").ClickAction().SubAddress(), "2");
  // The "4" set above is gone: the slide loses its number once its text has moved on.
  EXPECT_EQ(SlideTag(1, "SlideNum"), "");
  EXPECT_EQ(TextOf(2), Paragraphs(10));
  EXPECT_EQ(ShapeTag(2, "Body", "Skip"), "Skip");
  EXPECT_EQ(SlideTag(2, "Duplicate"), "Duplicate");
  EXPECT_EQ(SlideTag(2, "CheckOverFlow"), "No");
  EXPECT_EQ(SlideTag(2, "Page"), "1");
  EXPECT_EQ(deck.collector.GetNumOfDuplicates(), 2);
  // The message is bold and blue: read back from a saved copy by the office layer.
  deck.presentation->SaveCopyAs((deck.folder / "saved.pptx").string(), 11, -2);
  office::Application reader;
  office::Presentation& saved = reader.GetPresentations().Open(deck.folder / "saved.pptx");
  const office::TextRange message = saved.GetSlides().Item(1).GetShapes().Item("Body").GetTextFrame().GetTextRange();
  EXPECT_TRUE(message.GetFont().Bold());
  // Blue is the high byte in the office colour value, so full blue is 255 × 65536 = 0xFF0000.
  EXPECT_EQ(message.GetFont().Color().RGB(), 0xFF0000u);
  // The continuation's own call finds no "ContTo" on its last slide; then the "Skip" tagging with no
  // current shape, and again no "ContTo".
  const auto lines = deck.LogTexts();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("ContTo"), std::string::npos) << lines[0];
  EXPECT_TRUE(StartsWith(lines[1], std::string(kLogPrefix) + "91 ")) << lines[1];
  EXPECT_NE(lines[2].find("ContTo"), std::string::npos) << lines[2];
  // Removing "ContTo" concerns the last slide; the first slide's button stays.
  EXPECT_TRUE(deck.Has(1, "ContTo"));
}

TEST_F(FixOverFlowTest, AMissingSingleContinuationEndsTheCallForTheCaller)
{
  Presentation& presentation = OneSlide();
  presentation.Slides().Item(1).Shapes().Item("Body").Tags().Add("OverFlowTo", "missing.pptx");
  // A missing "OverFlowTo" file throws, whereas a refused "ContOverFlow" name is logged and the
  // call goes on. The checks below show that the failure comes before a slide is added.
  EXPECT_THROW(Fix(presentation.Slides().Item(1), "Body"), GeneratorError);
  EXPECT_EQ(presentation.Slides().Count(), 1);
  EXPECT_TRUE(deck.LogTexts().empty());
}

TEST_F(FixOverFlowTest, AContinuationThatNamesItselfStopsAtItsFirstRepeat)
{
  // The template's own shape continues into the template again.
  DeckBuilder loop = deck.Build("loop");
  loop.Text("Return", "Back", 0, 20);
  loop.Text("OverflowTitle", "Title", 20, 20);
  loop.Text("Body", "", 100, 40);
  // The shape is 40 high, too small for ten paragraphs, so the inserted page overflows in turn and
  // asks for the same file again.
  loop.Tag("Body", "OverFlowTo", "loop.pptx");
  loop.SaveAs(deck.folder / "loop.pptx");
  Presentation& presentation = OneSlide();
  presentation.Slides().Item(1).Shapes().Item("Body").Tags().Add("OverFlowTo", "loop.pptx");
  Fix(presentation.Slides().Item(1), "Body");

  // The template goes in once, giving 1 + 1 slides. The repeat is refused and logged, and the
  // whole text stays on slide 2 although it doesn't fit.
  ASSERT_EQ(presentation.Slides().Count(), 2);
  EXPECT_EQ(TextOf(2), Paragraphs(10));
  const auto lines = deck.LogTexts();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("already inserted") != std::string::npos; }),
            1);
}

TEST_F(FixOverFlowTest, AChainOfDifferentContinuationsEndsInTheOneThatFits)
{
  DeckBuilder first = deck.Build("a");
  first.Text("Body", "", 100, 40);
  // At a height of 40 this template is too small as well, so its own tags apply in turn: slide 2
  // shows the message and links to slide 3, where the 200 points of "b" hold the whole text.
  first.Tag("Body", "OverFlowTo", "b.pptx");
  first.Tag("Body", "OverFlowMsg", "See the next slide");
  first.SaveAs(deck.folder / "a.pptx");
  DeckBuilder second = deck.Build("b");
  second.Text("Body", "", 100, 200);
  second.SaveAs(deck.folder / "b.pptx");
  Presentation& presentation = OneSlide();
  presentation.Slides().Item(1).Shapes().Item("Body").Tags().Add("OverFlowTo", "a.pptx");
  Fix(presentation.Slides().Item(1), "Body");

  ASSERT_EQ(presentation.Slides().Count(), 3);
  EXPECT_EQ(TextOf(2), "See the next slide");
  EXPECT_EQ(deck.ShapeOn(2, "Body").ClickAction().SubAddress(), "3");
  EXPECT_EQ(TextOf(3), Paragraphs(10));
  // The count goes up by one for each template inserted, nested ones included.
  EXPECT_EQ(deck.collector.GetNumOfDuplicates(), 2);
}

TEST_F(FixOverFlowTest, ContinuationsNestAtMostTenDeep)
{
  // "c1" continues into "c2", and so on: every one too small for the text.
  for (int level = 1; level <= 12; ++level) {
    DeckBuilder next = deck.Build("c" + std::to_string(level));
    next.Text("Body", "", 100, 40);
    // Twelve templates exist for a limit of ten, so it is the limit that ends the chain and not a
    // missing file.
    next.Tag("Body", "OverFlowTo", "c" + std::to_string(level + 1) + ".pptx");
    next.SaveAs(deck.folder / ("c" + std::to_string(level) + ".pptx"));
  }
  Presentation& presentation = OneSlide();
  presentation.Slides().Item(1).Shapes().Item("Body").Tags().Add("OverFlowTo", "c1.pptx");
  Fix(presentation.Slides().Item(1), "Body");

  // The deck's own slide and ten nested templates. The eleventh is refused, so the whole text
  // stays on slide 11.
  EXPECT_EQ(presentation.Slides().Count(), 11);
  EXPECT_EQ(TextOf(11), Paragraphs(10));
  const auto lines = deck.LogTexts();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("nest more than 10") != std::string::npos; }),
            1);
}

TEST_F(FixOverFlowTest, AContinuationOfSeveralSlidesIsTaggedOnItsFirstAndLinkedToItsLast)
{
  // The text shape stands on the template's first slide, the button and the title on its second,
  // so the test can tell which of the two inserted slides each step works on.
  DeckBuilder pair = deck.Build("pair", 2);
  pair.Text("Body", "", 100, 200, 1);
  pair.Text("Return", "Back", 0, 20, 2);
  pair.Text("OverflowTitle", "Title", 20, 20, 2);
  pair.SaveAs(deck.folder / "pair.pptx");
  Presentation& presentation = OneSlide();
  presentation.Slides().Item(1).Shapes().Item("Body").Tags().Add("OverFlowTo", "pair.pptx");
  Fix(presentation.Slides().Item(1), "Body");

  ASSERT_EQ(presentation.Slides().Count(), 3);
  // The link goes to the last slide inserted, 1 + 2 = 3, although the text itself is on slide 2.
  EXPECT_EQ(deck.ShapeOn(1, "Body").ClickAction().SubAddress(), "3");
  EXPECT_EQ(SlideTag(2, "Duplicate"), "Duplicate");
  EXPECT_EQ(SlideTag(3, "Duplicate"), "");
  EXPECT_EQ(TextOf(2), Paragraphs(10));
  EXPECT_FALSE(deck.Has(3, "Return"));
  EXPECT_TRUE(deck.Has(3, "SkipMe"));
}

TEST_F(FixOverFlowTest, AFailureOnADuplicatePageReachesTheCaller)
{
  Presentation& presentation = OneSlide();
  presentation.Slides().Item(1).Shapes().Item("Body").Tags().Add("OverFlowShape", "Nowhere");
  EXPECT_THROW(Fix(presentation.Slides().Item(1), "Body"), GeneratorError);
  // The copy had already been made when the shape "Nowhere" wasn't found on it, and it stays in
  // the deck: the failure undoes nothing.
  EXPECT_EQ(presentation.Slides().Count(), 2);
  EXPECT_TRUE(deck.LogTexts().empty());
}

TEST_F(FixOverFlowTest, AShapeTooSmallForOneLineKeepsItsTextAndAddsNoPage)
{
  // A line takes about 10 points, so a height of 5 can't hold even one. A further page of the same
  // size would hold no more, so cutting could never come to an end.
  Presentation& presentation = OneSlide(Paragraphs(10), 5, true);
  Fix(presentation.Slides().Item(1), "Body");
  EXPECT_EQ(presentation.Slides().Count(), 1);
  EXPECT_EQ(TextOf(1), Paragraphs(10));
  EXPECT_EQ(ShapeTag(1, "Body", "Skip"), "Skip");
  const auto lines = deck.LogTexts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(StartsWith(lines[0], kLogPrefix)) << lines[0];
}

// How a narrative of wrapped prose in several paragraphs is cut: the characters each page keeps, as
// the one-line-at-a-time cutting gave them, on copies of the slide and on pages from a template.
struct CutCase {
  const char* label;
  bool onTemplate;
  std::size_t bytes;
  double height;
  // One entry for each slide, the original first, so fifteen entries mean fourteen added pages.
  // The counts include the CRs and blanks left on a page.
  std::vector<std::size_t> pageLengths;
};

class FixOverFlowCuts : public FixOverFlowTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FixOverFlowCuts, KeepTheLinesThatFitOnEveryPage)
{
  const std::string narrative = Narrative(GetParam().bytes);
  Presentation& presentation = OneSlide(narrative, GetParam().height, true);
  if (GetParam().onTemplate) {
    // There is no "Overflow" shape and no "OverFlowShape" tag here, so the text goes into the
    // shape with the same name as its source. The height is the same too, so the cuts have to
    // match those on copies.
    Template("more.pptx", {"ContTo", "Return", "OverflowTitle", "Body"}, GetParam().height);
    presentation.Slides().Item(1).Shapes().Item("Body").Tags().Add("ContOverFlow", "more.pptx");
  }
  Fix(presentation.Slides().Item(1), "Body");

  std::vector<std::size_t> lengths;
  std::string joined;
  for (int slide = 1; slide <= presentation.Slides().Count(); ++slide) {
    const std::string page = TextOf(slide);
    lengths.push_back(page.size());
    // Checks the fit itself, so that page lengths which add up can't hide a page whose text still
    // runs over.
    EXPECT_LE(deck.ShapeOn(slide, "Body").TextBoundHeight(), GetParam().height) << slide;
    joined += page;
  }
  EXPECT_EQ(lengths, GetParam().pageLengths);
  // Nothing lost or repeated: the cuts only drop the blanks at the pages' ends.
  std::string words = narrative;
  // Blanks are taken out on both sides because a cut may drop them. Words and CRs must still match
  // in order, which catches a lost or repeated line.
  std::erase(words, ' ');
  std::erase(joined, ' ');
  EXPECT_EQ(joined, words);
  EXPECT_TRUE(deck.LogTexts().empty());
}

// The first two rows expect the same lengths on purpose: copies and template pages must be cut
// alike. The third has ten times the height, about forty lines a page, and so tests cuts far down
// a long text.
INSTANTIATE_TEST_SUITE_P(
    Overflow, FixOverFlowCuts,
    ::testing::Values(CutCase{"OnCopiesOfTheSlide",
                              false,
                              3000,
                              40,
                              {223, 213, 214, 204, 216, 217, 218, 215, 190, 214, 200, 185, 215, 206, 72}},
                      CutCase{"OnTemplatePages",
                              true,
                              3000,
                              40,
                              {223, 213, 214, 204, 216, 217, 218, 215, 190, 214, 200, 185, 215, 206, 72}},
                      CutCase{"TallPagesOfALongText", false, 12000, 400, {2124, 2018, 2173, 2066, 1976, 1646}}),
    [](const auto& info) { return std::string(info.param.label); });

// The fixed layout, counting the characters it is given to lay out.
class CountingLayout : public FixedParagraphLayout {
public:
  explicit CountingLayout(std::size_t& count) : FixedParagraphLayout(FixedTextMeasurer(0.5, 0.75, 0.25)), m_count(count)
  {}
  std::vector<LayoutLine> Lines(const std::vector<LayoutRun>& runs, const ParagraphShape& shape) override
  {
    // Counting happens before the work is passed on unchanged, so the cuts are the same as with
    // the plain fixed layout.
    for (const LayoutRun& run : runs)
      m_count += run.text.size();
    return FixedParagraphLayout::Lines(runs, shape);
  }

private:
  // Refers to the test's own counter, so all layouts that the maker creates add to one total.
  std::size_t& m_count;
};

TEST_F(FixOverFlowTest, ALongTextIsLaidOutAboutOncePerPageNotOncePerLine)
{
  std::size_t laidOut = 0;
  SetOfficeTextLayoutMaker([&laidOut] { return std::make_unique<CountingLayout>(laidOut); });
  const std::string narrative = Narrative(6000);
  Presentation& presentation = OneSlide(narrative, 40, true);
  // Building and opening the deck may have laid out text already; only the work of the call itself
  // is to be measured.
  laidOut = 0;
  Fix(presentation.Slides().Item(1), "Body");

  EXPECT_EQ(presentation.Slides().Count(), 29);
  // A page lays out a few thousand characters whatever follows it: deleting line by line laid out the
  // whole rest of the text for every line moved, hundreds of times the text.
  EXPECT_LT(laidOut, 30 * narrative.size()) << laidOut;
}

struct UnchangedCase {
  const char* label;
  std::string text;
  // Stands for a plain rectangle, not an image: a shape with neither text nor table.
  bool picture;
};

class FixOverFlowUnchanged : public FixOverFlowTest, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(FixOverFlowUnchanged, LeavesTheShapeAndTheSlidesAlone)
{
  DeckBuilder builder = deck.Build("deck");
  builder.Text("Body", GetParam().text, 100, 40);
  builder.Text("ContTo", "More", 480, 20);
  Presentation& presentation = deck.Open(builder);
  Slide& slide = presentation.Slides().Item(1);
  Shape* given =
      GetParam().picture ? &slide.Shapes().AddShape(kShapeRectangle, 10, 10, 20, 20) : &slide.Shapes().Item("Body");
  if (GetParam().picture)
    given->Name("Frame");
  const std::string name = given->Name();
  FixOverFlow(deck.log, deck.collector, presentation, slide, given, deck.progress, 0, 0, true, 1);
  EXPECT_EQ(presentation.Slides().Count(), 1);
  EXPECT_EQ(ShapeTag(1, name, "Skip"), "");
  // The button stays even though this is the last slide, so the call ended before the step that
  // removes it. Text that fits, as in the next test, does get that far.
  EXPECT_TRUE(deck.Has(1, "ContTo"));
}

INSTANTIATE_TEST_SUITE_P(Overflow, FixOverFlowUnchanged,
                         ::testing::Values(UnchangedCase{"EmptyText", "", false},
                                           UnchangedCase{"NeitherTextNorTable", "", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FixOverFlowTest, TextThatFitsIsMarkedAndTheLastSlidesContToRemoved)
{
  // Four paragraphs fill the 40 points exactly, so this is the largest text that still fits. No
  // page follows, which is why "ContTo" goes.
  Presentation& presentation = OneSlide(Paragraphs(4), 40, true);
  Fix(presentation.Slides().Item(1), "Body");
  EXPECT_EQ(presentation.Slides().Count(), 1);
  EXPECT_EQ(TextOf(1), Paragraphs(4));
  EXPECT_EQ(ShapeTag(1, "Body", "Skip"), "Skip");
  EXPECT_FALSE(deck.Has(1, "ContTo"));
  EXPECT_TRUE(deck.LogTexts().empty());
}

// `lowestTop` and `lowestHeight` are handed to TableHeightLimit as they are; no such shape has to
// stand on the slide.
struct LimitCase {
  const char* label;
  std::int16_t lowestTop;
  std::int16_t lowestHeight;
  std::int32_t limit;
};

class TableHeightLimitTest : public FixOverFlowTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TableHeightLimitTest, IsTheRoomAboveTheLowestShapeOrDownToTheSlidesBottom)
{
  DeckBuilder builder = deck.Build("deck");
  builder.Table("Grid", 100, {{"a"}});
  Presentation& presentation = deck.Open(builder);
  Slide& slide = presentation.Slides().Item(1);
  EXPECT_EQ(TableHeightLimit(slide, slide.Shapes().Item("Grid"), GetParam().lowestTop, GetParam().lowestHeight),
            GetParam().limit);
}

// The table starts at 100. The room above the lowest shape is its top less its height less the
// table's top: 400 - 50 - 100 = 250. When the table starts at that top, or the result isn't
// positive, as in 300 - 250 - 100 = -50, the limit is the way down to the slide's bottom: 540 -
// 100 = 440.
INSTANTIATE_TEST_SUITE_P(Tables, TableHeightLimitTest,
                         ::testing::Values(LimitCase{"AboveTheLowestShape", 400, 50, 250},
                                           LimitCase{"StartsAtTheLowestTop", 100, 50, 440},
                                           LimitCase{"NoRoomAboveTheLowestShape", 300, 250, 440}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace generators
