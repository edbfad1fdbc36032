// Text read and written through ranges: paragraphs, breaks, formatting and the bookmarks it replaces.
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/tests/DocumentFixtures.h"

namespace office::docx {
namespace {

using testing::DocumentTest;

TEST_F(DocumentTest, RangeTextReadsParagraphsTabsAndLineBreaks)
{
  auto& document = Add("letter", "letter.dotx");
  // A tab reads as \t, a line break as \v and the end of a paragraph as \r. This bookmark ends
  // within its paragraph, so its text has no \r.
  EXPECT_EQ(document.GetBookmarks().Item("Summary").GetRange().Text(), "first\tline\vnext");
  // The text box's text is a story of its own; the field reads as its result.
  EXPECT_EQ(document.GetRange().Text(),
            "Case title\rBody first\tline\vnext\rName\rValue\rItem\rDetail\rClosing\rContents\r");
}

TEST_F(DocumentTest, SettingTwoLinesMakesTwoParagraphsInTheFirstRunsFormat)
{
  auto& document = Add("letter", "letter.dotx");
  auto range = document.GetBookmarks().Item("Summary").GetRange();
  // The pair \r\n counts as one paragraph break, so the text reads back as "a\rb" and not with an
  // empty paragraph between.
  range.SetText("a\r\nb");
  EXPECT_EQ(range.Text(), "a\rb");
  // Replacing all the text a bookmark covers removes the bookmark, while the range held here stays
  // usable and covers the new text.
  EXPECT_FALSE(document.GetBookmarks().Exists("Summary"));
  EXPECT_TRUE(document.GetRange().Text().starts_with("Case title\rBody a\rb\rName\r"));
  // Both new runs are italic, as "first" was; "Body " keeps its own run.
  const auto second = document.Body().child("w:p").next_sibling("w:p");
  // The paragraph is split in place: "a" ends the old one after "Body ", and "b" opens the new
  // one.
  const auto third = second.next_sibling("w:p");
  EXPECT_STREQ(second.last_child().child("w:t").text().get(), "a");
  EXPECT_TRUE(second.last_child().child("w:rPr").child("w:i"));
  EXPECT_STREQ(third.child("w:r").child("w:t").text().get(), "b");
  EXPECT_TRUE(third.child("w:r").child("w:rPr").child("w:i"));
  // Searches the whole body for the tab of the replaced text. The string_view makes this a
  // comparison of characters, not of pointers.
  EXPECT_FALSE(document.Body().find_node([](pugi::xml_node node) { return std::string_view(node.name()) == "w:tab"; }));
}

TEST_F(DocumentTest, SettingNothingEmptiesTheRange)
{
  auto& document = Add("letter", "letter.dotx");
  auto range = document.GetBookmarks().Item("Title").GetRange();
  // Empty text removes the characters but not the paragraph around them, so the document now
  // starts with that paragraph's \r.
  range.SetText("");
  EXPECT_EQ(range.Text(), "");
  EXPECT_TRUE(document.GetRange().Text().starts_with("\rBody first"));
}

TEST_F(DocumentTest, TextSetOnOneBookmarkLeavesTheOthers)
{
  auto& document = Add("letter", "letter.dotx");
  document.GetBookmarks().Item("Title").GetRange().SetText("New title");
  // "Summary" lies behind the changed text, which shrank from 10 characters to 9, and must still
  // find its own words.
  EXPECT_EQ(document.GetBookmarks().Item("Summary").GetRange().Text(), "first\tline\vnext");
  EXPECT_EQ(document.GetBookmarks().Count(), 5);
  EXPECT_TRUE(document.GetRange().Text().starts_with("New title\rBody "));
}

TEST_F(DocumentTest, SavedTextReadsBack)
{
  auto& document = Add("letter", "letter.dotx");
  // Uses each separator once, so that paragraph, tab and line break all have to survive being
  // written to the file and read again.
  document.GetBookmarks().Item("Summary").GetRange().SetText("one\rtwo\tthree\vfour");
  document.SaveAs(m_folder / "out.docx");
  auto& reopened = m_application.GetDocuments().Add(m_folder / "out.docx");
  EXPECT_TRUE(reopened.GetRange().Text().starts_with("Case title\rBody one\rtwo\tthree\vfour\rName"));
}

}  // namespace
}  // namespace office::docx
