// The kShape part of a form row operation: objects after the row move by its height, objects of a
// removed row are collected for deletion, collapsing and expanding mark the objects of the row, a
// form row item's frame follows changes inside its row, and row keys are renumbered.
#include "core/base/StringHelpers.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/seams/RowKeyServices.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
// A form row item's height by which its row was collapsed.
constexpr WORD kPropCollapsedHeight = 1905;

enum RowOperation : int {
  kRowRemoved = 3,
  kRowInserted = 5,
  kRowExpanded = 6,
  kRowCollapsed = 7,
  kRowResized = 8,
};
// Orders and relations of the operation's key against the object's key.
constexpr int kOrderBefore = 1;
constexpr int kOrderPrefix = 2;
constexpr int kRelationSame = 2;
constexpr int kRelationObjectAncestor = 4;
constexpr int kRelationOperationAncestor = 5;

// The amount as a displacement, negated when asked; the negation of the lowest amount saturates.
std::int32_t Displacement(std::int32_t amount, bool negate)
{
  if (!negate)
    return amount;
  return amount == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -amount;
}
// The change of a form row item's frame bottom for an operation inside its row (y up: a negative
// change lowers the bottom and grows the frame); 0 when the frame stays.
std::int64_t FrameBottomChange(int kind, int relation, std::int32_t amount)
{
  const bool ownRow = relation == kRelationSame || relation == kRelationObjectAncestor;
  switch (kind) {
  case kRowRemoved:
    return relation == kRelationObjectAncestor ? amount : 0;
  case kRowInserted:
    return relation == kRelationObjectAncestor ? -static_cast<std::int64_t>(amount) : 0;
  case kRowExpanded:
  case kRowResized:
    return ownRow ? -static_cast<std::int64_t>(amount) : 0;
  case kRowCollapsed:
    return ownRow ? amount : 0;
  default:
    return 0;
  }
}

// Moves the bottom of the form row item's frame and gives it a rectangle of the new bounds.
void FitRowFrame(kShape& row, int kind, int relation, std::int32_t amount)
{
  kCfWrap* frame = row.Qry_AsCfWrap();
  const std::int64_t change = FrameBottomChange(kind, relation, amount);
  if (frame == nullptr || frame->Qry_Figure() == nullptr || change == 0)
    return;
  SRect bounds = frame->Qry_Figure()->Qry_BoundingRect();
  // 64 bits, then saturated: a bottom near the coordinate limit stays in range.
  const std::int64_t bottom = static_cast<std::int64_t>(bounds.bottom) + change;
  bounds.bottom = static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max()));
  frame->Exec_SetFigure(cfRect(bounds));
}
}  // namespace

void kShape::Exec_FormRowLayout(int kind, const std::string& rowKey, void*, std::int32_t amount, kShape* layer,
                                kMultShapePath* paths)
{
  const RowKeyServices rows = GetRowKeyServices();
  if (!rows.normalize || !rows.order || !rows.relation || !rows.renumber)
    return;
  const std::string placement = Qry_Property(kPropRowPlacement);
  if (placement.empty() || rowKey.empty())
    return;
  const bool formRow = rows.isFormRow && rows.isFormRow(*this);
  const int order = rows.order(rowKey, placement);
  const int relation = rows.relation(rowKey, placement);
  // The object lies in the operation's row or in a row inside it.
  const bool inRow = order == kOrderPrefix && (relation == kRelationSame || relation == kRelationOperationAncestor);

  bool removed = false;
  bool move = false;
  bool up = false;
  switch (kind) {
  case kRowRemoved:
    move = up = order == kOrderBefore;
    removed = inRow;
    break;
  case kRowInserted:
    move = order == kOrderBefore || inRow;
    break;
  case kRowExpanded:
    move = order == kOrderBefore;
    if (inRow) {
      const std::string collapsedBy = Qry_Property(kPropRowHidden);
      if (!collapsedBy.empty() && rows.normalize(collapsedBy) == rows.normalize(rowKey)) {
        // A form row collapsed on its own row before its parent was stays collapsed by itself.
        const bool ownCollapse = formRow && rows.normalize(rowKey) != rows.normalize(placement) &&
                                 AtoiClamped(Qry_Property(kPropCollapsedHeight)) > 0;
        SetProperty(kPropRowHidden, ownCollapse ? placement : std::string());
      }
    }
    break;
  case kRowCollapsed:
    move = up = order == kOrderBefore;
    if (inRow) {
      const std::string collapsedBy = Qry_Property(kPropRowHidden);
      if (collapsedBy.empty() || (formRow && collapsedBy == placement))
        SetProperty(kPropRowHidden, rows.normalize(rowKey));
    }
    break;
  case kRowResized:
    move = order == kOrderBefore;
    break;
  default:
    break;
  }
  if (move)
    Exec_Offset(SPoint(0, Displacement(amount, !up)));
  if (formRow && order == kOrderPrefix)
    FitRowFrame(*this, kind, relation, amount);

  if (removed) {
    if (paths != nullptr)
      paths->AddPath({layer != nullptr ? layer->Qry_Id() : 0, Qry_Id()});
    return;
  }
  const std::string renumbered = rows.renumber(kind, rowKey, placement);
  if (renumbered != placement)
    SetProperty(kPropRowPlacement, renumbered);
  const std::string collapsedBy = Qry_Property(kPropRowHidden);
  if (!collapsedBy.empty() && (kind == kRowRemoved || kind == kRowInserted))
    SetProperty(kPropRowHidden, rows.renumber(kind, rowKey, collapsedBy));
}
