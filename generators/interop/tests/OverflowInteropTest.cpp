// Texts and tables continued onto further slides, read by an independent reader: the office layer's
// writer saves the presentation, LibreOffice converts it to PDF, and poppler's tools read the pages.
#include "generators/slides/FixOverFlow.h"
#include "generators/slides/FixTableOverFlow.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PdfWords.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators {
namespace {

// The words of every page of the presentation as LibreOffice prints it.
std::vector<std::string> PagesOf(OverflowDeck& deck)
{
  // The copy goes into the deck's own temporary folder, and so does the PDF made from it.
  const auto saved = deck.folder / "continued.pptx";
  deck.presentation->SaveCopyAs(saved.string(), 11, -2);
  const auto pdf = ConvertWithOffice({saved}, "pdf", deck.folder.Path()).at(0);
  // GoogleTest's ASSERT macros need a function that returns nothing, so this helper can only use
  // EXPECT and goes on after a failure.
  EXPECT_TRUE(std::filesystem::exists(pdf)) << "LibreOffice converted the presentation";
  std::vector<std::string> pages;
  // Pages are numbered from 1, but the returned list starts at 0: page 1 is pages[0].
  for (int page = 1; page <= PdfPageCount(pdf); ++page)
    pages.push_back(TextOf(WordsOf(pdf, page)));
  return pages;
}

// Whether the words appear in the text in this order.
bool InOrder(const std::string& text, const std::vector<std::string>& words)
{
  std::size_t at = 0;
  for (const std::string& word : words) {
    // The search goes on behind the word found before, so the same words in another order fail. It
    // looks for parts of words: "L1" is also found within "L10".
    at = text.find(word, at);
    if (at == std::string::npos)
      return false;
    at += word.size();
  }
  return true;
}

TEST(OverflowInterop, ATextContinuedOnCopiesReadsInOrderOverThreePages)
{
  OverflowDeck deck;
  DeckBuilder builder = deck.Build("deck");
  builder.Text("Body", Paragraphs(10), 100, 40);
  Presentation& presentation = deck.Open(builder);
  Shape* body = &presentation.Slides().Item(1).Shapes().Item("Body");
  FixOverFlow(deck.log, deck.collector, presentation, presentation.Slides().Item(1), body, deck.progress, 0, 0, true,
              1);
  // The ten paragraphs need two continuation slides. Checking the count here separates a wrong
  // split from a fault in the conversion that follows.
  ASSERT_EQ(presentation.Slides().Count(), 3);

  const std::vector<std::string> pages = PagesOf(deck);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(InOrder(pages[0], {"L1", "L2", "L3"})) << pages[0];
  // The next line's absence shows that text was moved to the copy, not repeated or left running
  // over the edge.
  EXPECT_EQ(pages[0].find("L4"), std::string::npos) << pages[0];
  EXPECT_TRUE(InOrder(pages[1], {"L4", "L5", "L6"})) << pages[1];
  EXPECT_EQ(pages[1].find("L7"), std::string::npos) << pages[1];
  EXPECT_TRUE(InOrder(pages[2], {"L7", "L8", "L9", "L10"})) << pages[2];
}

TEST(OverflowInterop, ASplitTableRepeatsItsHeaderOnTheCopy)
{
  OverflowDeck deck;
  DeckBuilder builder = deck.Build("deck");
  builder.Table("Grid", 100, {{"Heading"}, {"Ann"}, {"Bob"}, {"Cid"}, {"Dee"}});
  Presentation& presentation = deck.Open(builder);
  // The four rows below the heading are divided two and two, and the heading row is expected on
  // both slides.
  FixTableOverFlow(deck.log, deck.collector, presentation, presentation.Slides().Item(1),
                   presentation.Slides().Item(1).Shapes().Item("Grid"), 40);
  ASSERT_EQ(presentation.Slides().Count(), 2);

  const std::vector<std::string> pages = PagesOf(deck);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(InOrder(pages[0], {"Heading", "Ann", "Bob"})) << pages[0];
  EXPECT_EQ(pages[0].find("Cid"), std::string::npos) << pages[0];
  EXPECT_TRUE(InOrder(pages[1], {"Heading", "Cid", "Dee"})) << pages[1];
  // Rows that stayed on the first slide must have been removed from the copy.
  EXPECT_EQ(pages[1].find("Ann"), std::string::npos) << pages[1];
}

}  // namespace
}  // namespace generators
