/*
 * Checks the pass that FinishDuplicates makes over slides with a "Duplicate" tag: shapes named by
 * a collector item are filled and renamed, shapes without an item are removed, and the tag is
 * cleared. Build makes a deck of identical slides, AddItem supplies the values and Finish runs the
 * pass; Build has to come first, since Finish dereferences the presentation it opens. Results are
 * compared as "name:text" strings from Described, where a shape renamed by the pass appears under
 * "#".
 */
#include "generators/slides/FinishDuplicates.h"

#include "generators/base/GeneratorError.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "generators/slides/tests/SlideDescription.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace generators {
namespace {

const std::string kDuplicatePrefix = "FormItemInfoCls::FinishDuplicate - ";

using PairList = std::vector<std::pair<std::string, std::string>>;

struct PassShape {
  std::string name;
  std::string text;
  PairList tags{};
};

// One marked slide before and after the pass: `shapes` stand on all three copies, `slideTags` go
// on the third alone, and `expected` lists that slide's shapes as Described gives them.
struct PassCase {
  const char* name;
  std::vector<PassShape> shapes;
  PairList slideTags;
  std::vector<std::string> expected;
  // The slide's tags "Duplicate" and "SlideNum" afterwards.
  std::string duplicate;
  std::string slideNum;
};

class FinishDuplicatesTest : public ::testing::Test {
protected:
  // `slides` slides, each a copy of the first, which holds the shapes.
  Presentation& Build(const std::vector<PassShape>& shapes, int slides = 1)
  {
    DeckBuilder builder = deck.Build("deck");
    // The builder's own "Box" would otherwise turn up in the Described lists.
    builder.Slide().GetShapes().Item("Box").Delete();
    double top = 20;
    for (const PassShape& shape : shapes) {
      builder.Text(shape.name, shape.text, top, 40);
      for (const auto& [name, value] : shape.tags)
        builder.Tag(shape.name, name, value);
      // Shapes are 40 high and start at 20, 70, 120 and so on, so they never overlap.
      top += 50;
    }
    // The copies are made after the shapes are tagged, so each one carries the shape tags. Slide
    // tags are added by the tests afterwards and stay on the slide they were put on.
    Presentation& presentation = deck.Open(builder);
    for (int copy = 2; copy <= slides; ++copy)
      presentation.Slides().Duplicate(1);
    return presentation;
  }
  void Finish() { FinishDuplicates(deck.log, deck.collector, *deck.presentation, deck.progress); }

  OverflowDeck deck;
};

class FinishDuplicatesCases : public FinishDuplicatesTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FinishDuplicatesCases, CompletesTheMarkedSlide)
{
  const PassCase& c = GetParam();
  Presentation& presentation = Build(c.shapes, 3);
  Slide& slide = presentation.Slides().Item(3);
  for (const auto& [name, value] : c.slideTags)
    slide.Tags().Add(name, value);
  AddItem(deck.collector, "1", "Title", "Filled title");
  AddItem(deck.collector, "1", "Body", Paragraphs(10));
  // Slide 2 has the same shapes but no slide tags. Its state must be taken before the pass to
  // serve as the control.
  const std::vector<std::string> before = Described(presentation.Slides().Item(2));

  Finish();
  EXPECT_EQ(presentation.Slides().Count(), 3);
  EXPECT_EQ(Described(slide), c.expected);
  EXPECT_EQ(GetSlideTag(slide, "Duplicate", ""), c.duplicate);
  EXPECT_EQ(GetSlideTag(slide, "SlideNum", ""), c.slideNum);
  // The unmarked slides are left alone.
  EXPECT_EQ(Described(presentation.Slides().Item(2)), before);
}

