// Another document appended at the end after a page break: its content, styles, lists, pictures,
// bookmarks, drawings and inner sections come along.
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "office/document/tests/DocumentFixtures.h"
#include "office/package/PackageError.h"
#include "tests/support/OfficeFixture.h"

#include <set>

namespace office::docx {
namespace {

class InsertFileTest : public testing::DocumentTest {
protected:
  // The letter with the appendix appended as the document Parts do: to the end, collapse, break, file.
  Document& Appended()
  {
    auto& document = Add("letter", "letter.dotx");
    auto range = document.GetRange();
    range.Collapse(0);
    range.InsertBreak(7);
    range.InsertFile(office::testing::WriteFixture("appendix", m_folder / "appendix.docx"));
    m_end = range.Start();
    EXPECT_EQ(range.End(), m_end);
    return document;
  }

  int m_end = -1;
};

TEST_F(InsertFileTest, PageBreakThenTheInsertedContent)
{
  auto& document = Appended();
  const auto text = document.GetRange().Text();
  EXPECT_EQ(text,
            "Case title\rBody first\tline\vnext\rName\rValue\rItem\rDetail\rClosing\rContents\r\f\r"
            "Appendix title\rAppendix text\rListed item\r\rPart one end\rPart two\r");
  // The range stands at the end of what was inserted.
  EXPECT_EQ(m_end, static_cast<int>(text.size()));
}

TEST_F(InsertFileTest, StylesComeAlongAndTheDocumentsOwnWin)
{
  auto& document = Appended();
  const auto saved = Saved(document);
  const auto styles = Parsed(saved, "/word/styles.xml");
  EXPECT_TRUE(styles.select_node("//w:style[@w:styleId='Appendix']"));
  EXPECT_EQ(styles.select_nodes("//w:style[@w:styleId='Heading1']").size(), 1u);
  EXPECT_STREQ(styles.select_node("//w:style[@w:styleId='Heading1']/w:rPr/w:sz").node().attribute("w:val").value(),
               "32");
}

TEST_F(InsertFileTest, ListsPicturesAndInnerSectionsComeAlong)
{
  auto& document = Appended();
  const auto saved = Saved(document);
  EXPECT_TRUE(saved.Problems().empty());
  const auto main = Parsed(saved, "/word/document.xml");
  // The list under its new number, in the new numbering part.
  const auto number = main.select_node("//w:numPr/w:numId").node();
  const auto numbering = Parsed(saved, "/word/numbering1.xml");
  const auto list =
      numbering.select_node(("//w:num[@w:numId='" + std::string(number.attribute("w:val").value()) + "']").c_str());
  ASSERT_TRUE(list);
  EXPECT_TRUE(
      numbering.select_node(("//w:abstractNum[@w:abstractNumId='" +
                             std::string(list.node().child("w:abstractNumId").attribute("w:val").value()) + "']")
                                .c_str()));
  // The picture's part through a relationship of the document.
  const auto blip = main.select_node("//a:blip").node();
  const auto picture = saved.TargetOf("/word/document.xml", blip.attribute("r:embed").value());
  EXPECT_EQ(saved.Part(picture), ReadWholeFile(office::testing::FixtureFile("appendix/word/media/image1.png")));
  // The inner section's header, not the last section's footer; no comments.
  EXPECT_EQ(document.GetSections().Count(), 2);
  EXPECT_EQ(document.GetSections().Item(1).Headers(1).GetRange().Text(), "Appendix header\r");
  for (const auto& part : saved.PartNames()) {
    EXPECT_EQ(saved.Part(part).find("Appendix footer"), std::string::npos) << part;
    EXPECT_EQ(saved.Part(part).find("Check this"), std::string::npos) << part;
  }
  EXPECT_FALSE(main.select_node("//w:commentReference"));
  // The namespace the inserted paragraph uses is declared and ignorable.
  EXPECT_STREQ(main.document_element().attribute("mc:Ignorable").value(), "w14");
  EXPECT_TRUE(main.document_element().attribute("xmlns:w14"));
  // Paragraph ids are made again by readers, so that inserting a file twice repeats none.
  EXPECT_FALSE(main.select_node("//*[@w14:paraId]"));
}

TEST_F(InsertFileTest, IncomingBookmarksReplaceOldOnesAndIdsStayUnique)
{
  auto& document = Appended();
  EXPECT_EQ(document.GetBookmarks().Item("Title").GetRange().Text(), "Appendix title");
  EXPECT_EQ(document.GetBookmarks().Item("Extra").GetRange().Text(), "Part two");
  // The inserted header's bookmark is listed after the body's, with an id of its own.
  EXPECT_EQ(document.GetBookmarks().Item("HeaderNote").GetRange().Text(), "Appendix header");
  const std::vector<std::string> names{"Summary", "Heading", "Items",      "BoxNote",
                                       "Title",   "Extra",   "HeaderNote", "Classification"};
  EXPECT_EQ(testing::BookmarkNames(document), names);
  std::set<std::string> bookmarks;
  for (const auto& part : document.StoryParts())
    for (const auto& found : document.Xml(part).select_nodes("//w:bookmarkStart"))
      EXPECT_TRUE(bookmarks.insert(found.node().attribute("w:id").value()).second) << part;
  std::set<std::string> drawings;
  for (const auto& found : document.Body().select_nodes("//wp:docPr"))
    EXPECT_TRUE(drawings.insert(found.node().attribute("id").value()).second);
  EXPECT_EQ(drawings.size(), 2u);
}

TEST_F(InsertFileTest, DamagedFileThrowsAndTheDocumentStays)
{
  auto& document = Add("letter", "letter.dotx");
  const auto before = document.ToPackage().Write();
  auto package = Package::Read(office::testing::ZippedFixture("appendix"));
  package.SetPart("/word/numbering.xml", "<w:numbering",
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
  package.Save(m_folder / "damaged.docx");
  auto range = document.GetRange();
  range.Collapse(0);
  try {
    range.InsertFile(m_folder / "damaged.docx");
    ADD_FAILURE() << "a damaged file was inserted";
  } catch (const PackageError& error) {
    EXPECT_NE(std::string(error.what()).find("/word/numbering.xml"), std::string::npos) << error.what();
  }
  EXPECT_EQ(document.ToPackage().Write(), before);
}

TEST_F(InsertFileTest, FootnotesAreRefused)
{
  auto& document = Add("letter", "letter.dotx");
  const auto before = document.ToPackage().Write();
  auto package = Package::Read(office::testing::ZippedFixture("appendix"));
  auto xml = package.Part("/word/document.xml");
  xml.replace(xml.find("<w:t>Part two</w:t>"), 0, "<w:footnoteReference w:id=\"1\"/>");
  package.SetPart("/word/document.xml", xml, package.Types().TypeOf("/word/document.xml"));
  package.Save(m_folder / "notes.docx");
  auto range = document.GetRange();
  range.Collapse(0);
  EXPECT_THROW(range.InsertFile(m_folder / "notes.docx"), PackageError);
  EXPECT_EQ(document.ToPackage().Write(), before);
}

}  // namespace
}  // namespace office::docx
