/*
 * Runs UpdateSlideInfo on decks built from short specifications and compares the shapes that
 * remain. For each shape the walk looks for an item of its name, under the data slide's number
 * before the template's; a filled plain shape is renamed to a number, and one with no item is
 * normally deleted. A table of cases covers these rules, and separate tests cover failures in the
 * middle of the walk and content continued on further slides. A test builds the deck, adds its
 * items, updates the slide and then reads the shapes, the tags or the log.
 */
#include "generators/slides/UpdateSlideInfo.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/slides/TagLookup.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "generators/slides/tests/SlideDescription.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace generators {
namespace {

const std::string kUpdatePrefix = "FormItemInfoCls::UpdateSlideInfo - ";
// The template's number in the run's list; the deck's one slide is data slide 1.
constexpr std::int16_t kTemplateNumber = 3;

using TagList = std::vector<std::pair<std::string, std::string>>;

struct ShapeSpec {
  std::string name;
  std::string text;
  TagList tags{};
  // When set, text becomes the one cell below a Head cell instead of the shape's own text.
  bool table = false;
};

struct ItemSpec {
  std::string slide, name, value;
};

struct SlideCase {
  const char* name;
  std::vector<ShapeSpec> shapes;
  TagList slideTags;
  std::vector<ItemSpec> items;
  bool logo;
  // One entry for each shape left on the slide, as name and text; # in place of the name means the
  // shape was renamed.
  std::vector<std::string> expected;
  std::string deleteTag;
  // -1: not checked.
  int logLines;
};

// Whether a log line is this method's record, beginning with the error number when one is given.
bool IsUpdateRecord(const std::string& line, const std::string& number = {})
{
  // The space after the number keeps 9 from matching a longer number such as 91.
  return line.rfind(kUpdatePrefix + (number.empty() ? number : number + " "), 0) == 0;
}

class UpdateSlideInfoTest : public ::testing::Test {
protected:
  // The fixture's slides with the one to fill (the last) emptied.
  DeckBuilder Deck(int slides = 1)
  {
    DeckBuilder builder = deck.Build("deck", slides);
    builder.Slide(slides).GetShapes().Item("Box").Delete();
    return builder;
  }
  Presentation& Build(const std::vector<ShapeSpec>& shapes, int slides = 1)
  {
    DeckBuilder builder = Deck(slides);
    double top = 20;
    for (const ShapeSpec& shape : shapes) {
      if (shape.table)
        builder.Table(shape.name, top, {{"Head"}, {shape.text}});
      else
        builder.Text(shape.name, shape.text, top, 40, slides);
      for (const auto& [name, value] : shape.tags)
        builder.Tag(shape.name, name, value, slides);
      top += 50;
    }
    return deck.Open(builder);
  }
  // Needs a deck opened by Build or deck.Open beforehand, as it dereferences the presentation kept
  // there. The result is dropped; the tests look at the slides and the log.
  void Update(Slide& slide)
  {
    UpdateSlideInfo(deck.log, deck.collector, *deck.presentation, slide, deck.progress, kTemplateNumber);
  }

  OverflowDeck deck;
};

class UpdateSlideInfoCases : public UpdateSlideInfoTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(UpdateSlideInfoCases, FillsRenamesAndRemoves)
{
  const SlideCase& c = GetParam();
  Presentation& presentation = Build(c.shapes);
  Slide& slide = presentation.Slides().Item(1);
  for (const auto& [name, value] : c.slideTags)
    slide.Tags().Add(name, value);
  for (const ItemSpec& item : c.items)
    AddItem(deck.collector, item.slide, item.name, item.value);
  if (c.logo) {
    WritePng(deck.folder / "logo.png", 20, 10, {0, 128, 0});
    deck.collector.SetLogoWidth("20");
    deck.collector.SetLogoHeight("10");
    deck.collector.SetLogoPath((deck.folder / "logo.png").string());
  }

