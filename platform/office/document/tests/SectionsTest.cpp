// Sections' primary headers and footers: filled from one another, linked to the previous section.
#include "office/document/Sections.h"

#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/TablesOfContents.h"
#include "office/document/tests/DocumentFixtures.h"
#include "office/package/PackageError.h"

namespace office::docx {
namespace {

using testing::DocumentTest;

// Section 1's footer made from its header, sections 2 and 3 linked to it: as the casebook documents'
// footers are made.
void FooterFromHeader(Document& document)
{
  auto sections = document.GetSections();
  auto first = sections.Item(1);
  auto footer = first.Footers(1).GetRange();
  const auto header = first.Headers(1).GetRange();
  // The header's text ends in the \r of its last paragraph. Setting it does not add an empty
  // paragraph: the footer reads "Casebook header\r" afterwards, with one \r.
  footer.SetText(header.Text());
  // The font comes after the text, because SetText gives new runs the format of the first run they
  // replace.
  footer.SetFont(header.GetFont());
  footer.GetParagraphFormat().SetAlignment(1);
  // Starts at 2, as section 1 has no section before it. Section 3 is linked to 2 and 2 to 1, so
  // both end up showing what section 1 has.
  for (int index = 2; index <= sections.Count(); ++index) {
    sections.Item(index).Headers(1).SetLinkToPrevious(true);
    sections.Item(index).Footers(1).SetLinkToPrevious(true);
  }
}

TEST_F(DocumentTest, ThreeSectionsWithTheirOwnHeadersAndFooters)
{
  auto& document = Add("sections", "sections.docx");
  auto sections = document.GetSections();
  EXPECT_EQ(sections.Count(), 3);
  EXPECT_EQ(sections.Item(2).Headers(1).GetRange().Text(), "Header 2\r");
  EXPECT_EQ(sections.Item(3).Footers(1).GetRange().Text(), "Footer 3\r");
  EXPECT_FALSE(sections.Item(2).Headers(1).LinkToPrevious());
  // Sections are numbered from 1 to Count(), and an index past the end throws rather than giving
  // an empty section.
  EXPECT_THROW(sections.Item(4), PackageError);
  EXPECT_THROW(sections.Item(1).Headers(2), PackageError);
}

TEST_F(DocumentTest, FooterTakesTheHeadersTextFontAndIsCentred)
{
  auto& document = Add("sections", "sections.docx");
  FooterFromHeader(document);
  auto sections = document.GetSections();
  const auto footer = sections.Item(1).Footers(1).GetRange();
  EXPECT_EQ(footer.Text(), "Casebook header\r");
  EXPECT_TRUE(footer.GetFont().Bold());
  // Read from the low byte up, this is red 2E, green 74 and blue B5.
  EXPECT_EQ(footer.GetFont().Color(), 0xB5742Eu);
  EXPECT_EQ(footer.GetParagraphFormat().Alignment(), 1);
  // The later sections show section 1's.
  for (int index = 2; index <= 3; ++index) {
    EXPECT_TRUE(sections.Item(index).Footers(1).LinkToPrevious());
    EXPECT_EQ(sections.Item(index).Footers(1).GetRange().Text(), "Casebook header\r");
    EXPECT_EQ(sections.Item(index).Headers(1).GetRange().Text(), "Casebook header\r");
  }
  const auto saved = Saved(document);
  // The parsed document is kept in a variable because pugixml nodes are only handles into it; body
  // would dangle if the tree were a temporary.
  const auto main = Parsed(saved, "/word/document.xml");
  const auto body = main.document_element().child("w:body");
  // The body's own w:sectPr belongs to the last section. A linked header or footer is stored as
  // the absence of a reference, so none may remain here.
  EXPECT_FALSE(body.child("w:sectPr").child("w:headerReference"));
  EXPECT_FALSE(body.child("w:sectPr").child("w:footerReference"));
  // Unreferenced, their parts are left out.
  EXPECT_FALSE(saved.Has("/word/header2.xml"));
  EXPECT_FALSE(saved.Has("/word/footer3.xml"));
  EXPECT_TRUE(saved.Problems().empty());
}

TEST_F(DocumentTest, MissingHeaderIsMadeWhenItsTextIsSet)
{
  auto& document = Add("sections", "sections.docx");
  auto sections = document.GetSections();
  // Unlike FooterFromHeader, this links section 1 as well. With nothing before it, the chain from
  // 3 to 2 to 1 ends without a header.
  for (int index = 1; index <= 3; ++index)
    sections.Item(index).Headers(1).SetLinkToPrevious(true);
  auto header = sections.Item(2).Headers(1).GetRange();
  header.SetText("Made");
  // Set through section 2 and read through section 3, which is still linked. The \r is the end of
  // the paragraph made to hold the text.
  EXPECT_EQ(sections.Item(3).Headers(1).GetRange().Text(), "Made\r");
  EXPECT_TRUE(document.ToPackage().Problems().empty());
}

TEST_F(DocumentTest, UnlinkedSectionGetsACopyOfWhatItShowed)
{
  auto& document = Add("sections", "sections.docx");
  auto sections = document.GetSections();
  sections.Item(2).Headers(1).SetLinkToPrevious(true);
  // Linking first gives up the section's own "Header 2". Unlinking does not bring it back but
  // copies what was shown through the link.
  sections.Item(2).Headers(1).SetLinkToPrevious(false);
  auto own = sections.Item(2).Headers(1).GetRange();
  EXPECT_EQ(own.Text(), "Casebook header\r");
  own.SetText("Own");
  // The copy is a separate one: writing to section 2's header must not reach the header it was
  // copied from.
  EXPECT_EQ(sections.Item(1).Headers(1).GetRange().Text(), "Casebook header\r");
}

TEST_F(DocumentTest, HeaderBookmarkTakesColourAndBold)
{
  auto& document = Add("letter", "letter.dotx");
  // This bookmark lies in a header, yet it is found through the same list as those of the body.
  auto range = document.GetBookmarks().Item("Classification").GetRange();
  auto font = range.GetFont();
  font.SetColor(255);
  font.SetBold(true);
  // The font is fetched anew from the range, which shows that the setters wrote to the document
  // and not just to the font object.
  EXPECT_EQ(range.GetFont().Color(), 255u);
  EXPECT_TRUE(range.GetFont().Bold());
  const auto saved = Saved(document);
  const auto header = Parsed(saved, "/word/header1.xml");
  const auto run = header.document_element().child("w:p").child("w:r");
  // 255 is 0x0000FF, which is red 255 with green and blue 0. The file writes red first, hence
  // FF0000.
  EXPECT_STREQ(run.child("w:rPr").child("w:color").attribute("w:val").value(), "FF0000");
  EXPECT_STREQ(run.child("w:rPr").child("w:b").attribute("w:val").value(), "1");
  // In the format's order: bold before colour before size.
  EXPECT_STREQ(run.child("w:rPr").first_child().name(), "w:b");
  // The size was there already, so the colour had to be inserted before it instead of being
  // appended.
  EXPECT_STREQ(run.child("w:rPr").last_child().name(), "w:sz");
  // A colour number has red in the low byte.
  EXPECT_EQ(document.GetBookmarks().Item("Title").GetRange().GetFont().Color(), 0x64381Fu);
}

TEST_F(DocumentTest, TablesOfContentsAreMarkedForUpdatingOnOpen)
{
  auto& document = Add("letter", "letter.dotx");
  auto contents = document.GetTablesOfContents();
  ASSERT_EQ(contents.Count(), 1);
  // Update leaves its mark in two places, both checked below: w:updateFields in the settings and
  // w:dirty on the start of the field.
  contents.Item(1).Update();
  EXPECT_THROW(contents.Item(2), PackageError);
  const auto saved = Saved(document);
  // Held in a variable of its own so that the nodes taken from it stay valid.
  const auto settingsXml = Parsed(saved, "/word/settings.xml");
  const auto settings = settingsXml.document_element();
  EXPECT_STREQ(settings.child("w:updateFields").attribute("w:val").value(), "true");
  // The children of the settings have a fixed sequence in which w:updateFields comes before
  // w:compat, so it cannot simply be appended.
  EXPECT_STREQ(settings.child("w:updateFields").next_sibling().name(), "w:compat");
  const auto main = Parsed(saved, "/word/document.xml");
  const auto begin = main.select_node("//w:fldChar[@w:fldCharType='begin']").node();
  EXPECT_STREQ(begin.attribute("w:dirty").value(), "true");
}

}  // namespace
}  // namespace office::docx
