// The word-processor generator's pictures in a document our writer saves, read by an independent
// reader: LibreOffice converts the document to PDF and poppler's tools read the pages back. The fake
// image processor writes one-colour pictures, so each prepared picture shows as a block of its colour.

#include "generators/base/ProgressForm.h"
#include "generators/word/AddWordDiagram.h"
#include "generators/word/LoadPhotosToWordDoc.h"
#include "generators/word/tests/PhotoRecords.h"
#include "generators/word/tests/WordDocuments.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PdfWords.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

// Where a colour covers a page rendered at 72 dots per inch (a pixel a point).
struct Block {
  int left = 0, top = 0, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Block BlockOf(const PdfPagePixels& page, std::array<int, 3> colour)
{
  Block block{page.width, page.height, -1, -1};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const std::vector<std::uint8_t> pixel = page.At(x, y);
      bool near = pixel.size() == 3;
      for (std::size_t channel = 0; near && channel < 3; ++channel)
        near = std::abs(pixel[channel] - colour[channel]) < 40;
      if (!near)
        continue;
      block.left = std::min(block.left, x);
      block.top = std::min(block.top, y);
      block.right = std::max(block.right, x);
      block.bottom = std::max(block.bottom, y);
    }
  return block;
}

class WordPicturesInteropTest : public WordTest {
protected:
  // The document with its framed diagram (with or without its two links) and one photo page.
  fs::path Build(bool links, const std::string& name)
  {
    Document& document = Open("placeholders");
    // The photo page brings its own "Photo" placeholder.
    document.GetShapes().Item("Photo").Delete();
    Shape placeholder = document.GetShapes().Item("Diagram1");
    placeholder.GetTextFrame().TextRange().SetText(JobText(false));
    items_.InitializeContainers();
    items_.SetDiagramWidth("1000");
    items_.SetDiagramHeight("400");
    items_.SetDiagramPath(diagram_.string());
    items_.SetDiagramClass("SECRET");
    items_.SetDiagramLinkCount(links ? "2" : "0");
    if (links) {
      items_.SetDiagramLink(1, "a,100,50,300,150");
      items_.SetDiagramLink(2, "b,600,200,900,350");
    }
    items_.SaveDiagramItem();
    FakeImageProcessor framed(0, {20, 8, {0, 0, 255}});
    EXPECT_TRUE(AddWordDiagram(log_, items_, document, placeholder, 1, framed.Processor()));

    items_.SetRegexStringToDisplayItems("*");
    SavePhoto(items_, {"640",
                       "480",
                       photo_.string(),
                       "SECRET",
                       "G1",
                       {{"PhotoSecurityClass", "SECRET"}, {"PhotoNarrative", "Found at the door"}}});
    FakeImageProcessor prepared(0, {8, 6, {0, 200, 0}});
    HeadlessProgressForm progress(log_, "Quillwork", [](int) {});
    LoadPhotosToWordDoc(log_, items_, document, progress, prepared.Processor());
    document.SaveAs(folder_.Path() / name);
    return folder_.Path() / name;
  }

  fs::path diagram_ = folder_.Path() / "d1.png";
  fs::path photo_ = folder_.Path() / "a.png";
};

TEST_F(WordPicturesInteropTest, ThePreparedPicturesShowInTheirBoxesUnderInvisibleRectangles)
{
  office::testing::WriteFixture("photo-page", Templates() / "photo.docx");
  WritePng(diagram_, 10, 4, {255, 0, 0});
  WritePng(photo_, 4, 3, {255, 0, 0});
  const fs::path linked = Build(true, "linked.docx");
  const fs::path plain = Build(false, "plain.docx");
  EXPECT_TRUE(Log().empty());
  const std::vector<fs::path> converted = ConvertWithOffice({linked, plain}, "pdf", folder_.Path());
  ASSERT_TRUE(fs::exists(converted.at(0))) << "LibreOffice converted the document";
  ASSERT_TRUE(fs::exists(converted.at(1))) << "LibreOffice converted the document";
  ASSERT_EQ(PdfPageCount(converted[0]), 2);

  // The diagram's box: 180 × 90 points at 216 from the column, fitted to the framed copy's 1020 × 416.
  const PdfPagePixels first = RenderPdfPage(converted[0], 1, 72, false);
  const Block diagram = BlockOf(first, {0, 0, 255});
  EXPECT_NEAR(diagram.left, 72 + 216, 2);
  EXPECT_NEAR(diagram.Width(), 180, 2);
  EXPECT_NEAR(diagram.Height(), 73, 2);
  // The rectangles over the link areas hide nothing.
  EXPECT_EQ(first.pixels, RenderPdfPage(converted[1], 1, 72, false).pixels);

  // The photograph's page: the framed copy of 800 × 600 fills the 400 × 300 box at the margin.
  const Block photo = BlockOf(RenderPdfPage(converted[0], 2, 72, false), {0, 200, 0});
  EXPECT_NEAR(photo.left, 72, 2);
  EXPECT_NEAR(photo.Width(), 400, 2);
  EXPECT_NEAR(photo.Height(), 300, 2);
  const std::string text = TextOf(WordsOf(converted[0], 2));
  EXPECT_NE(text.find("Photo 1"), std::string::npos) << text;
  // The narrative takes the SECRET photograph's class marking.
  EXPECT_NE(text.find("(S) Found at the door"), std::string::npos) << text;
}

}  // namespace
}  // namespace generators::testing
