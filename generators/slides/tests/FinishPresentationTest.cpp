/*
 * Checks the finishing step on a whole deck: slides marked for deletion that hold no content go
 * first, then "Page n of m" is written into the right-hand footers of those left. Build makes one
 * slide per FinishSlide and names it after its starting position, so a slide can still be
 * recognised once deletions have moved it. Finish then passes on the presentation that Build
 * opened; one test passes null instead and expects a GeneratorError.
 */
#include "generators/slides/FinishPresentation.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "office/presentation/TextRange.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace generators {
namespace {

// A shape of a finishing case: name, text, tags; a name of "picture" makes a picture.
struct FinishShape {
  std::string name;
  std::string text;
  std::vector<std::pair<std::string, std::string>> tags{};
};

struct FinishSlide {
  std::vector<FinishShape> shapes;
  std::vector<std::pair<std::string, std::string>> tags;
};

class FinishPresentationTest : public ::testing::Test {
protected:
  // One slide for each entry, each named "S<position>".
  Presentation& Build(const std::vector<FinishSlide>& slides)
  {
    WritePng(deck.folder / "picture.png", 8, 6, {0, 0, 255});
    DeckBuilder builder = deck.Build("deck");
    builder.Slide().GetShapes().Item("Box").Delete();
    Presentation& presentation = deck.Open(builder);
    // The deck opens with one slide, so one copy fewer than the entries is needed. The copies are
    // made while the slide is still bare, so that shapes and tags added below stay on their own
    // slide.
    for (std::size_t copy = 1; copy < slides.size(); ++copy)
      presentation.Slides().Duplicate(1);
    for (std::size_t index = 0; index < slides.size(); ++index) {
      Slide& slide = presentation.Slides().Item(static_cast<int>(index) + 1);
      slide.Name("S" + std::to_string(index + 1));
      for (const auto& [name, value] : slides[index].tags)
        slide.Tags().Add(name, value);
      double top = 20;
      for (const FinishShape& spec : slides[index].shapes) {
        // For a picture the name and text of the case are ignored, but its tags are still added.
        Shape& shape = spec.name == "picture" ? slide.Shapes().AddPicture((deck.folder / "picture.png").string(), false,
                                                                          true, 20, top, 80, 60)
                                              : slide.Shapes().AddTextbox(1, 20, top, 300, 30);
        if (spec.name != "picture") {
          shape.Name(spec.name);
          shape.Text(spec.text);
        }
        for (const auto& [name, value] : spec.tags)
          shape.Tags().Add(name, value);
        // Pictures are the tallest at 60, so steps of 70 keep the shapes apart: 20, 90, 160.
        top += 70;
      }
    }
    return presentation;
  }
  void Finish() { FinishPresentation(deck.log, deck.collector, deck.presentation, deck.progress); }
  std::vector<std::string> SlideNames()
  {
    std::vector<std::string> names;
    for (int index = 1; index <= deck.presentation->Slides().Count(); ++index)
      names.push_back(deck.presentation->Slides().Item(index).Name());
    return names;
  }
  // Counts just the lines logged under FinishPresentation's own prefix, so that lines from other
  // methods can't disturb the number.
  std::size_t LinesWith(const std::string& text) const
  {
    const auto lines = deck.LogTexts();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind("FormItemInfoCls::FinishPresentation - ", 0) == 0 && line.find(text) != std::string::npos;
    }));
  }

  OverflowDeck deck;
};

// Has text and no "Delete" tag, so it survives and keeps the deck from running out of slides.
const FinishSlide kPlain{{{"Keep", "content"}}, {}};
const std::vector<std::pair<std::string, std::string>> kDelete{{"Delete", "true"}};

struct DeletionCase {
  const char* name;
  std::vector<FinishSlide> slides;
  std::vector<std::string> left;
};

class FinishPresentationDeletions : public FinishPresentationTest,
                                    public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(FinishPresentationDeletions, RemoveTheMarkedSlidesWithoutContent)
{
  Build(GetParam().slides);
  Finish();
  EXPECT_EQ(SlideNames(), GetParam().left);
}

// Empty texts, headings with the "Header" tag and shapes named "skipme" don't count as content; a
// single other text keeps the slide. The value "Yes" is no deletion mark. When all three slides
// qualify, S1 and S2 go but S3 stays, so the deck is never emptied.
INSTANTIATE_TEST_SUITE_P(
    Slides, FinishPresentationDeletions,
    ::testing::Values(
        DeletionCase{"EmptyHeadingAndSkipMe",
                     {kPlain, {{{"E", ""}, {"H", "heading", {{"Header", "TRUE"}}}, {"skipme", "x"}}, kDelete}},
                     {"S1"}},
        DeletionCase{"OneTextKeepsIt",
                     {kPlain, {{{"E", ""}, {"H", "heading", {{"Header", "True"}}}, {"T", "text"}}, kDelete}},
                     {"S1", "S2"}},
        DeletionCase{"NotMarked", {kPlain, {{{"E", ""}}, {}}}, {"S1", "S2"}},
        DeletionCase{"MarkedOtherwise", {kPlain, {{{"E", ""}}, {{"Delete", "Yes"}}}}, {"S1", "S2"}},
        DeletionCase{"NoShapes", {{{}, kDelete}, kPlain}, {"S2"}},
        DeletionCase{"EverySlideQualifies", {{{{"E", ""}}, kDelete}, {{}, kDelete}, {{{"F", ""}}, kDelete}}, {"S3"}}),
    [](const ::testing::TestParamInfo<DeletionCase>& info) { return std::string(info.param.name); });

