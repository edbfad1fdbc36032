// The word-processor generator's bookmark walk over a template and items from the input, a line each:
// "A" (the class-marking marker), "G" (the single-page marker), "B name" (a bookmarked paragraph),
// "S name" (a text-box placeholder, on the template and on the drawing page), "T name" (a 3 × 2
// table whose second column the bookmark marks); "I part|name|value|type|count|link|...", "C part|
// table|row|column|value", "M id|width|height" (a custom image), "D id" (a diagram) and "P id|width|
// height" (a photograph) as the data file gives them; "H name|text" and "F name|text" (a bookmark
// around the primary header's or footer's text) and "N entry" (a table name joined to a column
// bookmark). Part 1 is walked; then a fresh template is filled whole, and each table's bookmark fills
// its table by row and combined. Every input ends without a crash, each failure of the fillings a log
// record, and the documents still save.

#include "fuzz/FuzzScratchFile.h"
#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/ProgressForm.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/word/PopulateWD.h"
#include "generators/word/PopulateWordDoc.h"
#include "generators/word/tests/BodyDocuments.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A picture of one pixel, every diagram's, photograph's and custom image's file.
constexpr std::array<std::uint8_t, 69> kPixel = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
    0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x38, 0xC1, 0x00, 0x00, 0x01, 0x94, 0x00, 0xC9, 0x41,
    0x18, 0x9D, 0xEB, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

const std::string kDelimiter = "\xC2\xB6";

std::string FieldOr(const std::vector<std::string>& fields, std::size_t index)
{
  return index < fields.size() ? fields[index] : std::string();
}

// A row number past kRowsWalked folded back below it. The table's own rows cost what the row costs, but
// every later edit of the body still reads the whole story again, table included: after a table of thirty
// thousand rows a few bookmarks take half a minute under the sanitizers, a run the fuzzer waits out
// instead of trying inputs. Tables of a few thousand rows take the same paths. The largest number, which
// fails as too large before any row is added, and texts that are no number stand as they are.
constexpr std::int16_t kRowsWalked = 2000;

std::string FoldedRow(const std::string& field)
{
  try {
    const std::int16_t row = generators::ToInt16(field);
    if (row > kRowsWalked && row < std::numeric_limits<std::int16_t>::max())
      return std::to_string(row % kRowsWalked);
  } catch (const std::exception&) {
  }
  return field;
}

// The template's body, the drawing page's and the collector's records from the input's lines.
struct Fixture {
  std::string body, drawingPage;
  // The bookmarks around the header's or footer's text: footer, name, text.
  struct Margin {
    bool footer;
    std::string name, text;
  };
  std::vector<Margin> margins;
  std::vector<std::string> tables;
};

Fixture Read(const std::string& input, generators::FormItemInfoCls& items, const std::string& picture)
{
  Fixture fixture;
  fixture.drawingPage = generators::testing::BookmarkParagraph("SinglePage", "", 1);
  std::istringstream lines(input);
  int id = 10;
  for (std::string line; std::getline(lines, line); ++id) {
    const char kind = line.empty() ? ' ' : line[0];
    const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
    const std::vector<std::string> fields = generators::SplitRecord(rest, "|");
    using namespace generators::testing;
    switch (kind) {
    case 'A':
      fixture.body += BookmarkParagraph("AddU", "", id);
      break;
    case 'G':
      fixture.body += BookmarkParagraph("SinglePage", "", id);
      break;
    case 'B':
      fixture.body += BookmarkParagraph(rest, "old", id);
      break;
    case 'S':
      fixture.body += TextBoxParagraph(rest, id, "D", 10, 10, 100, 50);
      fixture.drawingPage += TextBoxParagraph(rest, id, "D", 0, 0, 200, 100);
      break;
    case 'T':
      fixture.body += ColumnTable(3, 2, rest, 1, id);
      fixture.tables.push_back(rest);
      break;
    case 'H':
    case 'F':
      fixture.margins.push_back({kind == 'F', FieldOr(fields, 0), FieldOr(fields, 1)});
      break;
    case 'N':
      items.AddTable(rest);
      break;
    case 'I': {
      items.SetFormItemSlideID(FieldOr(fields, 0));
      items.SetFormItemName(FieldOr(fields, 1));
      items.SetFormItemValue(FieldOr(fields, 2));
      items.SetFormItemType(FieldOr(fields, 3));
      std::int16_t links = 0;
      for (std::size_t link = 5; link < fields.size() && links < 16; ++link)
        items.SetFormItemLinkReference(++links, fields[link]);
      items.SetFormItemLinkReferenceCount(FieldOr(fields, 4));
      try {
        items.SaveFormItem();
      } catch (const std::exception&) {
        // A count the entries do not bear: the record takes the entries' number.
        items.SetFormItemLinkReferenceCount(std::to_string(links));
        items.SaveFormItem();
      }
      break;
    }
    case 'C':
      items.SetTableSlideID(FieldOr(fields, 0));
      items.SetTableName(FieldOr(fields, 1));
      items.SetTableRow(FoldedRow(FieldOr(fields, 2)));
      items.SetTableCol(FieldOr(fields, 3));
      items.SetTableValue(FieldOr(fields, 4));
      items.SaveTableItem();
      break;
    case 'M':
      items.SetCustomImageID(FieldOr(fields, 0));
      items.SetCustomImageWidth(FieldOr(fields, 1));
      items.SetCustomImageHeight(FieldOr(fields, 2));
      items.SetCustomImagePath(picture);
      items.SaveCustomImageItem();
      break;
    case 'D':
      items.SetDiagramID(rest);
      items.SetDiagramWidth("10");
      items.SetDiagramHeight("5");
      items.SetDiagramPath(picture);
      items.SetDiagramLinkCount("0");
      items.SaveDiagramItem();
      break;
    case 'P':
      items.SetPhotoItemID(FieldOr(fields, 0));
      items.SetPhotoItemWidth(FieldOr(fields, 1));
      items.SetPhotoItemHeight(FieldOr(fields, 2));
      items.SetPhotoItemPath(picture);
      items.SetPhotoItemCount(0);
      items.SavePhotoItem();
      break;
    default:
      break;
    }
  }
  return fixture;
}

