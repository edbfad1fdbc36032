// The documents the model writes, read by an independent reader: LibreOffice converts them to PDF, and
// poppler's tools read the pages back.
#include "office/document/Application.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace office::docx {
namespace {

class DocumentInteropTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // One conversion for the suite: starting the office suite dominates.
    s_folder = new TempFolder;
    Application application;
    auto& parts = application.GetDocuments().Add(office::testing::WriteFixture("letter", *s_folder / "letter.dotx"));
    auto end = parts.GetRange();
    end.Collapse(0);
    end.InsertBreak(7);
    end.InsertFile(office::testing::WriteFixture("appendix", *s_folder / "appendix.docx"));
    parts.SaveAs(*s_folder / "parts.docx");

    auto& sections =
        application.GetDocuments().Add(office::testing::WriteFixture("sections", *s_folder / "sections.docx"));
    auto first = sections.GetSections().Item(1);
    auto footer = first.Footers(1).GetRange();
    const auto header = first.Headers(1).GetRange();
    footer.SetText(header.Text());
    footer.SetFont(header.GetFont());
    footer.GetParagraphFormat().SetAlignment(1);
    for (int index = 2; index <= sections.GetSections().Count(); ++index) {
      sections.GetSections().Item(index).Headers(1).SetLinkToPrevious(true);
      sections.GetSections().Item(index).Footers(1).SetLinkToPrevious(true);
    }
    sections.SaveAs(*s_folder / "footers.docx");

    const auto converted =
        ConvertWithOffice({*s_folder / "parts.docx", *s_folder / "footers.docx"}, "pdf", s_folder->Path());
    s_parts = converted.at(0);
    s_footers = converted.at(1);
  }
  static void TearDownTestSuite()
  {
    delete s_folder;
    s_folder = nullptr;
  }

  static TempFolder* s_folder;
  static std::filesystem::path s_parts;
  static std::filesystem::path s_footers;
};

TempFolder* DocumentInteropTest::s_folder = nullptr;
std::filesystem::path DocumentInteropTest::s_parts;
std::filesystem::path DocumentInteropTest::s_footers;

TEST_F(DocumentInteropTest, TemplatePartsFollowOneAnotherAfterThePageBreak)
{
  ASSERT_TRUE(std::filesystem::exists(s_parts)) << "LibreOffice converted the document";
  // The first part; after the break the second part's first section; its second section.
  ASSERT_EQ(PdfPageCount(s_parts), 3);
  const auto first = TextOf(WordsOf(s_parts, 1));
  EXPECT_NE(first.find("Case title"), std::string::npos) << first;
  EXPECT_NE(first.find("Box note"), std::string::npos) << first;
  // A section's properties close it: the first section now ends with the inserted file's inner
  // section break and shows that section's header, as the word processor would.
  EXPECT_NE(first.find("Appendix header"), std::string::npos) << first;
  const auto second = TextOf(WordsOf(s_parts, 2));
  EXPECT_NE(second.find("Appendix title Appendix text"), std::string::npos) << second;
  EXPECT_NE(second.find("Listed item"), std::string::npos) << second;
  EXPECT_NE(second.find("Appendix header"), std::string::npos) << second;
  const auto third = TextOf(WordsOf(s_parts, 3));
  EXPECT_NE(third.find("Part two"), std::string::npos) << third;
  EXPECT_NE(third.find("UNCLASSIFIED"), std::string::npos) << third;
}

TEST_F(DocumentInteropTest, EveryPageShowsTheFirstHeaderAsACentredFooter)
{
  ASSERT_TRUE(std::filesystem::exists(s_footers)) << "LibreOffice converted the document";
  ASSERT_EQ(PdfPageCount(s_footers), 3);
  // A4 is 595 points wide; the footer sits in the page's lower part.
  for (int page = 1; page <= 3; ++page) {
    const auto words = WordsOf(s_footers, page);
    const PdfWord* lowest = nullptr;
    for (const auto& word : words)
      if (word.text == "Casebook" && (!lowest || word.yMin > lowest->yMin))
        lowest = &word;
    ASSERT_NE(lowest, nullptr) << "page " << page;
    EXPECT_GT(lowest->yMin, 700) << "page " << page;
    const auto* last = Find(words, "header");
    ASSERT_NE(last, nullptr);
    double right = 0;
    for (const auto& word : words)
      if (word.text == "header" && word.yMin == lowest->yMin)
        right = word.xMax;
    EXPECT_NEAR((lowest->xMin + right) / 2, 595.0 / 2, 20) << "page " << page;
  }
}

}  // namespace
}  // namespace office::docx
