/*
 * Builds two office files from XML held in string literals and writes them to a folder. Both start
 * as a list of named parts that the shared helpers for relationships and content types tie
 * together and WriteZipEntries packs. The two then part ways: the slide package is read back into
 * a Presentation, and its text boxes are added through the object model before it is saved, while
 * the report's body is complete as text and its bytes go straight to disk. Part names, content
 * types and relationship ids are repeated across the strings by hand, so a change to one has to be
 * made in its counterparts too. WriteSampleTemplates is the sole way in and turns exceptions into
 * a false result with a message.
 */
#include "SampleTemplates.h"

#include "SampleCasebook.h"
#include "office/package/Package.h"
#include "office/package/PackageError.h"
#include "office/package/ZipEntries.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Shape.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/TextFrame.h"
#include "office/presentation/TextRange.h"

#include <fstream>
#include <string>
#include <vector>

namespace sample_casebook {
namespace {

constexpr const char* kXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// Prefix of a relationship's type; Relationship appends the short kind, such as "slide" or
// "theme", so the trailing slash has to stay.
constexpr const char* kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Binds the prefixes a, r and p on the root element of the presentation, master, layout and slide.
// The fragments spliced into those parts, kEmptyTree among them, rely on these bindings and
// declare none themselves.
constexpr const char* kPresentationNamespaces =
    R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";
// An empty shape tree, as every slide, layout and master starts.
constexpr const char* kEmptyTree = R"(<p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/>)"
                                   R"(</p:nvGrpSpPr><p:grpSpPr/></p:spTree>)";

// The id becomes "rId" plus the number and must be unique within one relationships part; the XML
// that refers to it spells the same id out, as "rId2" for the slide. The target goes in unescaped
// and is resolved from the folder of the part that owns the relationship, hence the "../" in those
// of the master, layout and slide.
std::string Relationship(int id, const std::string& type, const std::string& target)
{
  return R"(<Relationship Id="rId)" + std::to_string(id) + R"(" Type=")" + kRelationships + type + R"(" Target=")" +
         target + R"("/>)";
}

std::string Relationships(const std::string& members)
{
  return std::string(kXmlDeclaration) +
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + members +
         "</Relationships>";
}

// The two defaults go by extension: relationship parts need nothing more, but a main part left
// without an override would count as plain XML and not be recognised for what it is.
std::string ContentTypes(const std::string& overrides)
{
  return std::string(kXmlDeclaration) +
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)" +
         overrides + "</Types>";
}

// The part is named from the package root without its leading slash, which is added here. The type
// is the tail after the common prefix, so "theme+xml" gives the full content type of a theme.
std::string Override(const std::string& part, const std::string& type)
{
  return R"(<Override PartName="/)" + part + R"(" ContentType="application/vnd.openxmlformats-officedocument.)" + type +
         R"("/>)";
}

