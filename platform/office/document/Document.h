#pragma once
// An editable document over a .docx/.dotx package, held whole in memory: opening reads and checks the
// main part, its headers, footers, styles, numbering and settings, and nothing is written before a save.

#include "office/package/Package.h"

#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office::docx {

class Bookmarks;
class Range;
class Sections;
class Shapes;
class TablesOfContents;

class Document {
public:
  // A new document based on the file (a template or a document): the template's reference to itself
  // and its macros are not carried over. Throws PackageError naming the file and the part at fault.
  static std::unique_ptr<Document> Open(const std::filesystem::path& path, const std::string& untitledName);
  static std::unique_ptr<Document> Read(Package package, const std::string& untitledName);

  // The last save's file name, else the untitled name given.
  std::string Name() const { return m_saved.empty() ? m_untitled : m_saved.filename().string(); }

  Bookmarks GetBookmarks();
  // The whole body.
  Range GetRange();
  TablesOfContents GetTablesOfContents();
  Sections GetSections();
  // The body's floating shapes.
  Shapes GetShapes();

  // Writes a document (.docx) whatever the extension; Name becomes the file's.
  void SaveAs(const std::filesystem::path& path);
  // Names the file the next Save writes without writing it yet, so that the file appears only with
  // the finished document; Name becomes the file's.
  void NameAs(const std::filesystem::path& path) { m_saved = path; }
  // Writes to the last save's file; throws PackageError while untitled.
  void Save();
  // The package as a save would write it.
  Package ToPackage() const;

  // For the collections: the package and its parts parsed.
  Package& GetPackage() { return m_package; }
  const std::string& MainPart() const { return m_main; }
  pugi::xml_node Body() { return m_xml.at(m_main)->document_element().child("w:body"); }
  // The part parsed, read on first use; throws PackageError for a damaged part.
  pugi::xml_document& Xml(const std::string& part);
  // The part of a relationship of the main part, the package's own name; empty for none.
  std::string MainTarget(const std::string& id) const { return m_package.TargetOf(m_main, id); }
  // The main part's first part of the relationship type; empty for none.
  std::string MainPartOfType(const char* type) const;
  // The parts holding a story, in document order: the main part, then the headers and footers
  // section by section.
  std::vector<std::string> StoryParts();
  // The sections' properties in document order, the body's own last.
  std::vector<pugi::xml_node> SectionProperties();
  // A bookmark id no bookmark of the document has.
  int FreeBookmarkId();
  // A new header or footer part with one empty paragraph; returns its relationship id.
  std::string AddHeaderFooter(bool footer);
  // The settings, made when the package has none.
  pugi::xml_node Settings();

private:
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Package m_package;
  std::string m_main;
  std::map<std::string, std::unique_ptr<pugi::xml_document>> m_xml;
  std::string m_untitled;
  std::filesystem::path m_saved;
};

}  // namespace office::docx
