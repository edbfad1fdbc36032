#include "office/document/Tables.h"

#include "office/document/Document.h"
#include "office/document/PropertyOrder.h"
#include "office/document/StoryText.h"
#include "office/package/PackageError.h"

#include <algorithm>
#include <string_view>

namespace office::docx {
namespace {

// Whether `node` lies inside `container`.
bool Within(pugi::xml_node node, pugi::xml_node container)
{
  for (auto up = node; up; up = up.parent())
    if (up == container)
      return true;
  return false;
}

}  // namespace

int Rows::Count() const
{
  return static_cast<int>(std::ranges::distance(m_table.children("w:tr")));
}

void Rows::Add()
{
  // Found from the end, so that a table grown row by row stays linear in its rows.
  pugi::xml_node last = m_table.last_child();
  while (last && !Named(last, "w:tr"))
    last = last.previous_sibling();
  if (!last)
    throw PackageError("The table has no row to add another like.");
  auto row = m_table.insert_copy_after(last, last);
  // A repeated heading row's copy is a body row.
  row.child("w:trPr").remove_child("w:tblHeader");
  for (auto cell : row.children("w:tc")) {
    pugi::xml_node kept;
    for (auto child = cell.first_child(); child;) {
      const auto next = child.next_sibling();
      if (Named(child, "w:tcPr") || (!kept && Named(child, "w:p")))
        kept = Named(child, "w:p") ? child : kept;
      else
        cell.remove_child(child);
      child = next;
    }
    if (!kept)
      kept = cell.append_child("w:p");
    // The paragraph keeps its properties and loses its content; its mark takes the first run's
    // properties, so that text written into the new cell looks like the row's.
    if (const auto properties = kept.child("w:r").child("w:rPr"); properties && !kept.child("w:pPr").child("w:rPr")) {
      auto paragraph = PropertiesOf(kept);
      auto mark = paragraph.child("w:sectPr") ? paragraph.insert_copy_before(properties, paragraph.child("w:sectPr"))
                                              : paragraph.append_copy(properties);
      mark.remove_child("w:rPrChange");
    }
    for (auto child = kept.first_child(); child;) {
      const auto next = child.next_sibling();
      if (!Named(child, "w:pPr"))
        kept.remove_child(child);
      child = next;
    }
  }
}

int Columns::Count() const
{
  if (const auto grid = m_table.child("w:tblGrid"))
    return static_cast<int>(std::ranges::distance(grid.children("w:gridCol")));
  int widest = 0;
  for (auto row : m_table.children("w:tr"))
    widest = std::max(widest, static_cast<int>(std::ranges::distance(row.children("w:tc"))));
  return widest;
}

Table::Table(Document& document, std::string part, pugi::xml_node story, pugi::xml_node table)
    : m_document(&document), m_part(std::move(part)), m_story(story), m_table(table)
{}

Cell Table::GetCell(int row, int column) const
{
  pugi::xml_node found;
  int rowIndex = 0;
  for (auto each : m_table.children("w:tr"))
    if (++rowIndex == row) {
      int columnIndex = 0;
      for (auto cell : each.children("w:tc"))
        if (++columnIndex == column)
          found = cell;
    }
  if (!found)
    throw PackageError("The table has no cell (" + std::to_string(row) + ", " + std::to_string(column) + ").");
  // The cell is the range's story: reading and writing it walks the cell alone, whatever the table and
  // the body around it hold.
  const StoryText map(found);
  return Cell(Range(*m_document, m_part, found, 0, std::max(0, map.Length() - 1)));
}

void Table::Delete()
{
  auto next = m_table.next_sibling();
  while (next && next.type() != pugi::node_element)
    next = next.next_sibling();
  auto parent = m_table.parent();
  if (!Named(next, "w:p"))
    next = parent.insert_child_after("w:p", m_table);
  // Bookmarks with one end in the table and the other outside keep their outside end and move the
  // inside one here.
  std::vector<pugi::xml_node> moved;
  for (const auto& found : m_table.select_nodes(".//w:bookmarkStart | .//w:bookmarkEnd")) {
    const auto marker = found.node();
    const std::string id = marker.attribute("w:id").value();
    const auto partner = m_story.find_node([&](pugi::xml_node node) {
      return node != marker && (Named(node, "w:bookmarkStart") || Named(node, "w:bookmarkEnd")) &&
             id == node.attribute("w:id").value();
    });
    if (partner && !Within(partner, m_table))
      moved.push_back(marker);
  }
  auto before = next.child("w:pPr") ? next.child("w:pPr").next_sibling() : next.first_child();
  for (auto marker : moved)
    before ? next.insert_copy_before(marker, before) : next.append_copy(marker);
  parent.remove_child(m_table);
}

Tables::Tables(const Range& range) : m_document(&range.GetDocument()), m_part(range.Part()), m_story(range.Story())
{
  const StoryText map(m_story);
  // The tables the range starts in, outermost first.
  if (range.Start() < map.Length()) {
    std::vector<pugi::xml_node> holding;
    for (auto up = map.At(range.Start()).node; up && up != m_story; up = up.parent())
      if (Named(up, "w:tbl"))
        holding.insert(holding.begin(), up);
    m_tables = holding;
  }
  for (const auto& found : m_story.select_nodes(".//w:tbl")) {
    const auto table = found.node();
    const int start = map.StartOf(table);
    if (start >= range.Start() && start < range.End() && std::ranges::find(m_tables, table) == m_tables.end() &&
        !std::ranges::any_of(m_tables, [&](pugi::xml_node outer) { return Within(table, outer); }))
      m_tables.push_back(table);
  }
}

Table Tables::Item(int index) const
{
  if (index < 1 || index > Count())
    throw PackageError("There is no table " + std::to_string(index) + ".");
  return Table(*m_document, m_part, m_story, m_tables[static_cast<std::size_t>(index - 1)]);
}

}  // namespace office::docx
