// The walks over the tree of rows that recompute what derives from it: keys from the layout, instance
// indexes, counts and names, XML paths and briefing numbers. Each starts at a temporary root row
// without a key, so its children are the top-level rows.
#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "core/base/StringHelpers.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRows.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/closed/cfRect.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {
// Width times height in floating point, so that large rows cannot overflow.
double Area(const SRect& rect)
{
  return (static_cast<double>(rect.right) - rect.left) * (static_cast<double>(rect.top) - rect.bottom);
}

// The centre of the rectangle lies inside the other, edges included. Compared at twice the scale in
// 64 bits, so a half-unit centre is exact.
bool CentreInside(const SRect& inner, const SRect& outer)
{
  const std::int64_t x2 = std::int64_t{inner.left} + inner.right;
  const std::int64_t y2 = std::int64_t{inner.top} + inner.bottom;
  return x2 >= 2 * std::int64_t{outer.left} && x2 <= 2 * std::int64_t{outer.right} &&
         y2 >= 2 * std::int64_t{outer.bottom} && y2 <= 2 * std::int64_t{outer.top};
}

std::vector<fiFormRow*> ChildRowsOf(const fiFormRow& row, const std::vector<kShape*>& rows)
{
  std::vector<kShape*> children;
  row.Qry_ChildRows(rows, children);
  std::vector<fiFormRow*> out;
  for (kShape* child : children)
    if (auto* childRow = dynamic_cast<fiFormRow*>(child))
      out.push_back(childRow);
  return out;
}

std::vector<formItem*> DirectItemsOf(const fiFormRow& row, const std::vector<kShape*>& items)
{
  std::vector<kShape*> direct;
  row.Qry_DirectItems(items, direct);
  std::vector<formItem*> out;
  for (kShape* shape : direct)
    if (auto* item = dynamic_cast<formItem*>(shape))
      out.push_back(item);
  return out;
}

std::string IndexText(int index)
{
  return std::to_string(index);
}

// The running instance index of the XML-path and briefing walks: it restarts at 0 when the master
// row key changes or a plain row came between.
struct RunningIndex {
  int k = -1;
  std::string master;

  void Reset()
  {
    k = -1;
    master.clear();
  }
  int Next(const fiFormRow& row)
  {
    const std::string own = row.Qry_SavedProperty(formItem::kPropRowKey);
    k = k == -1 || own != master ? 0 : k + 1;
    master = own;
    return k;
  }
};
}  // namespace

void fiFormRow::Exec_AssignDesignKeys(kLayer& layer, const std::vector<kShape*>& rows)
{
  if (TextUtil::Trim(Qry_Property(kPropName)).empty())
    SetProperty(kPropName, kUnnamedName);
  const SRect own = FormRowFrame(*this);
  const double ownArea = Area(own);
  // Candidates: rows whose centre lies in this row and that are smaller.
  std::vector<fiFormRow*> candidates;
  for (kShape* shape : rows) {
    auto* row = dynamic_cast<fiFormRow*>(shape);
    if (row != nullptr && row != this && CentreInside(FormRowFrame(*row), own) && Area(FormRowFrame(*row)) < ownArea)
      candidates.push_back(row);
  }
  // A candidate is a direct child unless a third row holds its centre with an area strictly between.
  std::vector<fiFormRow*> children;
  for (fiFormRow* candidate : candidates) {
    const SRect rect = FormRowFrame(*candidate);
    const double area = Area(rect);
    const bool nested = std::ranges::any_of(rows, [&](const kShape* third) {
      if (third == this || third == candidate || dynamic_cast<const fiFormRow*>(third) == nullptr)
        return false;
      const SRect outer = FormRowFrame(*third);
      const double between = Area(outer);
      return CentreInside(rect, outer) && between > area && between < ownArea;
    });
    if (!nested)
      children.push_back(candidate);
  }
  // Reading order: larger top first (y grows upwards), then smaller left.
  std::ranges::stable_sort(children, [](const fiFormRow* a, const fiFormRow* b) {
    const SRect ra = FormRowFrame(*a);
    const SRect rb = FormRowFrame(*b);
    return ra.top != rb.top ? ra.top > rb.top : ra.left < rb.left;
  });
  const std::string key = Qry_Property(kPropRowKey);
  for (std::size_t j = 0; j < children.size(); ++j) {
    fiFormRow* child = children[j];
    layer.Exec_BringToFront(child->Qry_Id());
    child->SetProperty(kPropRowKey,
                       key.empty() ? IndexText(static_cast<int>(j)) : key + "." + IndexText(static_cast<int>(j)));
    child->Exec_AssignDesignKeys(layer, rows);
  }
}

void fiFormRow::Exec_ClipToWidth(const SRect& area)
{
  SRect rect = FormRowFrame(*this);
  const SRect before = rect;
  rect.left = std::max(rect.left, area.left);
  rect.right = std::min(rect.right, area.right);
  if (rect.left != before.left || rect.right != before.right)
    Exec_SetFigure(cfRect(rect));
}

