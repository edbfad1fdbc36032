/*
 * Reads and edits a table directly in its a:tbl nodes. Cells covered by a merge are led back to
 * the merge's origin by OriginCell, and the code counts on rows having one a:tc per grid column,
 * which CheckTables verifies. Rows keeps a list of row nodes that it shares with the Row objects
 * it hands out, and adding or deleting through them updates the list and the XML together. Row
 * heights come from the stored height and the measured text; their sum is what FitTableFrames
 * writes into the saved copy.
 */
#include "office/presentation/Table.h"

#include "office/package/PackageError.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Slide.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace office {
namespace {

std::vector<pugi::xml_node> Children(pugi::xml_node parent, const char* name)
{
  std::vector<pugi::xml_node> children;
  for (auto child : parent.children(name))
    children.push_back(child);
  return children;
}

std::vector<pugi::xml_node> TableRows(pugi::xml_node table)
{
  return Children(table, "a:tr");
}

// Gives the size of the list when the node is not in it.
int IndexIn(const std::vector<pugi::xml_node>& nodes, pugi::xml_node node)
{
  return static_cast<int>(std::ranges::find(nodes, node) - nodes.begin());
}

// A value equal to the neutral one is expressed by leaving the attribute out: a rowSpan of 1 is
// removed, not written.
void SetOrRemove(pugi::xml_node node, const char* name, int value, int neutral)
{
  if (value == neutral)
    node.remove_attribute(name);
  else
    (node.attribute(name) ? node.attribute(name) : node.append_attribute(name)).set_value(value);
}

// The cell's text frame: its body wraps inside its grid columns less its left and right margins.
TextHost CellHost(Slide& slide, pugi::xml_node frame, pugi::xml_node cell)
{
  // Missing parts are created even when the caller only wants to read, so the returned nodes can
  // be used. The body goes in first because a:tcPr has to follow it.
  auto body = cell.child("a:txBody");
  if (!body) {
    body = cell.prepend_child("a:txBody");
    body.append_child("a:bodyPr");
    body.append_child("a:lstStyle");
    body.append_child("a:p");
  }
  auto properties = cell.child("a:tcPr");
  if (!properties)
    properties = cell.insert_child_after("a:tcPr", body);
  // The width is a function that reads the grid at each call, so a later change of the columns is
  // seen. Two columns of 914400 EMU make 144 points; with margins of 7.2 points on both sides,
  // 129.6 remain.
  const auto width = [cell, properties] {
    const auto table = cell.parent().parent();
    const auto columns = Children(table.child("a:tblGrid"), "a:gridCol");
    const int first = IndexIn(Children(cell.parent(), "a:tc"), cell);
    // A missing gridSpan reads as 0 and counts as one column.
    const int span = std::max(1, cell.attribute("gridSpan").as_int());
    // EMU summed as 64-bit integers, then points.
    long long emu = 0;
    for (int column = first; column < first + span && column < static_cast<int>(columns.size()); ++column)
      emu += columns[static_cast<std::size_t>(column)].attribute("w").as_llong();
    return emu / kEmuPerPoint - InsetOf(properties, "marL") - InsetOf(properties, "marR");
  };
  return {&slide, frame, body, width, properties, true};
}

// Whether the cell's text is its row's own: not covered by a merge and not spanning rows.
bool OwnsRowText(pugi::xml_node cell)
{
  return !cell.attribute("hMerge").as_bool() && !cell.attribute("vMerge").as_bool() &&
         cell.attribute("rowSpan").as_int() <= 1;
}

// The cell at the 0-based column of the row; a covered cell stands for its merge's origin: left past
// horizontal merges, up past vertical ones, row by row, so that the table's other rows are not walked.
pugi::xml_node OriginCell(pugi::xml_node row, int column)
{
  // For a 2 by 2 merge at the top left, the lower right cell steps left on hMerge, then up on
  // vMerge, and ends at the origin. Each turn lowers the column or moves up a row, so the loop
  // ends. The cells are read again each time because the row may have changed, and the new row may
  // be shorter.
  while (true) {
    const auto cells = Children(row, "a:tc");
    if (column >= static_cast<int>(cells.size()))
      throw PackageError("The table's row has no cell " + std::to_string(column + 1) + ".");
    const auto cell = cells[static_cast<std::size_t>(column)];
    const auto above = row.previous_sibling("a:tr");
    if (cell.attribute("hMerge").as_bool() && column > 0)
      --column;
    else if (cell.attribute("vMerge").as_bool() && above)
      row = above;
    else
      return cell;
  }
}

}  // namespace

pugi::xml_node TableOf(pugi::xml_node frame)
{
  // Asking an empty node for a child gives an empty node, so a frame that holds no table yields an
  // empty result without a check at each step.
  return frame.child("a:graphic").child("a:graphicData").child("a:tbl");
}

