#pragma once
// Tables of a story: the tables a range holds, a table's rows, columns and cells.

#include "office/document/Range.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office::docx {

class Table;

class Rows {
public:
  explicit Rows(pugi::xml_node table) : m_table(table) {}

  int Count() const;
  // Appends a row with the last row's properties and cells, each cell emptied to one paragraph.
  void Add();

private:
  pugi::xml_node m_table;
};

class Columns {
public:
  explicit Columns(pugi::xml_node table) : m_table(table) {}

  // The table grid's columns (the widest row's cells when it has no grid).
  int Count() const;

private:
  pugi::xml_node m_table;
};

class Cell {
public:
  explicit Cell(Range range) : m_range(std::move(range)) {}

  // The cell's content without its last paragraph's end, in a story of its own, the cell: its positions
  // count from the cell's start, and its edits leave bookmarks with an end outside the cell alone.
  const Range& GetRange() const { return m_range; }

private:
  Range m_range;
};

class Table {
public:
  Table(Document& document, std::string part, pugi::xml_node story, pugi::xml_node table);

  Rows GetRows() const { return Rows(m_table); }
  Columns GetColumns() const { return Columns(m_table); }
  // 1-based row and cell of the row; throws PackageError for a cell that is not there.
  Cell GetCell(int row, int column) const;
  // Removes the table; a paragraph stays where it stood, holding the bookmarks that began or ended in it.
  void Delete();
  pugi::xml_node Node() const { return m_table; }

private:
  Document* m_document;
  std::string m_part;
  pugi::xml_node m_story;
  pugi::xml_node m_table;
};

class Tables {
public:
  explicit Tables(const Range& range);

  int Count() const { return static_cast<int>(m_tables.size()); }
  // 1-based; throws PackageError out of range.
  Table Item(int index) const;

private:
  Document* m_document;
  std::string m_part;
  pugi::xml_node m_story;
  std::vector<pugi::xml_node> m_tables;
};

}  // namespace office::docx
