// A word-processor document our writer builds from its templates, read by an independent reader:
// LibreOffice converts it to PDF and poppler's tools read the pages back.

#include "generators/base/ErrorClass.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/runs/WordDocumentBuilding.h"
#include "generators/word/tests/BodyDocuments.h"
#include "office/document/Application.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

namespace fs = std::filesystem;

TEST(WordDocumentInteropTest, APartOnAPageOfItsOwnAndTwoSelectedPartsShowFilledInPartOrder)
{
  TempFolder folder("quenda-word-building-interop");
  const fs::path templates = folder.Path() / "templates";
  fs::create_directories(templates);
  WriteBodyFile(templates / "cover.docx", BookmarkParagraph("SinglePage", "", 1) + Paragraph("Cover heading") +
                                              BookmarkParagraph("Title", "placeholder", 2));
  WriteBodyFile(templates / "a.docx", Paragraph("Narrative heading") + BookmarkParagraph("Title", "placeholder", 1));
  WriteBodyFile(templates / "b.docx", Paragraph("Evidence heading") + BookmarkParagraph("Title", "placeholder", 1));

  ErrorClass log = LogIn(folder.Path());
  FormItemInfoCls items;
  items.SetDelimiter("\xC2\xB6");
  items.SetTemplatePath(templates.string());
  items.SetProgramName("Quillwork");
  const std::vector<std::string> titles = {"Alpha filled", "Beta filled", "Gamma filled"};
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
  std::vector<std::string> selected = {"", "a.docx", "b.docx"};
  const fs::path output = folder.Path() / "report.docx";
  const BuiltWordDocument built = BuildWordDocument(
      {items, log, progress, application, output.string(), "cover.docx", templates.string(), selected});
  ASSERT_FALSE(built.failure);
  ASSERT_TRUE(built.saved);
  EXPECT_TRUE(LogTexts(folder.Path()).empty());

  const std::vector<fs::path> converted = ConvertWithOffice({output}, "pdf", folder.Path());
  ASSERT_TRUE(fs::exists(converted.at(0))) << "LibreOffice converted the document";
  // The cover stands on its page; the two selected parts share the next.
  ASSERT_EQ(PdfPageCount(converted[0]), 2);
  const std::string first = TextOf(WordsOf(converted[0], 1));
  const std::string second = TextOf(WordsOf(converted[0], 2));
  EXPECT_NE(first.find("Cover heading Alpha filled"), std::string::npos) << first;
  EXPECT_NE(second.find("Narrative heading Beta filled Evidence heading Gamma filled"), std::string::npos) << second;
  EXPECT_EQ((first + second).find("placeholder"), std::string::npos);
}

}  // namespace
}  // namespace generators::testing
