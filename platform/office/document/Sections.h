#pragma once
// The document's sections and their primary headers and footers. A section without a primary header
// (or footer) of its own shows the one of the section before it.

#include "office/document/Range.h"

#include <pugixml.hpp>

namespace office::docx {

class Document;

class HeaderFooter {
public:
  HeaderFooter(Document& document, int section, bool footer)
      : m_document(&document), m_section(section), m_footer(footer)
  {}

  // The text the section shows: its own part's, else the one it inherits. Where none is there yet,
  // the section gets a part of its own.
  Range GetRange() const;
  // Whether the section shows the previous section's (it has no part of its own).
  bool LinkToPrevious() const;
  // True removes the section's own primary reference; False gives it a copy of the one it inherits.
  void SetLinkToPrevious(bool link);

private:
  pugi::xml_node Properties() const;
  // The section's own reference, empty for none.
  pugi::xml_node OwnReference() const;

  Document* m_document;
  int m_section;
  bool m_footer;
};

class Section {
public:
  Section(Document& document, int index) : m_document(&document), m_index(index) {}

  // 1 (primary) only; others throw PackageError.
  HeaderFooter Headers(int kind) const;
  HeaderFooter Footers(int kind) const;

private:
  Document* m_document;
  int m_index;
};

class Sections {
public:
  explicit Sections(Document& document) : m_document(&document) {}

  int Count() const;
  // 1-based; throws PackageError out of range.
  Section Item(int index) const;

private:
  Document* m_document;
};

}  // namespace office::docx