TEST_F(FinishPresentationTest, APictureHasNoTextAndItsReadIsLogged)
{
  // Reading the picture's text fails. The failure is logged and the picture counts as no content,
  // so a marked slide holding nothing else is deleted.
  Build({kPlain, {{{"picture", ""}}, kDelete}});
  Finish();
  EXPECT_EQ(SlideNames(), std::vector<std::string>{"S1"});
  EXPECT_EQ(LinesWith("no text frame"), 1u);
}

TEST_F(FinishPresentationTest, TheFooterOfOneSlideCarriesOnToTheNext)
{
  Presentation& presentation = Build({kPlain, {{{"FooterRight", "footer"}}, {}}, kPlain});
  Shape& own = presentation.Slides().Item(2).Shapes().Item("FooterRight");
  own.FontName("Liberation Serif");
  own.FontSize(10.5);
  Finish();

  // Slide 1 comes before the first footer, so there is nothing to carry over to it yet.
  EXPECT_FALSE(deck.Has(1, "FooterRight"));
  EXPECT_EQ(deck.ShapeOn(2, "FooterRight").Text(), "Page 2 of 3");
  // 10.5 points is remembered, and written back, as 10.
  EXPECT_EQ(deck.ShapeOn(2, "FooterRight").FontSize(), 10);
  Shape& added = deck.ShapeOn(3, "FooterRight");
  EXPECT_EQ(added.Text(), "Page 3 of 3");
  EXPECT_EQ(added.FontSize(), 10);
  EXPECT_EQ(added.FontName(), "Liberation Serif");
  EXPECT_EQ(added.Left(), own.Left());
  EXPECT_EQ(added.Top(), own.Top());
  EXPECT_EQ(added.Width(), own.Width());
  presentation.SaveCopyAs((deck.folder / "saved.pptx").string(), 11, -2);
  office::Application reader;
  office::Presentation& saved = reader.GetPresentations().Open(deck.folder / "saved.pptx");
  // The alignment is read through the office layer from a saved copy, which also shows that it
  // reaches the file.
  EXPECT_EQ(saved.GetSlides()
                .Item(3)
                .GetShapes()
                .Item("FooterRight")
                .GetTextFrame()
                .GetTextRange()
                .GetParagraphFormat()
                .Alignment(),
            3);
}

TEST_F(FinishPresentationTest, AHalfPointSizeGoesToTheEvenNeighbour)
{
  Presentation& presentation = Build({{{{"FooterRight", "footer"}}, {}}});
  // Together with 10.5 becoming 10 above, this pins down rounding of halves to the even number:
  // cutting off would give 11 here, and rounding halves up would give 11 there.
  presentation.Slides().Item(1).Shapes().Item("FooterRight").FontSize(11.5);
  Finish();
  EXPECT_EQ(deck.ShapeOn(1, "FooterRight").FontSize(), 12);
  EXPECT_EQ(deck.ShapeOn(1, "FooterRight").Text(), "Page 1 of 1");
}

TEST_F(FinishPresentationTest, ASlideAskingForAFooterTakesItsShapeTaggedRight)
{
  // Two shapes carry a "Footer" tag that fits, in different case. "Other" keeps its name, so the
  // later of the two isn't the one taken.
  Build({{{{"Body", "text"}, {"Corner", "x", {{"Footer", "right"}}}, {"Other", "y", {{"Footer", "Right"}}}},
          {{"AddFooter", "1"}}},
         kPlain});
  Finish();
  EXPECT_EQ(deck.ShapeOn(1, "FooterRight").Text(), "Page 1 of 2");
  EXPECT_TRUE(deck.Has(1, "Other"));
  // This slide has neither a footer nor an "AddFooter" tag; its footer is carried over from slide
  // 1.
  EXPECT_EQ(deck.ShapeOn(2, "FooterRight").Text(), "Page 2 of 2");
}

TEST_F(FinishPresentationTest, PagesCountTheSlidesLeftAfterTheDeletions)
{
  // S2 is deleted, so S3 becomes page 2 of 2. Numbering before the deletions would have given it
  // "Page 3 of 3".
  Build({{{{"FooterRight", "footer"}}, {}}, {{{"E", ""}}, kDelete}, kPlain});
  Finish();
  EXPECT_EQ(SlideNames(), (std::vector<std::string>{"S1", "S3"}));
  EXPECT_EQ(deck.ShapeOn(1, "FooterRight").Text(), "Page 1 of 2");
  EXPECT_EQ(deck.ShapeOn(2, "FooterRight").Text(), "Page 2 of 2");
  EXPECT_EQ(deck.progress.captions.front(), "Finishing presentation....");
}

TEST_F(FinishPresentationTest, WithoutAPresentationTheCallFails)
{
  EXPECT_THROW(FinishPresentation(deck.log, deck.collector, nullptr, deck.progress), GeneratorError);
}

}  // namespace
}  // namespace generators