// The template's header and footer bookmarks; one the model refuses (a name no bookmark may have) is
// left out.
void AddMargins(office::docx::Document& document, const std::vector<Fixture::Margin>& margins)
{
  for (const Fixture::Margin& margin : margins) {
    try {
      office::docx::Section section = document.GetSections().Item(1);
      const auto range = [&] { return margin.footer ? section.Footers(1).GetRange() : section.Headers(1).GetRange(); };
      range().SetText(margin.text);
      office::docx::Bookmarks(document).Add(margin.name, range());
    } catch (const std::exception&) {
    }
  }
}

void FillWhole(generators::ErrorClass& errors, generators::FormItemInfoCls& items, const Fixture& fixture,
               const FuzzScratchFile& saved)
{
  std::unique_ptr<office::docx::Document> document = generators::testing::BodyDocument(fixture.body);
  AddMargins(*document, fixture.margins);
  generators::HeadlessProgressForm progress(errors, "Quillwork", [](int) {});
  generators::PopulateWordDoc(errors, items, *document, progress);
  // The tables the whole filling left, each filled again; these failures reach the caller.
  for (const std::string& name : fixture.tables)
    for (const bool combine : {false, true}) {
      try {
        office::docx::Bookmarks bookmarks(*document);
        if (bookmarks.Exists(name))
          generators::FillWordTable(items, bookmarks.Item(name).GetRange(), name, combine);
      } catch (const std::exception&) {
      }
    }
  try {
    document->SaveAs(saved.Path());
  } catch (const std::exception&) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile picture("picture.png");
  static FuzzScratchFile log("run.log");
  static FuzzScratchFile drawing("drawing.docx");
  static FuzzScratchFile saved("saved.docx");
  picture.Write(kPixel.data(), kPixel.size());

  generators::ErrorClass errors;
  errors.LogFilePath(log.Path().parent_path().string() + "/");
  errors.LogFileName(log.Path().filename().string());
  generators::FormItemInfoCls items;
  items.SetDelimiter(kDelimiter);
  items.SetTemplatePath(picture.Path().parent_path().string());
  items.SetProgramName("Quillwork");
  items.SetItemClassMarking("(U)");
  const Fixture fixture = Read(std::string(reinterpret_cast<const char*>(data), size), items, picture.Path().string());
  generators::testing::WriteBodyFile(drawing.Path(), fixture.drawingPage);

  std::unique_ptr<office::docx::Document> document;
  try {
    document = generators::testing::BodyDocument(fixture.body);
  } catch (const std::exception&) {
    // Names that make no well-formed template: nothing to walk.
    log.Remove();
    return 0;
  }
  // Frames are never prepared: every picture is placed plain.
  generators::PopulateWD(errors, items, *document, 1, [](std::string&) { return 7; });
  try {
    document->SaveAs(saved.Path());
  } catch (const std::exception&) {
    std::abort();
  }
  FillWhole(errors, items, fixture, saved);
  log.Remove();
  return 0;
}