TextFrame CellShape::GetTextFrame()
{
  return TextFrame(CellHost(m_slide, m_frame, m_cell));
}

FillFormat CellShape::Fill()
{
  // CellHost is used here for its a:tcPr, which it adds when the cell has none.
  auto properties = CellHost(m_slide, m_frame, m_cell).insets;
  return FillFormat(properties, {"a:headers", "a:extLst"});
}

int Row::CellCount() const
{
  return static_cast<int>(Children(m_row, "a:tc").size());
}

Cell Row::Cells(int column) const
{
  if (column < 1 || column > Table(m_slide, m_frame).ColumnCount())
    throw PackageError("The table has no column " + std::to_string(column) + ".");
  // The cell returned may lie in another row or column than asked for, when a merge covers the
  // position.
  return Cell(m_slide, m_frame, OriginCell(m_row, column - 1));
}

double Row::Height() const
{
  // The stored height is a minimum: a row of 370840 EMU is 29.2 points, but text 40 points high
  // with margins of 3.6 above and below makes it 47.2. Cells spanning rows are skipped, as their
  // text is not this row's alone.
  double height = m_row.attribute("h").as_llong() / kEmuPerPoint;
  for (auto cell : m_row.children("a:tc"))
    if (OwnsRowText(cell)) {
      const TextFrame frame(CellHost(m_slide, m_frame, cell));
      height = std::max(height, frame.GetTextRange().BoundHeight() + frame.MarginTop() + frame.MarginBottom());
    }
  return height;
}

void Row::SetHeight(double points)
{
  auto height = m_row.attribute("h") ? m_row.attribute("h") : m_row.append_attribute("h");
  // Negative heights become 0; 30 points are stored as 381000 EMU.
  height.set_value(static_cast<long long>(std::llround(std::max(0.0, points) * kEmuPerPoint)));
}

void Row::Delete()
{
  auto table = TableOf(m_frame);
  auto below = m_row.next_sibling("a:tr");
  // Merges are repaired while the row is still in the table, since its neighbours are reached
  // through it and its cells are copied from it.
  const auto cells = Children(m_row, "a:tc");
  for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
    const auto cell = cells[static_cast<std::size_t>(column)];
    const int span = cell.attribute("rowSpan").as_int();
    if (span > 1 && below) {
      // The merge starts in the row below now: its origin moves there.
      const auto belowCells = Children(below, "a:tc");
      if (column < static_cast<int>(belowCells.size())) {
        const auto replaced = belowCells[static_cast<std::size_t>(column)];
        // An origin spanning 3 rows is copied down with a span of 2. It replaces the covered cell
        // there, so the row below keeps its number of cells.
        auto moved = below.insert_copy_before(cell, replaced);
        below.remove_child(replaced);
        SetOrRemove(moved, "rowSpan", span - 1, 1);
      }
    } else if (cell.attribute("vMerge").as_bool() && !cell.attribute("hMerge").as_bool()) {
      // A merge running through the row loses it: its origin spans one row less.
      for (auto above = m_row.previous_sibling("a:tr"); above; above = above.previous_sibling("a:tr")) {
        const auto origin = Children(above, "a:tc");
        if (column >= static_cast<int>(origin.size()))
          break;
        const auto candidate = origin[static_cast<std::size_t>(column)];
        // The first cell upwards without vMerge is the origin. Its span of 3 becomes 2, and a span
        // of 2 becomes 1, which drops the attribute.
        if (!candidate.attribute("vMerge").as_bool()) {
          SetOrRemove(candidate, "rowSpan", std::max(1, candidate.attribute("rowSpan").as_int() - 1), 1);
          break;
        }
      }
    }
  }
  // A Row made without a list, as in Table::Height, has no list to update.
  if (m_list)
    // Searched from the end: a table is mostly cut from its last rows.
    if (const auto at = std::ranges::find(m_list->rbegin(), m_list->rend(), m_row); at != m_list->rend())
      m_list->erase(std::next(at).base());
  // This destroys the node, so the Row must not be used afterwards.
  table.remove_child(m_row);
}

// The row nodes are collected once, here. Rows objects constructed separately for the same table
// have separate lists, so one does not notice rows added or deleted through the other.
Rows::Rows(Slide& slide, pugi::xml_node frame)
    : m_slide(slide), m_frame(frame), m_list(std::make_shared<RowList>(TableRows(TableOf(frame))))
{}

Row Rows::Item(int index) const
{
  if (index < 1 || index > Count())
    throw PackageError("The table has no row " + std::to_string(index) + ".");
  return Row(m_slide, m_frame, (*m_list)[static_cast<std::size_t>(index - 1)], m_list);
}