// A theme of black text on white in Liberation Sans, the fonts every Debian desktop has.
std::string Theme()
{
  std::string fills;
  std::string lines;
  std::string effects;
  // The format scheme requires at least three entries in each of its style lists, so the same
  // plain style is repeated three times. The colour phClr stands for whatever colour the referring
  // shape supplies.
  for (int style = 0; style < 3; ++style) {
    fills += R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)";
    lines += R"(<a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>)";
    effects += "<a:effectStyle><a:effectLst/></a:effectStyle>";
  }
  std::string colours;
  // The schema fixes both the set of these twelve slots and their order, so entries can change
  // their value but not be dropped or rearranged.
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"dk1", "000000"},
                                                                                    {"lt1", "FFFFFF"},
                                                                                    {"dk2", "1F3864"},
                                                                                    {"lt2", "E7E6E6"},
                                                                                    {"accent1", "4472C4"},
                                                                                    {"accent2", "ED7D31"},
                                                                                    {"accent3", "A5A5A5"},
                                                                                    {"accent4", "FFC000"},
                                                                                    {"accent5", "5B9BD5"},
                                                                                    {"accent6", "70AD47"},
                                                                                    {"hlink", "0563C1"},
                                                                                    {"folHlink", "954F72"}})
    colours += std::string("<a:") + name + R"(><a:srgbClr val=")" + value + R"("/></a:)" + name + ">";
  // The schema wants the latin, ea and cs elements in each font collection, so the latter two are
  // present although they name no typeface. The string serves for headings and body text alike.
  const std::string font = R"(<a:latin typeface="Liberation Sans"/><a:ea typeface=""/><a:cs typeface=""/>)";
  // The fills are used twice, as the shape fills and as the background fills; the master's
  // background reference, index 1001, picks the first of the latter.
  return std::string(kXmlDeclaration) +
         R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Sample"><a:themeElements>)"
         R"(<a:clrScheme name="Sample">)" +
         colours + R"(</a:clrScheme><a:fontScheme name="Sample"><a:majorFont>)" + font + "</a:majorFont><a:minorFont>" +
         font + R"(</a:minorFont></a:fontScheme><a:fmtScheme name="Sample"><a:fillStyleLst>)" + fills +
         "</a:fillStyleLst><a:lnStyleLst>" + lines + "</a:lnStyleLst><a:effectStyleLst>" + effects +
         "</a:effectStyleLst><a:bgFillStyleLst>" + fills +
         "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

// One empty slide of 10 by 7.5 inches on a blank layout and master: the package the slide's shapes are
// then added to.
std::vector<std::uint8_t> BlankSlidePackage()
{
  // Maps the logical colours onto the theme's slots: a background of bg1 resolves to lt1, which
  // the theme sets to FFFFFF. The layout and the slide take this map over through
  // masterClrMapping.
  const std::string clrMap = R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" )"
                             R"(accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" )"
                             R"(accent6="accent6" hlink="hlink" folHlink="folHlink"/>)";
  // The layout's id, 2147483649, shares one number space with the master's id in the presentation
  // part, 2147483648. Both must be at least 2147483648 and differ from each other.
  const std::string master =
      std::string(kXmlDeclaration) + "<p:sldMaster " + kPresentationNamespaces +
      R"(><p:cSld><p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg>)" + kEmptyTree + "</p:cSld>" +
      clrMap + R"(<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst></p:sldMaster>)";
  const std::string layout = std::string(kXmlDeclaration) + "<p:sldLayout " + kPresentationNamespaces +
                             R"( type="blank" preserve="1"><p:cSld name="Blank">)" + kEmptyTree +
                             "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
  const std::string slide = std::string(kXmlDeclaration) + "<p:sld " + kPresentationNamespaces + "><p:cSld>" +
                            kEmptyTree + "</p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>";
  // Here rId1 and rId2 must match the master and the slide in the presentation's relationships
  // below. Slide ids start at 256. The slide size is in EMU, 12700 to the point, so 9144000 by
  // 6858000 is 720 by 540 points, the area in which WriteSlideTemplate lays out its boxes.
  const std::string presentation =
      std::string(kXmlDeclaration) + "<p:presentation " + kPresentationNamespaces +
      R"(><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)"
      R"(<p:sldIdLst><p:sldId id="256" r:id="rId2"/></p:sldIdLst>)"
      R"(<p:sldSz cx="9144000" cy="6858000" type="screen4x3"/><p:notesSz cx="6858000" cy="9144000"/>)"
      "</p:presentation>";
  // Master and layout point at each other, the slide points at its layout, and the theme is
  // reached from both the presentation and the master. Adding a part takes an entry here, an
  // override in the content types and a relationship from the part that uses it.
  return office::WriteZipEntries(
      {{"[Content_Types].xml",
        ContentTypes(Override("ppt/presentation.xml", "presentationml.presentation.main+xml") +
                     Override("ppt/slideMasters/slideMaster1.xml", "presentationml.slideMaster+xml") +
                     Override("ppt/slideLayouts/slideLayout1.xml", "presentationml.slideLayout+xml") +
                     Override("ppt/theme/theme1.xml", "theme+xml") +
                     Override("ppt/slides/slide1.xml", "presentationml.slide+xml"))},
       {"_rels/.rels", Relationships(Relationship(1, "officeDocument", "ppt/presentation.xml"))},
       {"ppt/presentation.xml", presentation},
       {"ppt/_rels/presentation.xml.rels",
        Relationships(Relationship(1, "slideMaster", "slideMasters/slideMaster1.xml") +
                      Relationship(2, "slide", "slides/slide1.xml") + Relationship(3, "theme", "theme/theme1.xml"))},
       {"ppt/slideMasters/slideMaster1.xml", master},
       {"ppt/slideMasters/_rels/slideMaster1.xml.rels",
        Relationships(Relationship(1, "slideLayout", "../slideLayouts/slideLayout1.xml") +
                      Relationship(2, "theme", "../theme/theme1.xml"))},
       {"ppt/slideLayouts/slideLayout1.xml", layout},
       {"ppt/slideLayouts/_rels/slideLayout1.xml.rels",
        Relationships(Relationship(1, "slideMaster", "../slideMasters/slideMaster1.xml"))},
       {"ppt/theme/theme1.xml", Theme()},
       {"ppt/slides/slide1.xml", slide},
       {"ppt/slides/_rels/slide1.xml.rels",
        Relationships(Relationship(1, "slideLayout", "../slideLayouts/slideLayout1.xml"))}});
}

