// The documents the model writes, read by an independent reader: LibreOffice converts them to PDF, and
// poppler's tools read the pages back.
#include "office/document/Application.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "office/document/Shapes.h"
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

    // A picture put where the "Photo" placeholder stood, sent to the back, the placeholder deleted;
    // the same again with a fully transparent rectangle over the picture's box.
    for (const bool rectangle : {false, true}) {
      auto& placed = application.GetDocuments().Add(
          office::testing::WriteFixture("placeholders", *s_folder / "placeholders.dotx"));
      auto shapes = placed.GetShapes();
      auto placeholder = shapes.Item("Photo");
      const auto anchor = placeholder.Anchor();
      shapes.AddPicture(office::testing::FixtureFile("one-slide/ppt/media/image1.png"), false, true, placeholder.Left(),
                        placeholder.Top(), placeholder.Width(), placeholder.Height(), anchor);
      shapes.Item(shapes.Count()).ZOrder(1);
      placeholder.Delete();
      if (rectangle) {
        auto added = shapes.AddShape(1, kPhotoLeft, kPhotoTop, kPhotoWidth, kPhotoHeight, anchor);
        added.Fill().SetTransparency(1);
        added.Line().SetTransparency(1);
      }
      placed.SaveAs(*s_folder / (rectangle ? "covered.docx" : "placed.docx"));
    }

    const auto converted = ConvertWithOffice(
        {*s_folder / "parts.docx", *s_folder / "footers.docx", *s_folder / "placed.docx", *s_folder / "covered.docx"},
        "pdf", s_folder->Path());
    s_parts = converted.at(0);
    s_footers = converted.at(1);
    s_placed = converted.at(2);
    s_covered = converted.at(3);
  }
  static void TearDownTestSuite()
  {
    delete s_folder;
    s_folder = nullptr;
  }

  static TempFolder* s_folder;
  static std::filesystem::path s_parts;
  static std::filesystem::path s_footers;
  static std::filesystem::path s_placed;
  static std::filesystem::path s_covered;

  // The placeholder's box in the fixture, in points: from the left margin and below its paragraph.
  static constexpr double kPhotoLeft = 36;
  static constexpr double kPhotoTop = 18;
  static constexpr double kPhotoWidth = 144;
  static constexpr double kPhotoHeight = 108;
};

TempFolder* DocumentInteropTest::s_folder = nullptr;
std::filesystem::path DocumentInteropTest::s_parts;
std::filesystem::path DocumentInteropTest::s_footers;
std::filesystem::path DocumentInteropTest::s_placed;
std::filesystem::path DocumentInteropTest::s_covered;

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

TEST_F(DocumentInteropTest, APlacedPictureShowsInItsPlaceholdersBoxAndATransparentRectangleHidesNothing)
{
  ASSERT_TRUE(std::filesystem::exists(s_placed)) << "LibreOffice converted the document";
  ASSERT_TRUE(std::filesystem::exists(s_covered)) << "LibreOffice converted the document";
  // 72 dots per inch: a pixel is a point.
  const auto placed = RenderPdfPage(s_placed, 1, 72, false);
  const auto covered = RenderPdfPage(s_covered, 1, 72, false);
  ASSERT_GT(placed.width, 0);
  ASSERT_EQ(placed.width, covered.width);
  ASSERT_EQ(placed.height, covered.height);
  // The left margin is 72 points; the anchor paragraph is the second line below the top margin of 72.
  const int left = 72 + static_cast<int>(kPhotoLeft);
  const int top = 72 + static_cast<int>(kPhotoTop);
  const auto centre = placed.At(left + static_cast<int>(kPhotoWidth / 2), top + static_cast<int>(kPhotoHeight / 2));
  ASSERT_EQ(centre.size(), 3u);
  // The fixture's picture is green.
  EXPECT_GT(centre[1], 150) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
  EXPECT_LT(centre[0], 100);
  EXPECT_LT(centre[2], 100);
  // Nothing of the placeholder's text is left on the page.
  EXPECT_EQ(TextOf(WordsOf(s_placed, 1)).find("PH1:job"), std::string::npos);
  // The transparent rectangle over the picture changes none of the page's pixels.
  EXPECT_EQ(placed.pixels, covered.pixels);
}

}  // namespace
}  // namespace office::docx
