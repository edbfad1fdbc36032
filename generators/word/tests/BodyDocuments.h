#pragma once
// Small word-processor documents written from their body's XML, for the bookmark walk's tests, the
// document building's template folders and the walk's fuzzing harness: paragraphs, bookmarks,
// text-box placeholders and tables, each made the way office suites write them.

#include "office/document/Document.h"
#include "office/package/Package.h"
#include "office/package/ZipEntries.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace generators::testing {

// The package of a document whose body is the XML given (before its section properties).
inline std::vector<std::uint8_t> BodyPackage(const std::string& body)
{
  const std::string types =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" )"
      R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
  const std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
      R"(Target="word/document.xml"/></Relationships>)";
  const std::string document =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
      R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
      R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
      R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" )"
      R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><w:body>)" +
      body + R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
  return office::WriteZipEntries(
      {{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"word/document.xml", document}});
}

inline std::unique_ptr<office::docx::Document> BodyDocument(const std::string& body)
{
  return office::docx::Document::Read(office::Package::Read(BodyPackage(body)), "Document1");
}

inline std::filesystem::path WriteBodyFile(const std::filesystem::path& file, const std::string& body)
{
  const std::vector<std::uint8_t> bytes = BodyPackage(body);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file;
}

// Text escaped for an XML text node or attribute value, as the XML library writes an attribute's.
inline std::string XmlText(const std::string& text)
{
  pugi::xml_document document;
  document.append_child("e").append_attribute("v").set_value(text.c_str());
  std::ostringstream printed;
  document.document_element().print(printed, "", pugi::format_raw);
  const std::string element = printed.str();
  const std::size_t open = element.find('"');
  return element.substr(open + 1, element.rfind('"') - open - 1);
}

inline std::string TextRun(const std::string& text)
{
  return R"(<w:r><w:t xml:space="preserve">)" + XmlText(text) + "</w:t></w:r>";
}

inline std::string Paragraph(const std::string& text)
{
  return "<w:p>" + TextRun(text) + "</w:p>";
}

// A bookmark of the name around the text, inside a paragraph's content.
inline std::string Marked(const std::string& name, const std::string& text, int id)
{
  const std::string number = std::to_string(id);
  return R"(<w:bookmarkStart w:id=")" + number + R"(" w:name=")" + XmlText(name) + R"("/>)" + TextRun(text) +
         R"(<w:bookmarkEnd w:id=")" + number + R"("/>)";
}

// A paragraph that is the bookmark's text alone.
inline std::string BookmarkParagraph(const std::string& name, const std::string& text, int id)
{
  return "<w:p>" + Marked(name, text, id) + "</w:p>";
}

// A floating text box named `name` (drawing id `id`) holding the text, at the box in points from the
// margin and its paragraph, in a paragraph reading `text after`.
inline std::string TextBoxParagraph(const std::string& name, int id, const std::string& text, double left, double top,
                                    double width, double height, const std::string& after = "Anchor")
{
  const auto emu = [](double points) { return std::to_string(static_cast<long long>(points * 12700)); };
  const std::string extent = R"(cx=")" + emu(width) + R"(" cy=")" + emu(height) + R"(")";
  return R"(<w:p><w:r><w:drawing><wp:anchor distT="0" distB="0" distL="0" distR="0" simplePos="0" )"
         R"(relativeHeight=")" +
         std::to_string(id) +
         R"(" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/>)"
         R"(<wp:positionH relativeFrom="margin"><wp:posOffset>)" +
         emu(left) + R"(</wp:posOffset></wp:positionH><wp:positionV relativeFrom="paragraph"><wp:posOffset>)" +
         emu(top) + R"(</wp:posOffset></wp:positionV><wp:extent )" + extent + R"(/><wp:wrapNone/><wp:docPr id=")" +
         std::to_string(id) + R"(" name=")" + XmlText(name) +
         R"("/><a:graphic><a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"
         R"(<wps:wsp><wps:cNvSpPr txBox="1"/><wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext )" +
         extent + R"(/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx><w:txbxContent>)" +
         Paragraph(text) +
         R"(</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic>)"
         R"(</wp:anchor></w:drawing></w:r>)" +
         TextRun(after) + "</w:p>";
}

// A table of the rows and columns, every cell "r<row>c<column>" in bold; the column bookmark `name`
// marks column `column` (0-based) of the first row.
inline std::string ColumnTable(int rows, int columns, const std::string& name, int column, int id)
{
  std::string table = "<w:tbl><w:tblPr/><w:tblGrid>";
  for (int c = 0; c < columns; ++c)
    table += R"(<w:gridCol w:w="2000"/>)";
  table += "</w:tblGrid>";
  const std::string number = std::to_string(id);
  for (int r = 1; r <= rows; ++r) {
    table += "<w:tr>";
    for (int c = 1; c <= columns; ++c) {
      std::string content =
          R"(<w:r><w:rPr><w:b/></w:rPr><w:t>r)" + std::to_string(r) + "c" + std::to_string(c) + "</w:t></w:r>";
      if (r == 1 && c == column + 1)
        content = R"(<w:bookmarkStart w:id=")" + number + R"(" w:name=")" + XmlText(name) + R"(" w:colFirst=")" +
                  std::to_string(column) + R"(" w:colLast=")" + std::to_string(column) + R"("/>)" + content +
                  R"(<w:bookmarkEnd w:id=")" + number + R"("/>)";
      table += "<w:tc><w:p>" + content + "</w:p></w:tc>";
    }
    table += "</w:tr>";
  }
  return table + "</w:tbl>" + Paragraph("After the table");
}

}  // namespace generators::testing