// A text box of the slide in points, its text at the size given; "SkipMe" names the captions, which
// the generator keeps as they are.
void AddText(office::Slide& slide, const std::string& name, const std::string& text, const office::ShapeBox& box,
             double points, bool bold = false)
{
  // The box is given as left, top, width and height in points.
  office::Shape shape = slide.GetShapes().AddTextbox(1, box);
  shape.SetName(name);
  office::TextFrame frame = shape.GetTextFrame();
  frame.SetAutoSize(0);
  office::TextRange range = frame.GetTextRange();
  range.SetText(text);
  range.GetFont().SetSize(points);
  range.GetFont().SetBold(bold);
}

// The slide: the scene's title over the case's number, location and date; the diagram on the left,
// its description under it; the photograph, the skid length and the narrative on the right.
void WriteSlideTemplate(const std::filesystem::path& file)
{
  // The deck owns the slide that the reference below points to, so it has to live until the copy
  // is saved.
  const std::unique_ptr<office::Presentation> deck =
      office::Presentation::Read(office::Package::Read(BlankSlidePackage()));
  office::Slide& slide = deck->GetSlides().Item(1);
  // The margins are 36 points on either side: 36 + 648 = 684, which leaves 36 of the slide's 720.
  // The columns below end at the same right edge.
  AddText(slide, kTitleBriefingName, "Title", {36, 18, 648, 36}, 24, true);
  double left = 36;
  // Three columns of 216 points start at 36, 252 and 468, the last one ending at 684. Each has its
  // caption at 58 and, 14 points lower, the box named after the item, with that name as its
  // placeholder text.
  for (const auto& [caption, item, width] :
       {std::tuple{"Case number", "CaseNumber", 90.0}, std::tuple{"Location", "Location", 170.0},
        std::tuple{"Date", "Date", 110.0}})
  {
    AddText(slide, "SkipMe", caption, {left, 58, 216, 14}, 9);
    AddText(slide, item, item, {left, 72, 216, 18}, 12);
    left += 216;
  }
  // The diagram's box is a square of 400 points that ends at 500, just above the description at
  // 504. The photograph's box, 228 by 171, has sides of 4 to 3, the same as its placeholder in the
  // report.
  AddText(slide, kViewItem, "", {36, 100, 400, 400}, 10);
  AddText(slide, kDescriptionBriefingName, "Description", {36, 504, 400, 18}, 11);
  AddText(slide, "SkipMe", "Photograph", {456, 100, 228, 14}, 9);
  AddText(slide, kPhotoItem, "", {456, 116, 228, 171}, 10);
  // Caption and value share one line of the right column: 120 + 108 points make up its width of
  // 228.
  AddText(slide, "SkipMe", "Skid length (ft)", {456, 296, 120, 18}, 11);
  AddText(slide, kSkidLengthItem, "0", {576, 296, 108, 18}, 11, true);
  AddText(slide, "SkipMe", "Narrative", {456, 322, 228, 14}, 9);
  AddText(slide, kNarrativeItem, "Narrative", {456, 338, 228, 180}, 10);
  deck->SaveCopyAs(file);
}

// Text escaped for the document's XML; the templates' own texts need only these.
std::string Escaped(const std::string& text)
{
  std::string escaped;
  // Each source character is replaced once and the result is not scanned again, so the ampersand
  // of an inserted entity is not escaped a second time. Quotes pass unchanged, which makes this
  // fit for element text but not for attribute values.
  for (const char c : text)
    escaped += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
  return escaped;
}

std::string Run(const std::string& text, const std::string& properties = "")
{
  // The properties are inserted as raw XML and left out when empty; only the text is escaped.
  // Without xml:space the blank at the end of a caption such as "Location: " could be dropped.
  return "<w:r>" + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") + R"(<w:t xml:space="preserve">)" +
         Escaped(text) + "</w:t></w:r>";
}

// A paragraph of the caption and the bookmark of the item's name around a placeholder word.
std::string BookmarkParagraph(const std::string& caption, const std::string& item, int id,
                              const std::string& properties = "")
{
  // The start and end marks are paired by this number, so it must be the same in both and unique
  // in the document. The item's name enters the name attribute unescaped and has to be valid there
  // as it stands.
  const std::string number = std::to_string(id);
  return "<w:p>" + (caption.empty() ? "" : Run(caption + ": ", "<w:b/>")) + R"(<w:bookmarkStart w:id=")" + number +
         R"(" w:name=")" + item + R"("/>)" + Run(item, properties) + R"(<w:bookmarkEnd w:id=")" + number +
         R"("/></w:p>)";
}