Row Rows::Add(int before)
{
  auto table = TableOf(m_frame);
  // A position outside the table is no error: the new row then goes last.
  const bool inside = before >= 1 && before <= Count();
  if (m_list->empty())
    throw PackageError("The table has no row to model a new one on.");
  // With three rows, Add(2) copies row 2 and places the copy before it, so the copy becomes row 2
  // and its model row 3. The list insertion below has to use the same position, or later indexes
  // would name the wrong rows.
  const auto model = inside ? (*m_list)[static_cast<std::size_t>(before - 1)] : m_list->back();
  auto row = inside ? table.insert_copy_before(model, model) : table.insert_copy_after(model, model);
  m_list->insert(inside ? m_list->begin() + (before - 1) : m_list->end(), row);
  // The neighbour's formatting, without its text or its merges.
  for (auto cell : row.children("a:tc")) {
    for (const char* merge : {"gridSpan", "rowSpan", "hMerge", "vMerge"})
      cell.remove_attribute(merge);
    if (auto body = cell.child("a:txBody")) {
      auto text = TextBody::Read(body);
      text.Clear();
      text.Write(body);
    }
  }
  return Row(m_slide, m_frame, row, m_list);
}

int Table::ColumnCount() const
{
  return static_cast<int>(Children(TableOf(m_frame).child("a:tblGrid"), "a:gridCol").size());
}

Cell Table::GetCell(int row, int column) const
{
  // The rows are read from the XML at each call, so this does not depend on the list of a Rows
  // object.
  const auto rows = TableRows(TableOf(m_frame));
  if (row < 1 || row > static_cast<int>(rows.size()) || column < 1 || column > ColumnCount())
    throw PackageError("The table has no cell (" + std::to_string(row) + ", " + std::to_string(column) + ").");
  return Cell(m_slide, m_frame, OriginCell(rows[static_cast<std::size_t>(row - 1)], column - 1));
}

double Table::Height() const
{
  double height = 0;
  for (auto row : TableRows(TableOf(m_frame)))
    height += Row(m_slide, m_frame, row).Height();
  return height;
}

void CheckTables(const pugi::xml_document& slide, const std::string& part)
{
  const auto fail = [&](const std::string& what) {
    throw PackageError("The part \"" + part + "\" holds a damaged table: " + what + ".");
  };
  for (const auto& found : slide.select_nodes("//a:tbl")) {
    const auto table = found.node();
    const int columns = static_cast<int>(Children(table.child("a:tblGrid"), "a:gridCol").size());
    const auto rows = TableRows(table);
    if (columns == 0)
      fail("it has no columns");
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const auto cells = Children(rows[static_cast<std::size_t>(r)], "a:tc");
      // Covered cells have an a:tc of their own, so the count must equal the columns exactly; the
      // position of a cell in its row is its column.
      if (static_cast<int>(cells.size()) != columns)
        fail("row " + std::to_string(r + 1) + " does not fill the grid");
      for (int c = 0; c < columns; ++c) {
        const auto cell = cells[static_cast<std::size_t>(c)];
        const auto gridSpan = cell.attribute("gridSpan");
        const auto rowSpan = cell.attribute("rowSpan");
        // An absent span passes. In a grid of 4 columns, a gridSpan of 3 at c = 2 reaches 5 and
        // fails; rows are checked the same way.
        if ((gridSpan && (gridSpan.as_int() < 1 || c + gridSpan.as_int() > columns)) ||
            (rowSpan && (rowSpan.as_int() < 1 || r + rowSpan.as_int() > static_cast<int>(rows.size()))))
          fail("a merge runs past the grid");
        // Such a cell would need an origin to its left or above it, and the first column or row
        // has none.
        if ((cell.attribute("hMerge").as_bool() && c == 0) || (cell.attribute("vMerge").as_bool() && r == 0))
          fail("a merged cell has no origin");
      }
    }
  }
}

void FitTableFrames(Slide& slide, pugi::xml_document& saved)
{
  // The copy has the slide's shapes in the slide's order.
  auto original = slide.Xml().document_element().child("p:cSld").child("p:spTree").first_child();
  auto copy = saved.document_element().child("p:cSld").child("p:spTree").first_child();
  // The two trees are walked in step and paired by position alone, so a shape present in only one
  // of them would shift the pairs after it.
  for (; original && copy; original = original.next_sibling(), copy = copy.next_sibling()) {
    if (std::string_view(original.name()) != "p:graphicFrame" || !TableOf(original))
      continue;
    auto extent = copy.child("p:xfrm").child("a:ext");
    if (!extent)
      continue;
    // Measured on the slide's own table, so elements that CellHost adds while measuring go there
    // and not into the saved copy. Three rows of 30 points give 90, written as 1143000 EMU.
    const auto height = Table(slide, original).Height();
    extent.attribute("cy").set_value(static_cast<long long>(std::llround(height * kEmuPerPoint)));
  }
}

}  // namespace office