  EXPECT_FALSE(UpdateSlideInfo(deck.log, deck.collector, presentation, slide, deck.progress, kTemplateNumber));
  EXPECT_EQ(Described(slide), c.expected);
  EXPECT_EQ(GetSlideTag(slide, "Delete", ""), c.deleteTag);
  if (c.logLines >= 0) {
    EXPECT_EQ(deck.LogTexts().size(), static_cast<std::size_t>(c.logLines));
  }
}

// Shapes with this tag keep their names when filled, and one item serves one of them: of two
// master shapes named T the first takes v and the second keeps b, whereas two plain shapes named
// Note are both filled by one item.
const TagList kMaster{{"MasterShape", "true"}};

// NoInheritData on the slide or on a shape leaves shapes without an item of their own as they are;
// otherwise an item from another slide can be taken, as slide 7's logo item shows. Without any
// items all three shapes go, each with two log lines, hence 6. Removing a shape tagged
// MasterDelete marks the slide although others remain, and SkipMe and ContTo stay without an item.
INSTANTIATE_TEST_SUITE_P(
    Slides, UpdateSlideInfoCases,
    ::testing::Values(
        SlideCase{"TemplateNumberOnly",
                  {{"Title", "template"}},
                  {},
                  {{"3", "Title", "from template"}},
                  false,
                  {"#:from template"},
                  "",
                  0},
        SlideCase{"DataSlideNumberWins",
                  {{"Title", "template"}},
                  {},
                  {{"3", "Title", "by template"}, {"1", "Title", "by data slide"}},
                  false,
                  {"#:by data slide"},
                  "",
                  0},
        SlideCase{
            "TwoShapesOneItem", {{"Note", "a"}, {"Note", "b"}}, {}, {{"1", "Note", "n"}}, false, {"#:n", "#:n"}, "", 0},
        SlideCase{"TwoMasterShapesOneItem",
                  {{"T", "a", kMaster}, {"T", "b", kMaster}},
                  {},
                  {{"1", "T", "v"}},
                  false,
                  {"T:v", "T:b"},
                  "",
                  -1},
        SlideCase{"TwoTablesOneItem",
                  {{"T", "a", {}, true}, {"T", "b", {}, true}},
                  {},
                  {{"1", "T", "v"}},
                  false,
                  {"T:[table a]", "T:[table b]"},
                  "",
                  0},
        SlideCase{"SlideRefusesInheritedData",
                  {{"Other", "x"}, {"logo", "L"}, {"Gone", "g"}},
                  {{"NoInheritData", "Yes"}},
                  {{"5", "Other", "o"}},
                  true,
                  {"Other:x", "logo:L", "Gone:g"},
                  "",
                  0},
        SlideCase{"LogoWithoutItem", {{"Logo", ""}}, {}, {}, true, {"[picture]"}, "", 0},
        SlideCase{"LogoItemOnAnotherSlide", {{"Logo", ""}}, {}, {{"7", "logo", "Acme"}}, true, {"#:Acme"}, "", 0},
        SlideCase{"ShapeRefusesInheritedData",
                  {{"Other", "x", {{"NoInheritData", "1"}}}},
                  {},
                  {{"5", "Other", "o"}},
                  false,
                  {"Other:x"},
                  "",
                  0},
        SlideCase{"NoItemsAtAll", {{"A", "a"}, {"B", "b"}, {"C", "c"}}, {}, {}, false, {}, "True", 6},
        SlideCase{"MasterDeleteMarksTheSlide",
                  {{"A", "a", {{"MasterDelete", "TRUE"}}}, {"SkipMe", "s"}, {"B", "b"}},
                  {},
                  {{"1", "B", "v"}},
                  false,
                  {"SkipMe:s", "#:v"},
                  "True",
                  2},
        SlideCase{"ContToAndAnEmptyValue",
                  {{"ContTo", "more"}, {"Body", "x"}},
                  {},
                  {{"1", "Body", ""}},
                  false,
                  {"ContTo:more"},
                  "True",
                  -1},
        SlideCase{"TablesAndMastersKeepTheirNames",
                  {{"Grid", "cell", {}, true}, {"M", "m", kMaster}, {"Plain", "p"}},
                  {},
                  {{"1", "Grid", "g"}, {"1", "M", "master"}, {"1", "Plain", "plain"}},
                  false,
                  {"Grid:[table cell]", "M:master", "#:plain"},
                  "",
                  -1}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateSlideInfoTest, TwoTablesOfOneNameFillTheFirstOnly)
{
  Presentation& presentation = Build({{"T", "a", {}, true}, {"T", "b", {}, true}});
  AddItem(deck.collector, "1", "T", "");
  // The setters describe one cell and SaveTableItem then stores it, so it must be called last. Row
  // 1, column 1 is the cell below the head, and the second table of the name keeps its b.
  deck.collector.SetTableSlideID("1");
  deck.collector.SetTableName("T");
  deck.collector.SetTableRow("1");
  deck.collector.SetTableCol("1");
  deck.collector.SetTableValue("cell");
  deck.collector.SaveTableItem();
  Update(presentation.Slides().Item(1));
  EXPECT_EQ(Described(presentation.Slides().Item(1)), (std::vector<std::string>{"T:[table cell]", "T:[table b]"}));
}

TEST_F(UpdateSlideInfoTest, ADeletedShapeIsLoggedInTwoLines)
{
  Presentation& presentation = Build({{"Lonely", "x"}, {"Kept", "k"}});
  AddItem(deck.collector, "1", "Kept", "v");
  Update(presentation.Slides().Item(1));
  EXPECT_EQ(deck.LogTexts(), (std::vector<std::string>{
                                 "Shape name (Lonely) was found in template.",
                                 "No info was found in ini for the above shape...  Shape deleted from slide.",
                             }));
}

TEST_F(UpdateSlideInfoTest, AFailureBeforeTheFirstUpdateReachesTheCallerUnlogged)
{
  // A is the first shape and its colour tag lacks the third number. With no update finished yet
  // the error goes up to the caller: neither A nor B is filled or renamed, and nothing is logged.
  Presentation& presentation = Build({{"A", "a", {{"FillColor", "1,2"}}}, {"B", "b"}});
  AddItem(deck.collector, "1", "A", "va");
  AddItem(deck.collector, "1", "B", "vb");
  EXPECT_THROW(Update(presentation.Slides().Item(1)), GeneratorError);
  EXPECT_EQ(Described(presentation.Slides().Item(1)), (std::vector<std::string>{"A:a", "B:b"}));
  EXPECT_TRUE(deck.LogTexts().empty());
}

TEST_F(UpdateSlideInfoTest, OnceArmedAFailedUpdateIsLoggedAndCountsAsFilled)
{
  // Here A succeeds before B fails. From the first finished update on, an error is logged and the
  // walk continues, so C is still filled; the test depends on this order of the shapes.
  Presentation& presentation = Build({{"A", "a"}, {"B", "b", {{"FillColor", "1,2"}}}, {"C", "c"}});
  AddItem(deck.collector, "1", "A", "va");
  AddItem(deck.collector, "1", "B", "vb");
  AddItem(deck.collector, "1", "C", "vc");
  Update(presentation.Slides().Item(1));
  // B's colour tag has no third number: its update failed before its text was written, and B is renamed all the same.
  EXPECT_EQ(Described(presentation.Slides().Item(1)), (std::vector<std::string>{"#:va", "#:b", "#:vc"}));
  const auto lines = deck.LogTexts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(IsUpdateRecord(lines[0], "9")) << lines[0];
}

TEST_F(UpdateSlideInfoTest, AShapeItsUpdateRemovedFailsEachRenameStepAndTheWalkGoesOn)
{
  Presentation& presentation = Build({{"Body", "x"}, {"Next", "n"}});
  // The empty value removes Body, which counts as a successful update. The steps after it still
  // work on the removed shape, so each fails with a record of its own, and Next is filled as
  // usual.
  AddItem(deck.collector, "1", "Body", "");
  AddItem(deck.collector, "1", "Next", "filled");
  Update(presentation.Slides().Item(1));
  EXPECT_EQ(Described(presentation.Slides().Item(1)), std::vector<std::string>{"#:filled"});
  // The table test, then the renaming.
  const auto lines = deck.LogTexts();
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines)
    EXPECT_TRUE(IsUpdateRecord(line)) << line;
}

class UpdateSlideInfoOverflow : public UpdateSlideInfoTest {
protected:
  // A second slide whose master "Body" holds ten lines in room for four, continued onto "cont.pptx".
  Slide& Overflowing()
  {
    // Saved in the deck's folder under the name the OverFlowTo tag gives, so the update can find
    // it when Body runs over.
    DeckBuilder cont = deck.Build("cont.pptx");
    for (const char* name : {"Return", "OverflowTitle", "Body"})
      cont.Text(name, name == std::string("Return") ? "Back" : "", 50, 200);
    cont.SaveAs(deck.folder / "cont.pptx");
    Presentation& presentation = Build({{"Body", "x", {{"MasterShape", "True"}, {"OverFlowTo", "cont.pptx"}}}}, 2);
    AddItem(deck.collector, "2", "Body", Paragraphs(10));
    return presentation.Slides().Item(2);
  }
  // Where the continuation's return button leads.
  std::string ReturnTarget()
  {
    // The continuation is added behind the existing slides, so the last slide is the one to
    // search. By then the Return shape is called SkipMe, so its text Back is needed to tell it
    // from others of that name.
    Slide& continuation = deck.SlideAt(deck.presentation->Slides().Count());
    for (int index = 1; index <= continuation.Shapes().Count(); ++index)
      if (Shape& shape = continuation.Shapes().Item(index); shape.Name() == "SkipMe" && shape.Text() == "Back")
        return shape.ClickAction().SubAddress();
    return "no return button";
  }
};

TEST_F(UpdateSlideInfoOverflow, TheReturnButtonLeadsToTheSlideNumberTag)
{
  Slide& slide = Overflowing();
  // The tag is 3 while the slide is at position 2, so the result shows which of the two was used.
  slide.Tags().Add("SlideNum", "3");
  Update(slide);
  ASSERT_EQ(deck.presentation->Slides().Count(), 3);
  EXPECT_EQ(ReturnTarget(), "3");
}

TEST_F(UpdateSlideInfoOverflow, WithoutTheTagTheReturnButtonLeadsToTheSlideCount)
{
  Update(Overflowing());
  ASSERT_EQ(deck.presentation->Slides().Count(), 3);
  // Three slides exist by now, so the 2 is the count from before the continuation was added.
  EXPECT_EQ(ReturnTarget(), "2");
}

TEST_F(UpdateSlideInfoTest, WithoutAMasterShapeNothingIsContinued)
{
  // OverFlowTo alone does nothing: Body has the tag but is not a master shape, so all ten
  // paragraphs stay in it.
  Presentation& presentation = Build({{"Body", "x", {{"OverFlowTo", "cont.pptx"}}}});
  AddItem(deck.collector, "1", "Body", Paragraphs(10));
  Update(presentation.Slides().Item(1));
  EXPECT_EQ(presentation.Slides().Count(), 1);
  EXPECT_EQ(presentation.Slides().Item(1).Shapes().Item(1).Text(), Paragraphs(10));
}

TEST_F(UpdateSlideInfoTest, AMasterTablesLimitComesFromTheLowestShapeAsSurveyedEvenWhenFillingRemovesIt)
{
  // A master table of 30 ten-point rows at 100 and, at 400 and 40 high, the slide's lowest shape,
  // which its empty value removes: the table may use 400 - 40 - 100 = 260 points, not the slide's
  // whole height.
  DeckBuilder builder = Deck();
  // Thirty rows of ten points need 300 points, more than the 260 allowed, so the table has to be
  // continued.
  std::vector<std::vector<std::string>> rows(30, std::vector<std::string>{"row"});
  builder.Table("Grid", 100, rows);
  builder.Tag("Grid", "MasterShape", "True");
  builder.Text("Foot", "foot", 400, 40);
  Presentation& presentation = deck.Open(builder);
  AddItem(deck.collector, "1", "Grid", "table");
  AddItem(deck.collector, "1", "Foot", "");
  Update(presentation.Slides().Item(1));

  // Foot is gone by now, so a limit measured after filling would have missed it.
  EXPECT_FALSE(deck.Has(1, "Foot"));
  ASSERT_GT(presentation.Slides().Count(), 1);
  // 260 points hold 26 rows of ten points.
  EXPECT_LE(deck.ShapeOn(1, "Grid").Table().RowCount(), 26);
}

}  // namespace
}  // namespace generators
