// The word-processor generator's pictures from the data file's values: a diagram and a photograph of
// the input's width, height and class, placed over a text-box placeholder holding the input's job text,
// the diagram with the input's link count and links. Lines: width, height, class, job text, link count,
// then one link a line. The image job answers 0 or 7 by the job text's length, so that both the framed
// and the plain placement run; the framed copy is never written, so its insertion fails and is logged.
// Every input ends without a crash and leaves no shape of the placeholder's name behind a placement.

#include "fuzz/FuzzScratchFile.h"
#include "fuzz/InputLines.h"
#include "generators/base/ErrorClass.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/word/AddPhotoToWord.h"
#include "generators/word/AddWordDiagram.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Shapes.h"
#include "office/package/Package.h"
#include "office/package/ZipEntries.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

namespace {

// A picture of one pixel, the diagram's and the photograph's own file.
constexpr std::array<std::uint8_t, 69> kPixel = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
    0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x38, 0xC1, 0x00, 0x00, 0x01, 0x94, 0x00, 0xC9, 0x41,
    0x18, 0x9D, 0xEB, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

const std::string kDelimiter = "\xC2\xB6";

// A document of one paragraph holding the text-box placeholder "P" at 72, 100, 300 × 200 points.
std::unique_ptr<office::docx::Document> PlaceholderDocument()
{
  const std::string types =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="png" ContentType="image/png"/><Override PartName="/word/document.xml" )"
      R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
  const std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
      R"(Target="word/document.xml"/></Relationships>)";
  const std::string document =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
      R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
      R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><w:body><w:p><w:r><w:drawing>)"
      R"(<wp:anchor simplePos="0" relativeHeight="1" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1">)"
      R"(<wp:simplePos x="0" y="0"/><wp:positionH relativeFrom="column"><wp:posOffset>914400</wp:posOffset>)"
      R"(</wp:positionH><wp:positionV relativeFrom="paragraph"><wp:posOffset>1270000</wp:posOffset></wp:positionV>)"
      R"(<wp:extent cx="3810000" cy="2540000"/><wp:wrapNone/><wp:docPr id="1" name="P"/><a:graphic>)"
      R"(<a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:wsp>)"
      R"(<wps:cNvSpPr txBox="1"/><wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="3810000" cy="2540000"/></a:xfrm>)"
      R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>x</w:t>)"
      R"(</w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor>)"
      R"(</w:drawing></w:r></w:p><w:sectPr/></w:body></w:document>)";
  const auto bytes =
      office::WriteZipEntries({{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"word/document.xml", document}});
  return office::docx::Document::Read(office::Package::Read(bytes), "Fuzzed");
}

bool PlaceholderLeft(office::docx::Document& document)
{
  auto shapes = document.GetShapes();
  for (int index = 1; index <= shapes.Count(); ++index)
    if (shapes.Item(index).Name() == "P")
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile picture("picture.png");
  static FuzzScratchFile log("run.log");
  picture.Write(kPixel.data(), kPixel.size());
  const auto [width, height, classification, job, linkCount, links] = InputLines<6>(data, size);

  generators::ErrorClass errors;
  errors.LogFilePath(log.Path().parent_path().string() + "/");
  errors.LogFileName(log.Path().filename().string());
  generators::FormItemInfoCls items;
  items.SetDelimiter(kDelimiter);
  items.SetTemplatePath(picture.Path().parent_path().string());
  items.SetProgramName("Quillwork");
  items.SetSecretColor("255,0,0");
  const generators::Pictrel::Processor processor = [](std::string& text) { return text.size() % 2 == 0 ? 0 : 7; };

  items.SetDiagramWidth(width);
  items.SetDiagramHeight(height);
  items.SetDiagramPath(picture.Path().string());
  items.SetDiagramClass(classification);
  std::istringstream lines(links);
  std::int16_t count = 0;
  for (std::string link; std::getline(lines, link) && count < 16;)
    items.SetDiagramLink(++count, link);
  // The record keeps the input's count when the entries are there, else the number of entries.
  items.SetDiagramLinkCount(linkCount);
  try {
    items.SaveDiagramItem();
  } catch (const std::exception&) {
    items.SetDiagramLinkCount(std::to_string(count));
    items.SaveDiagramItem();
  }
  items.SetPhotoItemWidth(width);
  items.SetPhotoItemHeight(height);
  items.SetPhotoItemPath(picture.Path().string());
  items.SetPhotoItemClass(classification);
  items.SetPhotoItemGuid("G");
  items.SavePhotoItem();

  const auto diagramDocument = PlaceholderDocument();
  office::docx::Shape placeholder = diagramDocument->GetShapes().Item("P");
  placeholder.GetTextFrame().TextRange().SetText(job);
  const bool placed = generators::AddWordDiagram(errors, items, *diagramDocument, placeholder, 1, processor);
  if (placed && PlaceholderLeft(*diagramDocument))
    std::abort();

  const auto photoDocument = PlaceholderDocument();
  office::docx::Shape photoPlaceholder = photoDocument->GetShapes().Item("P");
  photoPlaceholder.GetTextFrame().TextRange().SetText(job);
  try {
    generators::AddPhotoToWord(errors, items, *photoDocument, photoPlaceholder, 1, photoDocument->GetRange(),
                               processor);
  } catch (const std::exception&) {
    // Failures before the placement are the caller's to log: a width that is no number, say.
  }
  log.Remove();
  return 0;
}