// A paragraph anchoring an empty floating text box of the item's name, `width` by `height` points at
// the margin, text kept above and below it; the empty bookmark of the same name follows in the
// paragraph.
std::string PlaceholderParagraph(const std::string& item, int id, double width, double height)
{
  // Converts points to EMU as whole numbers: 288 points become 288 * 12700 = 3657600. A fraction
  // of an EMU is cut off.
  const auto emu = [](double points) { return std::to_string(static_cast<long long>(points * 12700)); };
  // Used for both the anchor's extent and the shape's own size, which keeps the two equal.
  const std::string extent = R"(cx=")" + emu(width) + R"(" cy=")" + emu(height) + R"(")";
  // One number serves as the drawing's id, its stacking height and the bookmark's id, so a
  // placeholder takes a single step of the caller's counter.
  const std::string number = std::to_string(id);
  return R"(<w:p><w:r><w:drawing><wp:anchor distT="0" distB="114300" distL="0" distR="0" simplePos="0" )"
         R"(relativeHeight=")" +
         number +
         R"(" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/>)"
         R"(<wp:positionH relativeFrom="margin"><wp:posOffset>0</wp:posOffset></wp:positionH>)"
         R"(<wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent )" +
         extent + R"(/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapTopAndBottom/><wp:docPr id=")" + number +
         R"(" name=")" + item +
         R"("/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData )"
         R"(uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:wsp>)"
         R"(<wps:cNvSpPr txBox="1"/><wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext )" +
         extent +
         R"(/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx><w:txbxContent>)"
         R"(<w:p/></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor>)"
         R"(</w:drawing></w:r><w:bookmarkStart w:id=")" +
         number + R"(" w:name=")" + item + R"("/><w:bookmarkEnd w:id=")" + number + R"("/></w:p>)";
}

// The report on a letter page: its heading, the case's number, location and date, the scene's title,
// its diagram and description, the skid length, the photograph and the narrative.
void WriteReportTemplate(const std::filesystem::path& file)
{
  // Counts through all bookmarks and placeholders, so no two share an id: the first three lines
  // take 1 to 3, the title 4, the diagram 5 and the narrative 9. The order of the calls is the
  // order on the page.
  int id = 1;
  std::string body = "<w:p>" + Run("Incident report", R"(<w:b/><w:sz w:val="36"/>)") + "</w:p>";
  for (const auto& [caption, item] :
       {std::pair{"Case number", "CaseNumber"}, std::pair{"Location", "Location"}, std::pair{"Date", "Date"}})
    body += BookmarkParagraph(caption, item, id++);
  // Word sizes are in half points, so 28 is 14 points here and the heading's 36 is 18 points.
  body += BookmarkParagraph("", kTitleBriefingName, id++, R"(<w:b/><w:sz w:val="28"/>)");
  body += PlaceholderParagraph(kViewItem, id++, 288, 288);
  body += BookmarkParagraph("", kDescriptionBriefingName, id++, "<w:i/>");
  body += BookmarkParagraph("Skid length (ft)", kSkidLengthItem, id++);
  body += "<w:p>" + Run("Photograph", "<w:b/>") + "</w:p>";
  body += PlaceholderParagraph(kPhotoItem, id++, 192, 144);
  body += "<w:p>" + Run("Narrative", "<w:b/>") + "</w:p>";
  body += BookmarkParagraph("", kNarrativeItem, id++);
  // The wp, a and wps prefixes are used by the placeholder's drawing and must be declared on this
  // root. The page is measured in twentieths of a point: 12240 by 15840 is 8.5 by 11 inches, and
  // margins of 1080 are 0.75 inch, which leaves 504 points of text width for the 288 point
  // diagram.
  const std::string document =
      std::string(kXmlDeclaration) +
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
      R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
      R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
      R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" )"
      R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><w:body>)" +
      body +
      R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1080" w:right="1080" w:bottom="1080" )"
      R"(w:left="1080" w:header="720" w:footer="720" w:gutter="0"/></w:sectPr></w:body></w:document>)";
  const std::vector<std::uint8_t> bytes = office::WriteZipEntries(
      {{"[Content_Types].xml", ContentTypes(Override("word/document.xml", "wordprocessingml.document.main+xml"))},
       {"_rels/.rels", Relationships(Relationship(1, "officeDocument", "word/document.xml"))},
       {"word/document.xml", document}});
  // Binary mode keeps the zip bytes from being altered by newline translation.
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state that flush does not clear, so this
  // one test covers opening, writing and flushing.
  if (!out.flush())
    throw office::PackageError("cannot write " + file.string());
}

}  // namespace

bool WriteSampleTemplates(const std::filesystem::path& folder, std::string& error)
{
  // An existing folder is no error. The slide is written first, so a failure in the report leaves
  // the finished slide file in place. Only exceptions derived from std::exception are turned into
  // a result, and `error` is left untouched on success.
  try {
    std::filesystem::create_directories(folder);
    WriteSlideTemplate(folder / kSlideTemplateFile);
    WriteReportTemplate(folder / kReportTemplateFile);
    return true;
  } catch (const std::exception& failure) {
    error = "the office templates could not be written: " + std::string(failure.what());
    return false;
  }
}

}  // namespace sample_casebook
