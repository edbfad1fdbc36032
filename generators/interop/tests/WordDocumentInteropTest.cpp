// A word-processor document our writer builds from its templates, read by an independent reader:
// LibreOffice converts it to PDF and poppler's tools read the pages back.

#include "generators/base/ErrorClass.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/runs/WordDocumentBuilding.h"
#include "generators/word/PopulateWordDoc.h"
#include "generators/word/tests/BodyDocuments.h"
#include "office/document/Application.h"
#include "office/document/Bookmarks.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace generators::testing {
namespace {

namespace fs = std::filesystem;

// The three templates share the bookmark name Title, so the name alone cannot tell which value
// goes where. The slide id of each item carries the part's position, and the converted pages show
// whether each part received its own value.
TEST(WordDocumentInteropTest, APartOnAPageOfItsOwnAndTwoSelectedPartsShowFilledInPartOrder)
{
  TempFolder folder("quenda-word-building-interop");
  const fs::path templates = folder.Path() / "templates";
  fs::create_directories(templates);
  // The SinglePage bookmark sets the cover apart from the other two templates, and it is what puts
  // the following parts on a new page. The last argument numbers the bookmarks within one file,
  // here 1 and 2, and starts again at 1 in the next.
  WriteBodyFile(templates / "cover.docx", BookmarkParagraph("SinglePage", "", 1) + Paragraph("Cover heading") +
                                              BookmarkParagraph("Title", "placeholder", 2));
  WriteBodyFile(templates / "a.docx", Paragraph("Narrative heading") + BookmarkParagraph("Title", "placeholder", 1));
  WriteBodyFile(templates / "b.docx", Paragraph("Evidence heading") + BookmarkParagraph("Title", "placeholder", 1));

  ErrorClass log = LogIn(folder.Path());
  FormItemInfoCls items;
  // The delimiter is the pilcrow sign in UTF-8, set before the first item is saved.
  items.SetDelimiter("\xC2\xB6");
  items.SetTemplatePath(templates.string());
  items.SetProgramName("Quillwork");
  const std::vector<std::string> titles = {"Alpha filled", "Beta filled", "Gamma filled"};
  // The position in titles becomes the slide id: 0 is the cover, 1 is a.docx and 2 is b.docx. The
  // setters describe one item and SaveFormItem stores it, so all its fields are set again on each
  // pass.
  for (std::size_t part = 0; part < titles.size(); ++part) {
    items.SetFormItemSlideID(std::to_string(part));
    items.SetFormItemName("Title");
    items.SetFormItemValue(titles[part]);
    items.SetFormItemType("fiText");
    items.SetFormItemLinkReferenceCount("0");
    items.SaveFormItem();
  }
  HeadlessProgressForm progress(log, "Quillwork", [](int) {});
  office::docx::Application application;
  // The selected parts stand at indexes 1 and 2 to agree with the slide ids of their items. The
  // cover is passed separately by name, so moving a part in this list would pair it with another
  // title.
  std::vector<std::string> selected = {"", "a.docx", "b.docx"};
  const fs::path output = folder.Path() / "report.docx";
  const BuiltWordDocument built = BuildWordDocument(
      {items, log, progress, application, output.string(), "cover.docx", templates.string(), selected});
  ASSERT_FALSE(built.failure);
  ASSERT_TRUE(built.saved);
  // A problem can be logged while the document is still saved, so the log must be empty as well.
  EXPECT_TRUE(LogTexts(folder.Path()).empty());

  const std::vector<fs::path> converted = ConvertWithOffice({output}, "pdf", folder.Path());
  ASSERT_TRUE(fs::exists(converted.at(0))) << "LibreOffice converted the document";
  // The cover stands on its page; the two selected parts share the next.
  ASSERT_EQ(PdfPageCount(converted[0]), 2);
  const std::string first = TextOf(WordsOf(converted[0], 1));
  const std::string second = TextOf(WordsOf(converted[0], 2));
  EXPECT_NE(first.find("Cover heading Alpha filled"), std::string::npos) << first;
  // One search for the whole sequence proves the order of the parts and which value each received,
  // which separate searches for the words would not.
  EXPECT_NE(second.find("Narrative heading Beta filled Evidence heading Gamma filled"), std::string::npos) << second;
  EXPECT_EQ((first + second).find("placeholder"), std::string::npos);
}

// A word that appears in the header band of the page: its box's pixels include strong red.
bool ShowsRedWithin(const PdfPagePixels& page, const PdfWord& word)
{
  // The word's box is in points and is used directly as pixel positions, so the page must be the
  // one the word was read from, rendered at 72 dots per inch.
  for (int y = static_cast<int>(word.yMin); y <= static_cast<int>(word.yMax); ++y)
    for (int x = static_cast<int>(word.xMin); x <= static_cast<int>(word.xMax); ++x) {
      const std::vector<std::uint8_t> pixel = page.At(x, y);
      // One strongly red pixel is enough, because letters cover just part of their box and their
      // smoothed edges blend with the background.
      if (pixel.size() == 3 && pixel[0] > 180 && pixel[1] < 80 && pixel[2] < 80)
        return true;
    }
  return false;
}

// One document brings together a value that exists, a value that is absent and a table. No item is
// named Incident, so that bookmark must show the missing mark, while Banner and the Loss rows are
// filled.
TEST(WordDocumentInteropTest, AWholeDocumentFillingShowsItsClassificationMissingMarksAndTableRows)
{
  TempFolder folder("quenda-whole-document-interop");
  ErrorClass log = LogIn(folder.Path());
  FormItemInfoCls items;
  items.SetDelimiter("\xC2\xB6");
  items.SetProgramName("Quillwork");
  items.SetFormItemSlideID("1");
  items.SetFormItemName("Banner");
  items.SetFormItemValue("SECRET");
  items.SetFormItemType("fiText");
  items.SetFormItemLinkReferenceCount("0");
  items.SaveFormItem();
  // Row and column travel with each value as text, counted from 1, so the four entries make two
  // records of two cells.
  for (const auto& [row, column, value] : {std::tuple{"1", "1", "Sedan"}, std::tuple{"1", "2", "Front"},
                                           std::tuple{"2", "1", "Pickup"}, std::tuple{"2", "2", "Rear"}})
  {
    items.SetTableSlideID("1");
    items.SetTableName("Loss");
    items.SetTableRow(row);
    items.SetTableCol(column);
    items.SetTableValue(value);
    items.SaveTableItem();
  }
  std::unique_ptr<office::docx::Document> document = BodyDocument(
      Paragraph("Narrative") + BookmarkParagraph("Incident", "placeholder", 1) + ColumnTable(2, 2, "Loss", 0, 2));
  office::docx::Section section = document->GetSections().Item(1);
  // The header's text is the name of the item whose value replaces it, here Banner giving SECRET.
  // The text goes in before the bookmark is added, so that the bookmark spans the word.
  section.Headers(1).GetRange().SetText("Banner");
  office::docx::Bookmarks(*document).Add("IncidentSecurityClassHeader", section.Headers(1).GetRange());

  HeadlessProgressForm progress(log, "Quillwork", [](int) {});
  // The document is filled in memory, so it has to be saved afterwards for the converter to see
  // the result.
  PopulateWordDoc(log, items, *document, progress);
  const fs::path output = folder.Path() / "filled.docx";
  document->SaveAs(output);

  const std::vector<fs::path> converted = ConvertWithOffice({output}, "pdf", folder.Path());
  ASSERT_TRUE(fs::exists(converted.at(0))) << "LibreOffice converted the document";
  const std::vector<PdfWord> words = WordsOf(converted[0], 1);
  const std::string text = TextOf(words);
  EXPECT_NE(text.find("SECRET"), std::string::npos) << text;
  EXPECT_NE(text.find("(Incident Missing)"), std::string::npos) << text;
  // The table's rows: each record's two cells side by side, the second record's row below the first's.
  const PdfWord* sedan = Find(words, "Sedan");
  const PdfWord* front = Find(words, "Front");
  const PdfWord* pickup = Find(words, "Pickup");
  ASSERT_TRUE(sedan && front && pickup && Find(words, "Rear")) << text;
  // Tops within one point count as the same row, and the next row must start more than 5 points
  // lower, so small differences in layout are not taken for a new row.
  EXPECT_NEAR(sedan->yMin, front->yMin, 1.0);
  EXPECT_LT(sedan->xMax, front->xMin);
  EXPECT_GT(pickup->yMin, sedan->yMin + 5);
  EXPECT_EQ(text.find("Banner"), std::string::npos) << text;
  const PdfWord* secret = Find(words, "SECRET");
  ASSERT_NE(secret, nullptr);
  const PdfWord* narrative = Find(words, "Narrative");
  ASSERT_NE(narrative, nullptr);
  EXPECT_LT(secret->yMax, narrative->yMin) << "the header stands above the body";
  // The word's position was checked above, so the red found in its box belongs to the
  // classification in the header.
  EXPECT_TRUE(ShowsRedWithin(RenderPdfPage(converted[0], 1, 72, false), *secret));
}

}  // namespace
}  // namespace generators::testing
