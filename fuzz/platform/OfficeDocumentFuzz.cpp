// Word-processing packages users pass on: any bytes opened as a document and walked as its callers
// walk it (bookmarks, their ranges and tables, sections with their headers and footers, tables of
// contents, floating shapes), edited (shapes renamed, sent to the back, made invisible, replaced by a
// rectangle carrying a bookmark, deleted), saved to memory and opened again; then inserted into a small document. A
// save must open again; an insertion that throws must leave the small document as it was.

#include "fuzz/FuzzScratchFile.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "office/document/Shapes.h"
#include "office/document/Tables.h"
#include "office/document/TablesOfContents.h"
#include "office/package/Package.h"
#include "office/package/PackageError.h"
#include "office/package/ZipEntries.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

// Walks stay short on inputs with many bookmarks, tables or sections.
constexpr int kMostItems = 16;

// The smallest document: one paragraph in one section.
std::vector<std::uint8_t> SmallDocument()
{
  const std::string types =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Override PartName="/word/document.xml" )"
      R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
  const std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
      R"(Target="word/document.xml"/></Relationships>)";
  const std::string document =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p>)"
      R"(<w:bookmarkStart w:id="0" w:name="Mark"/><w:r><w:t>Small</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p>)"
      R"(<w:sectPr/></w:body></w:document>)";
  return office::WriteZipEntries(
      {{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"word/document.xml", document}});
}

void WalkRange(office::docx::Range range)
{
  range.Text();
  range.GetFont().Color();
  range.GetParagraphFormat().Alignment();
  auto tables = range.GetTables();
  for (int index = 1; index <= std::min(tables.Count(), kMostItems); ++index) {
    auto table = tables.Item(index);
    table.GetColumns().Count();
    if (table.GetRows().Count() > 0 && table.Node().child("w:tr").child("w:tc"))
      table.GetCell(1, 1).GetRange().Text();
  }
}

// Every shape read, renamed, sent to the back and deleted, the first replaced by an invisible rectangle
// with a bookmark in its text, as the placement of pictures does.
void EditShapes(office::docx::Document& document)
{
  auto shapes = document.GetShapes();
  const int count = std::min(shapes.Count(), kMostItems);
  for (int index = count; index >= 1; --index) {
    auto shape = shapes.Item(index);
    shape.Left();
    shape.Top();
    shape.Width();
    shape.Height();
    shapes.Item(shape.Name());
    if (shape.GetTextFrame().HasText())
      shape.GetTextFrame().TextRange().Text();
    shape.SetName("Shape" + std::to_string(shape.ID()));
    shape.ZOrder(1);
    const auto anchor = shape.Anchor();
    shape.Fill().SetTransparency(1);
    shape.Delete();
    if (index == 1) {
      auto rectangle = shapes.AddShape(1, 10, 10, 20, 20, anchor);
      rectangle.Line().SetTransparency(1);
      document.GetBookmarks().Add("Rectangle", rectangle.GetTextFrame().TextRange());
    }
  }
}

void WalkDocument(office::Package package)
{
  const auto document = office::docx::Document::Read(std::move(package), "Fuzzed");
  WalkRange(document->GetRange());
  auto bookmarks = document->GetBookmarks();
  for (int index = 1; index <= std::min(bookmarks.Count(), kMostItems); ++index) {
    auto bookmark = bookmarks.Item(index);
    bookmark.Column();
    WalkRange(bookmark.GetRange());
  }
  auto sections = document->GetSections();
  for (int index = 1; index <= std::min(sections.Count(), kMostItems); ++index) {
    auto section = sections.Item(index);
    WalkRange(section.Headers(1).GetRange());
    WalkRange(section.Footers(1).GetRange());
  }
  auto contents = document->GetTablesOfContents();
  if (contents.Count() > 0)
    contents.Item(1).Update();
  // Edits as the generators make them: a bookmark's text replaced, a font set, a break at the end.
  if (bookmarks.Count() > 0) {
    auto range = bookmarks.Item(1).GetRange();
    bookmarks.Add("Added", range);
    range.SetText("a\r\nb\tc");
    range.GetFont().SetColor(255);
    range.SetBold(true);
  }
  EditShapes(*document);
  auto end = document->GetRange();
  end.Collapse(0);
  end.InsertBreak(7);
  const auto saved = document->ToPackage().Write();
  office::docx::Document::Read(office::Package::Read(saved), "Saved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // Small limits keep each run short; the checks are the same as at full size.
  const office::ZipLimits limits{.maxEntries = 200, .maxEntryBytes = 1u << 20, .maxTotalBytes = 4u << 20};
  try {
    WalkDocument(office::Package::Read(std::span(data, size), limits));
  } catch (const office::PackageError&) {
  }

  static FuzzScratchFile file("input.docx");
  static const auto small = SmallDocument();
  const auto target = office::docx::Document::Read(office::Package::Read(small), "Small");
  const auto before = target->ToPackage().Write();
  auto range = target->GetRange();
  range.Collapse(0);
  try {
    range.InsertFile(file.Write(data, size));
  } catch (const office::PackageError&) {
    if (target->ToPackage().Write() != before)
      std::abort();
    return 0;
  }
  target->GetBookmarks().Count();
  office::docx::Document::Read(office::Package::Read(target->ToPackage().Write()), "Saved");
  return 0;
}