// A "Skip" tag or the name "skipme" keeps a shape from being filled or removed, but the slide's
// mark is cleared all the same. The mark may have another value, such as "x", whereas the shape
// tag must be exactly "Skip": with "skip" the title is filled and "Other" removed. With
// "CheckOverFlow" set to "No" all ten paragraphs stay in one shape and "SlideNum" keeps its "2",
// although the slide is the third.
INSTANTIATE_TEST_SUITE_P(
    Passes, FinishDuplicatesCases,
    ::testing::Values(PassCase{"NoMark", {{"Title", "t"}, {"Other", "o"}}, {}, {"Title:t", "Other:o"}, "", ""},
                      PassCase{
                          "EverythingSkipped",
                          {{"Title", "t", {{"Skip", "Skip"}}}, {"skipme", "s"}, {"Other", "o", {{"Skip", "Skip"}}}},
                          {{"Duplicate", "Duplicate"}},
                          {"Title:t", "skipme:s", "Other:o"},
                          "",
                          ""},
                      PassCase{"CopyOfAFilledSlide",
                               {{"57", "filled before"}, {"58", "kept", {{"Skip", "Skip"}}}, {"Title", "t"}},
                               {{"Duplicate", "x"}},
                               {"58:kept", "#:Filled title"},
                               "",
                               ""},
                      PassCase{"LowerCaseSkipIsNoSkip",
                               {{"Title", "t", {{"Skip", "skip"}}}, {"Other", "o", {{"Skip", "skip"}}}},
                               {{"Duplicate", "Duplicate"}},
                               {"#:Filled title"},
                               "",
                               ""},
                      PassCase{"NoOverflowCheck",
                               {{"Body", "b"}},
                               {{"Duplicate", "Duplicate"}, {"CheckOverFlow", "No"}, {"SlideNum", "2"}},
                               {"#:" + Paragraphs(10)},
                               "",
                               "2"}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(FinishDuplicatesTest, TheSlideNumberTagTakesTheSlidesPositionBeforeItsOverflowCheck)
{
  Presentation& presentation = Build({{"Title", "t"}}, 9);
  Slide& ninth = presentation.Slides().Item(9);
  ninth.Tags().Add("Duplicate", "Duplicate");
  // An outdated number on the ninth slide. With no "CheckOverFlow" tag to stop it, the pass
  // replaces 2 with 9.
  ninth.Tags().Add("SlideNum", "2");
  AddItem(deck.collector, "1", "Title", "Filled title");
  Finish();
  EXPECT_EQ(GetSlideTag(ninth, "SlideNum", ""), "9");
  EXPECT_EQ(Described(ninth), std::vector<std::string>{"#:Filled title"});
}

TEST_F(FinishDuplicatesTest, ContinuationPagesAddedOnTheWayAreCompletedInTheSamePass)
{
  // The continuation template's pages carry a "Title" of their own to fill.
  DeckBuilder more = deck.Build("more.pptx");
  more.Slide().GetShapes().Item("Box").Delete();
  for (const char* name : {"ContTo", "Return", "OverflowTitle", "Overflow", "Title"})
    more.Text(name, name, 300, 40);
  more.SaveAs(deck.folder / "more.pptx");
  Presentation& presentation = Build({{"Body", "b", {{"ContOverFlow", "more.pptx"}}}}, 4);
  presentation.Slides().Item(4).Tags().Add("Duplicate", "Duplicate");
  AddItem(deck.collector, "1", "Body", Paragraphs(10));
  AddItem(deck.collector, "1", "Title", "Page title");
  Finish();

  // Ten paragraphs take three pages: L1 to L3 stay on slide 4, L4 to L6 and L7 to L10 go onto two
  // inserted pages, which makes 4 + 2 slides.
  ASSERT_EQ(presentation.Slides().Count(), 6);
  // The refilled text, renamed to its id before its overflow check, keeps what fits.
  EXPECT_EQ(Described(presentation.Slides().Item(4)), std::vector<std::string>{"#:L1\rL2\rL3\r"});
  for (int page : {5, 6}) {
    SCOPED_TRACE(page);
    Slide& slide = presentation.Slides().Item(page);
    // The overflow step marks the pages it inserts. An empty tag shows that the pass went on
    // beyond the four slides it started with and completed these too.
    EXPECT_EQ(GetSlideTag(slide, "Duplicate", ""), "");
    // Its title was filled and renamed; its "Overflow" page text (tagged "Skip") stays.
    const std::vector<std::string> shapes = Described(slide);
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), "#:Page title"), shapes.end());
    EXPECT_FALSE(deck.Has(page, "Title"));
  }
  EXPECT_EQ(deck.ShapeOn(5, "Overflow").Text(), "L4\rL5\rL6\r");
  EXPECT_EQ(deck.ShapeOn(6, "Overflow").Text(), "L7\rL8\rL9\rL10");
}

TEST_F(FinishDuplicatesTest, EachMarkedSlideStartsWithAnEmptyNameList)
{
  Presentation& presentation = Build({{"SkipMe", "s"}}, 2);
  Slide& second = presentation.Slides().Item(2);
  second.Shapes().Item("SkipMe").Name("Title");
  for (int index : {1, 2})
    presentation.Slides().Item(index).Tags().Add("Duplicate", "Duplicate");
  AddItem(deck.collector, "1", "Title", "Filled title");
  // This value must appear nowhere: a shape called "SkipMe" isn't filled even when an item names
  // it.
  AddItem(deck.collector, "1", "SkipMe", "never");
  Finish();
  EXPECT_EQ(Described(presentation.Slides().Item(1)), std::vector<std::string>{"SkipMe:s"});
  EXPECT_EQ(Described(second), std::vector<std::string>{"#:Filled title"});
}

TEST_F(FinishDuplicatesTest, AFailureBeforeTheFirstUpdateOrRemovalReachesTheCaller)
{
  // The "FillColor" value makes A's update fail. A comes first and has an item, so nothing has
  // been updated or removed by then: the error leaves the pass, B stays as it was and the log
  // stays empty.
  Presentation& presentation = Build({{"A", "a", {{"FillColor", "1,2"}}}, {"B", "b"}});
  presentation.Slides().Item(1).Tags().Add("Duplicate", "Duplicate");
  AddItem(deck.collector, "1", "A", "va");
  AddItem(deck.collector, "1", "B", "vb");
  EXPECT_THROW(Finish(), GeneratorError);
  EXPECT_EQ(Described(presentation.Slides().Item(1)), (std::vector<std::string>{"A:a", "B:b"}));
  EXPECT_TRUE(deck.LogTexts().empty());
}

TEST_F(FinishDuplicatesTest, AfterTheFirstRemovalFailuresAreLoggedAndThePassGoesOn)
{
  // "Old" has no item and stands before A, so its removal comes first. That alone turns the same
  // failure from an exception into a log line.
  Presentation& presentation = Build({{"Old", "o"}, {"A", "a", {{"FillColor", "1,2"}}}, {"B", "b"}});
  presentation.Slides().Item(1).Tags().Add("Duplicate", "Duplicate");
  // Keeps the overflow check from adding lines of its own, such as the one for a missing "ContTo",
  // to the single line expected below.
  presentation.Slides().Item(1).Tags().Add("CheckOverFlow", "No");
  AddItem(deck.collector, "1", "A", "va");
  AddItem(deck.collector, "1", "B", "vb");
  Finish();
  // A's update failed before its text was written; a failed update counts as done, so A is renamed.
  EXPECT_EQ(Described(presentation.Slides().Item(1)), (std::vector<std::string>{"#:a", "#:vb"}));
  const auto lines = deck.LogTexts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind(kDuplicatePrefix + "9 ", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace generators
