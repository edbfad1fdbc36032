#pragma once
// The table of a graphic frame (a:tbl): rows and columns from 1, cells by grid position. A cell
// covered by a merge stands for the merge's origin cell. Row heights read as rendered: at least the
// stored height and at least the tallest cell's text with its top and bottom margins.

#include "office/presentation/FillFormat.h"
#include "office/presentation/TextFrame.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office {

class Slide;

// What a cell offers as a shape: its text and its fill.
class CellShape {
public:
  CellShape(Slide& slide, pugi::xml_node frame, pugi::xml_node cell) : m_slide(slide), m_frame(frame), m_cell(cell) {}
  TextFrame GetTextFrame();
  FillFormat Fill();

private:
  Slide& m_slide;
  pugi::xml_node m_frame;
  pugi::xml_node m_cell;
};

class Cell {
public:
  Cell(Slide& slide, pugi::xml_node frame, pugi::xml_node cell) : m_slide(slide), m_frame(frame), m_cell(cell) {}
  CellShape Shape() const { return CellShape(m_slide, m_frame, m_cell); }
  pugi::xml_node Element() const { return m_cell; }

private:
  Slide& m_slide;
  pugi::xml_node m_frame;
  pugi::xml_node m_cell;
};

// The rows of a table as a Rows view found them, kept current by the view's own row operations.
using RowList = std::vector<pugi::xml_node>;

class Row {
public:
  Row(Slide& slide, pugi::xml_node frame, pugi::xml_node row, std::shared_ptr<RowList> list = {})
      : m_slide(slide), m_frame(frame), m_row(row), m_list(std::move(list))
  {}
  int CellCount() const;
  // By 1-based column; throws PackageError outside the grid.
  Cell Cells(int column) const;
  // Points, as rendered.
  double Height() const;
  // Stores a minimum: a height below the text's has no visible effect.
  void SetHeight(double points);
  // Removes the row; merges running through it lose it, and a merge starting in it starts in the row
  // below. The Rows view it came from loses it too. The view must not be used after.
  void Delete();

private:
  Slide& m_slide;
  pugi::xml_node m_frame;
  pugi::xml_node m_row;
  std::shared_ptr<RowList> m_list;
};

// The table's rows, found once when the view is made: a filling that adds, reads and deletes rows
// through one view pays for each call what that row costs, not what the table holds. Its Add and the
// Delete of the rows it hands out keep it current, so the cells of later rows are still found; a row
// added or deleted through another view is not seen.
class Rows {
public:
  Rows(Slide& slide, pugi::xml_node frame);
  int Count() const { return static_cast<int>(m_list->size()); }
  // Throws PackageError outside the rows.
  Row Item(int index) const;
  // A row before the 1-based row `before` (-1: after the last), formatted as that row (or the last)
  // with empty text and no merges.
  Row Add(int before = -1);

private:
  Slide& m_slide;
  pugi::xml_node m_frame;
  std::shared_ptr<RowList> m_list;
};

class Table {
public:
  Table(Slide& slide, pugi::xml_node frame) : m_slide(slide), m_frame(frame) {}
  Rows GetRows() const { return Rows(m_slide, m_frame); }
  int ColumnCount() const;
  // By 1-based row and column; throws PackageError outside the grid.
  Cell GetCell(int row, int column) const;
  // The sum of the rendered row heights, in points.
  double Height() const;

private:
  Slide& m_slide;
  pugi::xml_node m_frame;
};

// The frame's table element, empty when it holds none.
pugi::xml_node TableOf(pugi::xml_node frame);
// Throws PackageError naming the part when a table of the slide has rows that do not fill its grid or
// merges that run past it.
void CheckTables(const pugi::xml_document& slide, const std::string& part);
// Stores each table's rendered height as its frame's height, in `saved`, a copy of the slide's XML.
void FitTableFrames(Slide& slide, pugi::xml_document& saved);

}  // namespace office
