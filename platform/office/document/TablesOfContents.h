#pragma once
// The document's tables of contents: its TOC fields. They cannot be paginated here, so an update
// marks the field for refreshing and asks the word processor to update fields when it opens the file.

#include <pugixml.hpp>

namespace office::docx {

class Document;

class TableOfContents {
public:
  TableOfContents(Document& document, pugi::xml_node field) : m_document(&document), m_field(field) {}

  // Marks the field dirty and sets the settings' w:updateFields.
  void Update();

private:
  Document* m_document;
  // The field's w:fldSimple or its beginning w:fldChar.
  pugi::xml_node m_field;
};

class TablesOfContents {
public:
  explicit TablesOfContents(Document& document) : m_document(&document) {}

  int Count() const;
  // 1-based; throws PackageError out of range.
  TableOfContents Item(int index) const;

private:
  Document* m_document;
};

}  // namespace office::docx
