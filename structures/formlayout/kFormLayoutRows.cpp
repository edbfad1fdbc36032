#include "forms/rows/fiFormRow.h"
#include "structures/formlayout/flElement.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"

#include <algorithm>

namespace {

// Properties the row takes from or loses to its tag.
constexpr WORD kDescription = 19;
constexpr WORD kFormRowType = 1901;
// A FormRowType whose row ends at the first vertical line to the right of its tag.
constexpr int kRowToFirstDivider = 40;

// The flag bits a row copies from its tag: source set and bit, target set and bit.
struct FlagCopy {
  int fromSet;
  DWORD fromBit;
  int toSet;
  DWORD toBit;
};
constexpr FlagCopy kFlagCopies[] = {
    {14, 0x1, 13, 0x1}, {14, 0x4, 6, 0x10000},          {1, 0x4000000, 1, 0x4000000},   {1, 0x2000, 1, 0x2000},
    {14, 0x8, 13, 0x8}, {1, 0x20000000, 1, 0x20000000}, {1, 0x40000000, 1, 0x40000000},
};

// The lines bounding the cell to the right of a tag; null where the cell is open.
struct Cell {
  const kShape* nearest = nullptr;
  const kShape* rightmost = nullptr;
  const kShape* above = nullptr;
  const kShape* below = nullptr;
};

SPoint StartOf(const kShape* line)
{
  return static_cast<const flLine*>(line)->Qry_Start();
}
SPoint EndOf(const kShape* line)
{
  return static_cast<const flLine*>(line)->Qry_End();
}

// The cell around the probe point M: the vertical lines right of M whose y range holds M.y, then the
// horizontal lines through the probe point halfway to the nearest of them.
Cell FindCell(SPoint probe, const std::vector<kShape*>& verticals, const std::vector<kShape*>& horizontals)
{
  Cell cell;
  for (const kShape* line : verticals) {
    const std::int32_t low = std::min(StartOf(line).y, EndOf(line).y);
    const std::int32_t high = std::max(StartOf(line).y, EndOf(line).y);
    if (probe.y < low || probe.y > high || StartOf(line).x <= probe.x)
      continue;
    if (cell.nearest == nullptr)
      cell.nearest = line;
    cell.rightmost = line;
  }
  if (cell.nearest == nullptr)
    return cell;
  // Halfway to the nearest vertical line, in integer division of the 64-bit difference.
  probe.x = SaturateCoordinate(probe.x + (std::int64_t{StartOf(cell.nearest).x} - probe.x) / 2);
  for (const kShape* line : horizontals) {
    const std::int32_t left = std::min(StartOf(line).x, EndOf(line).x);
    const std::int32_t right = std::max(StartOf(line).x, EndOf(line).x);
    if (probe.x < left || probe.x > right)
      continue;
    // The y axis grows upwards: the last line under the probe is the nearest below it, the first
    // over it the nearest above; a line at the probe's height is neither.
    if (StartOf(line).y < probe.y)
      cell.below = line;
    else if (StartOf(line).y > probe.y) {
      cell.above = line;
      break;
    }
  }
  return cell;
}

// The row of a tag over its closed cell, carrying the tag's properties, style and flags.
std::unique_ptr<kShape> MakeRow(flElement& tag, const kShape& host, const Cell& cell)
{
  const kShape* right = cell.rightmost;
  if (tag.Qry_PropertyInt(kFormRowType) == kRowToFirstDivider && cell.nearest != cell.rightmost)
    right = cell.nearest;
  const SRect area(StartOf(&host).x, StartOf(cell.above).y, StartOf(right).x, StartOf(cell.below).y);
  auto row = std::make_unique<fiFormRow>(cfRect(area));
  row->SetProperty(formItem::kPropName, "row");
  row->CopyProperties(tag);
  row->Qry_Style().ResetFrom(tag.Qry_Style());
  const std::string name = tag.GetName();
  row->SetProperty(kDescription, name);
  for (const FlagCopy& copy : kFlagCopies)
    row->SetFlag(copy.toSet, copy.toBit, tag.Qry_Flag(copy.fromSet, copy.fromBit) != 0);
  row->SetProperty(fiFormRow::kPropFirstEdit, {});
  return row;
}

}  // namespace

void kFormLayout::Exec_BuildFormRows(std::vector<std::unique_ptr<kShape>>& rows)
{
  std::vector<kShape*> tags;
  std::vector<kShape*> verticals;
  std::vector<kShape*> horizontals;
  m_members.Qry_Elements(tags);
  m_members.Qry_VerticalLines(verticals);
  m_members.Qry_HorizontalLines(horizontals);
  for (kShape* shape : tags) {
    auto* tag = dynamic_cast<flElement*>(shape);
    kShape* host = nullptr;
    if (tag == nullptr || !m_members.Lookup(static_cast<DWORD>(tag->Qry_HostId()), host) ||
        dynamic_cast<flLine*>(host) == nullptr)
      continue;
    const Cell cell = FindCell(tag->Qry_Segment().Qry_MidPoint(), verticals, horizontals);
    if (cell.rightmost != nullptr && cell.above != nullptr && cell.below != nullptr)
      rows.push_back(MakeRow(*tag, *host, cell));
  }
}