void fiFormRow::Exec_RecalcRowTree(const std::vector<kShape*>& rows, const std::vector<kShape*>& items, int index)
{
  const std::vector<fiFormRow*> children = ChildRowsOf(*this, rows);
  if (children.empty()) {
    const std::string indexText = Qry_IsRepeating() && index >= 0 ? IndexText(index) : std::string();
    for (formItem* item : DirectItemsOf(*this, items))
      item->Exec_QualifyForRow(*this, indexText);
    return;
  }
  // A running index over the children: a later instance of the same master row counts on; any
  // plain row between restarts it.
  int k = -1;
  std::string previousMaster;
  for (fiFormRow* child : children) {
    std::string indexText;
    if (child->Qry_IsRepeating()) {
      const std::string master = child->Qry_SavedProperty(kPropRowKey);
      k = master == previousMaster ? k + 1 : 0;
      previousMaster = master;
      indexText = IndexText(k);
    } else {
      k = -1;
    }
    child->Exec_QualifyForRow(*this, indexText);
    child->Exec_RecalcRowTree(rows, items, k);
    if (k >= 0)
      child->SetPropertyInt(kPropRowIndex, k);
  }
  // The groups: the instances of one master row under this row, whatever came between them.
  for (fiFormRow* first : children) {
    const std::string master = first->Qry_SavedProperty(kPropRowKey);
    if (!first->Qry_IsRepeating() || first->Qry_PropertyInt(kPropRowIndex) != 0 || master.empty())
      continue;
    std::vector<fiFormRow*> group;
    for (fiFormRow* child : children)
      if (child->Qry_IsRepeating() && child->Qry_SavedProperty(kPropRowKey) == master)
        group.push_back(child);
    for (std::size_t i = 0; i < group.size(); ++i) {
      group[i]->SetPropertyInt(kPropRowIndex, static_cast<int>(i));
      group[i]->SetPropertyInt(kPropRowCount, static_cast<int>(group.size()));
    }
  }
  for (fiFormRow* child : children)
    if (child->Qry_Property(kPropGuid).empty())
      child->SetProperty(kPropGuid, CreateGuidString());
}

void fiFormRow::Exec_AssignXmlPaths(const std::vector<kShape*>& rows, const std::vector<kShape*>& items, int index)
{
  const std::vector<fiFormRow*> children = ChildRowsOf(*this, rows);
  if (children.empty()) {
    const bool counted = Qry_IsRepeating() && index >= 0 && index != kExcludedIndex;
    const std::string indexText = counted ? IndexText(index) : std::string();
    for (formItem* item : DirectItemsOf(*this, items)) {
      if (item->Qry_XmlOutputEnabled() && index != kExcludedIndex)
        item->Exec_QualifyXmlPath(*this, indexText);
      else
        item->SetProperty(kPropXmlPath, "");
    }
    return;
  }
  RunningIndex running;
  for (fiFormRow* child : children) {
    const bool repeating = child->Qry_IsRepeating();
    if (!repeating)
      running.Reset();
    const bool excluded =
        index == kExcludedIndex || (repeating && running.k >= 0 && child->Qry_IsRowEmpty(rows, items));
    if (excluded) {
      child->SetProperty(kPropXmlPath, "");
      child->Exec_AssignXmlPaths(rows, items, kExcludedIndex);
      continue;
    }
    std::string indexText;
    if (repeating)
      indexText = IndexText(running.Next(*child));
    child->Exec_QualifyXmlPath(*this, indexText);
    child->Exec_AssignXmlPaths(rows, items, running.k);
    // The row itself is written only as its GUID under its element.
    const std::string path = child->Qry_Property(kPropXmlPath);
    child->SetProperty(kPropXmlPath, (child->Qry_RowFlags() & kRowGuidInXml) != 0 && !path.empty()
                                         ? TextUtil::TrimRight(path, "/") + "/RowGuid"
                                         : std::string());
  }
}

void fiFormRow::Exec_NumberBriefingItems(const std::vector<kShape*>& rows, const std::vector<kShape*>& items, int index,
                                         int parentIndex)
{
  const std::vector<fiFormRow*> children = ChildRowsOf(*this, rows);
  if (children.empty()) {
    const bool counted = Qry_IsRepeating() && index >= 0 && index != kExcludedIndex;
    const bool parentCounted = parentIndex >= 0 && parentIndex != kExcludedIndex;
    for (formItem* item : DirectItemsOf(*this, items)) {
      std::string indexText = counted ? IndexText(index) : std::string();
      std::string output = item->Qry_SavedProperty(kPropBriefingOutput);
      if (AtoiClamped(output) == 0 || index == kExcludedIndex)
        output.clear();
      if (!indexText.empty())
        item->Exec_ReplaceLegacyIndex(indexText);
      else if (parentCounted && Qry_RowType() == kPlainRow) {
        // A plain row inside an instance numbers its items by that instance.
        indexText = IndexText(parentIndex);
        item->Exec_ReplaceLegacyIndex(indexText);
      }
      item->SetProperty(kPropBriefingOutput, output);
      item->SetProperty(kPropBriefingRow, indexText);
    }
    return;
  }
  const int own = Qry_IsRepeating() ? index : -1;
  RunningIndex running;
  for (fiFormRow* child : children) {
    const bool repeating = child->Qry_IsRepeating();
    if (!repeating)
      running.Reset();
    if (index == kExcludedIndex || (repeating && running.k >= 0 && child->Qry_IsRowEmpty(rows, items))) {
      child->Exec_NumberBriefingItems(rows, items, kExcludedIndex, kExcludedIndex);
      continue;
    }
    child->Exec_NumberBriefingItems(rows, items, repeating ? running.Next(*child) : -1, own);
  }
}
