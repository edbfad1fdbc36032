// The rows that must share an output page with a row: its neighbours bound to it by their affinity
// (20 and 30 above it, 40 below it) and the descendants of a type-30 row.
#include "drawing/rows/FormRows.h"
#include "forms/rows/CRowKey.h"
#include "forms/rows/fiFormRow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fi_form_row_placement {
CRowKey KeyOf(const kShape& shape)
{
  return CRowKey(shape.Qry_Property(kShape::kPropRowPlacement));
}

bool Suppressed(const kShape& row)
{
  return row.Qry_Flag(1, formItem::kSuppressPrint) != 0;
}
}  // namespace fi_form_row_placement

void fiFormRow::Exec_InsertByTop(std::vector<fiFormRow*>& rows, fiFormRow& row)
{
  const std::int32_t top = FormRowFrame(row).top;
  const auto lower =
      std::find_if(rows.begin(), rows.end(), [top](const fiFormRow* other) { return FormRowFrame(*other).top < top; });
  rows.insert(lower, &row);
}

void fiFormRow::Qry_PlacementBlock(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                                   const std::string& pageId, std::vector<fiFormRow*>& out) const
{
  const auto at = std::find(rows.begin(), rows.end(), this);
  if (at == rows.end())
    return;
  const std::ptrdiff_t p = at - rows.begin();
  const CRowKey key = fi_form_row_placement::KeyOf(*this);
  const std::string master = Qry_SavedProperty(kPropRowKey);
  const bool repeating = Qry_IsRepeating();
  const auto sameGroup = [&](const fiFormRow& other) {
    return repeating && other.Qry_IsRepeating() && other.Qry_SavedProperty(kPropRowKey) == master;
  };

  // Back from the row: affinities 20 and 30 bind the rows above it.
  std::ptrdiff_t start = p;
  for (std::ptrdiff_t i = p - 1; i >= 0; --i) {
    const auto* other = dynamic_cast<const fiFormRow*>(rows[static_cast<std::size_t>(i)]);
    if (other == nullptr)
      continue;
    const CRowKey otherKey = fi_form_row_placement::KeyOf(*other);
    if (!otherKey.IsSiblingOf(key)) {
      if (otherKey.IsAncestorOf(key))
        break;
      continue;
    }
    // Suppressed siblings and instances of this row's own group are passed over.
    if (fi_form_row_placement::Suppressed(*other) || sameGroup(*other))
      continue;
    const int affinity = other->Qry_PropertyInt(kPropAffinity);
    if (other->Qry_IsRepeating() || affinity == 0 || affinity == kBoundBelow)
      break;
    if (affinity == kBoundAbove || affinity == kBoundSibling)
      start = i;
  }

  // On from the row: affinity 40 binds the rows below it; empty instances of its own group are
  // passed over.
  std::ptrdiff_t end = p;
  for (std::ptrdiff_t i = p + 1; i < static_cast<std::ptrdiff_t>(rows.size()); ++i) {
    const auto* other = dynamic_cast<const fiFormRow*>(rows[static_cast<std::size_t>(i)]);
    if (other == nullptr || !fi_form_row_placement::KeyOf(*other).IsSiblingOf(key))
      break;
    if (fi_form_row_placement::Suppressed(*other))
      continue;
    if (other->Qry_IsRepeating()) {
      if (sameGroup(*other) && other->Qry_IsRowEmpty(rows, items))
        continue;
      break;
    }
    if (other->Qry_PropertyInt(kPropAffinity) != kBoundBelow)
      break;
    end = i;
  }

  const bool leaf = !Qry_HasChildRows(rows);
  std::vector<fiFormRow*> joined;
  for (std::ptrdiff_t i = start; i <= end; ++i) {
    auto* other = dynamic_cast<fiFormRow*>(rows[static_cast<std::size_t>(i)]);
    if (other == nullptr || i == p || other->Qry_RowType() == kSummaryRow || fi_form_row_placement::Suppressed(*other))
      continue;
    const std::string placedOn = other->Qry_Property(kPropPlacedOn);
    if (!placedOn.empty() && placedOn == pageId)
      continue;
    const int affinity = other->Qry_PropertyInt(kPropAffinity);
    const bool joins = (affinity == kBoundAbove && placedOn.empty()) ||
                       (affinity == kBoundSibling && fi_form_row_placement::KeyOf(*other).IsSiblingOf(key)) ||
                       (affinity == kBoundBelow && leaf);
    if (joins)
      Exec_InsertByTop(joined, *other);
  }

  // A type-30 row brings its descendants directly after it, in layer order.
  for (fiFormRow* member : joined) {
    out.push_back(member);
    if (member->Qry_RowType() != kReservedRow)
      continue;
    const CRowKey memberKey = fi_form_row_placement::KeyOf(*member);
    for (kShape* row : rows)
      if (auto* descendant = dynamic_cast<fiFormRow*>(row);
          descendant != nullptr && fi_form_row_placement::KeyOf(*row).IsDescendantOf(memberKey))
        out.push_back(descendant);
  }
  if (Qry_RowType() == kReservedRow)
    for (kShape* row : rows)
      if (auto* descendant = dynamic_cast<fiFormRow*>(row);
          descendant != nullptr && fi_form_row_placement::KeyOf(*row).IsDescendantOf(key))
        out.push_back(descendant);
}
