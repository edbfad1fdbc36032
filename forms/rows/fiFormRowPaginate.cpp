// A row flowed onto fixed-size output pages: headers and footers on every page, page breaks, the
// block of bound rows that must fit together, the copies of its lines and items, frames of its
// ancestor rows, and an auto-growing text or viewport that fills the page and continues on the next.
#include "core/base/Log.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormRows.h"
#include "forms/items/fiText.h"
#include "forms/rows/CRowKey.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/closed/cfRect.h"
#include "platform/afx/TextUtil.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>

namespace fi_form_row_paginate {
constexpr char kLinesLayer[] = "Form Lines";
constexpr char kEntryLayer[] = "Form Entry";
constexpr char kContinuedPlaceholder[] = "ContinuedFromPageNumber";

// Saturates instead of wrapping: 2147483700 becomes 2147483647. Sums of coordinates are formed in
// 64 bits and brought back through here.
std::int32_t Clamped(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// This text is what kPropPlacedOn holds for a placed row; an empty property means not placed yet.
std::string PageIdText(const kDrawing& page)
{
  return std::to_string(static_cast<int>(page.Qry_Id()));
}

// The remaining rectangle's height (top - bottom), 64 bits.
std::int64_t HeightOf(const SRect& rect)
{
  return std::int64_t{rect.top} - rect.bottom;
}

bool Suppressed(const kShape& row)
{
  return row.Qry_Flag(1, formItem::kSuppressPrint) != 0;
}

fiFormRow* RowByKey(const std::vector<kShape*>& rows, const CRowKey& key)
{
  for (kShape* row : rows)
    if (CRowKey(row->Qry_Property(kShape::kPropRowPlacement)) == key)
      return dynamic_cast<fiFormRow*>(row);
  return nullptr;
}

// The row on the page's "Form Entry" layer keyed `key`; null when none.
kShape* PageRowByKey(kDrawing& page, const std::string& key)
{
  const kLayer* entry = page.Qry_Layer(kEntryLayer);
  return entry != nullptr ? entry->Qry_FormRowByKey(key) : nullptr;
}

void SetFrame(kShape& row, const SRect& rect)
{
  if (kCfWrap* frame = row.Qry_AsCfWrap())
    frame->Exec_SetFigure(cfRect(rect));
}

// The pass-2 work of one leaf row, named so that the steps read in order.
class RowFlow {
public:
  RowFlow(fiFormRow& row, const PrintRowLayout& layout)
      : m_row(row), m_layout(layout), m_pageId(PageIdText(layout.host))
  {}

  // False tells the caller that the page is done, either because the row has to wait or because no
  // height is left; true lets the next row follow on the same page.
  bool Run()
  {
    if (Suppressed(m_row)) {
      m_row.SetProperty(fiFormRow::kPropPlacedOn, m_pageId);
      return true;
    }
    // On a page with nothing taken off yet, a wanted break and a block that is too tall are both
    // ignored. Otherwise the row would be sent on from one empty page to the next without end.
    const bool emptyPage = m_layout.current == m_layout.page;
    std::vector<fiFormRow*> block;
    const bool breakWanted = Qry_BuildBlock(block);
    if (breakWanted && !emptyPage)
      return false;
    const std::int64_t needed = Qry_NeededHeight(block);
    const std::int64_t remaining = HeightOf(m_layout.current);
    if (remaining < needed && !emptyPage)
      return false;

    // What the page still has free once the block is in, which an auto-grow row takes.
    const std::int64_t free = remaining - needed;
    std::string overflow;
    fiText* split = nullptr;
    if (m_row.Qry_Flag(formItem::kFlagSet, formItem::kRowTextAuto) != 0) {
      if (fiText* text = m_row.Qry_AutoGrowText(m_layout.items)) {
        // The text's own height is already part of the needed height, so it is added back: with
        // 1000 left, 700 needed and a text of 300, free is 300 and the text may take 600. On an
        // empty page free can be negative, which is why the sum is held at 0 or above.
        const std::int64_t own = FormRowHeight(*text);
        split = m_row.Exec_SplitAutoGrowText(m_layout.dc, m_layout.form, m_layout.items,
                                             Clamped(std::max<std::int64_t>(0, own + free)), emptyPage, overflow);
      } else {
        const std::int64_t margin = m_layout.form.Qry_Scale().TwipsToLogical(fiFormRow::kViewportMarginTwips);
        m_row.Exec_GrowViewport(m_layout.form, m_layout.items, Clamped(free - margin));
      }
    }
    // The block is placed after the growth because placing copies the shapes; copies made earlier
    // would show the old height.
    for (fiFormRow* member : block)
      member->Exec_PlaceOnPage(m_layout, true);
    if (split != nullptr) {
      // The rest goes onto the next page: the row is unplaced again and the page is closed.
      m_row.SetProperty(fiFormRow::kPropPlacedOn, "");
      // The page now has its copy of the first part, so the row itself becomes the remainder: it
      // takes the overflow text and loses the continued mark, which a further split sets again.
      split->Exec_SetTextValue(overflow);
      split->SetEditState(split->Qry_EditState() & ~fiText::kContinued);
      m_layout.current.bottom = m_layout.current.top;
    }
    return HeightOf(m_layout.current) > 0;
  }

private:
  // The block of this row and of its unplaced ancestors of affinity 0; whether a page break is
  // wanted before it.
  bool Qry_BuildBlock(std::vector<fiFormRow*>& block) const
  {
    block.push_back(&m_row);
    std::vector<fiFormRow*> bound;
    m_row.Qry_PlacementBlock(m_layout.rows, m_layout.items, m_pageId, bound);
    for (fiFormRow* member : bound)
      fiFormRow::Exec_InsertByTop(block, *member);
    const int own = m_row.Qry_PropertyInt(fiFormRow::kPropPageBreak);
    // Mode 2 breaks before each instance, mode 1 only before the one with row index 0.
    bool wanted = own == 2 || (own == 1 && m_row.Qry_PropertyInt(formItem::kPropRowIndex) == 0);
    // For "2.1.0" this looks at "2.1", then "2". It stops at the first ancestor that is missing,
    // already placed or of another affinity, so nothing above that one counts. Since
    // Exec_PlaceOnPage marks ancestors as placed, an ancestor brings in its bound rows and its
    // break only with the first of its rows.
    for (CRowKey up = CRowKey(m_row.Qry_Property(kShape::kPropRowPlacement)).GetParentKey(); !up.IsEmpty();
         up = up.GetParentKey())
    {
      fiFormRow* ancestor = RowByKey(m_layout.rows, up);
      if (ancestor == nullptr || !ancestor->Qry_Property(fiFormRow::kPropPlacedOn).empty() ||
          ancestor->Qry_PropertyInt(fiFormRow::kPropAffinity) != 0)
        break;
      bound.clear();
      ancestor->Qry_PlacementBlock(m_layout.rows, m_layout.items, m_pageId, bound);
      for (fiFormRow* member : bound)
        if (std::find(block.begin(), block.end(), member) == block.end())
          fiFormRow::Exec_InsertByTop(block, *member);
      const int mode = ancestor->Qry_PropertyInt(fiFormRow::kPropPageBreak);
      const int index = ancestor->Qry_PropertyInt(formItem::kPropRowIndex);
      // Ancestors also know mode 3, which breaks between instances: index 0 gives no break, index
      // 1 does.
      wanted = wanted || mode == 2 || (mode == 1 && index == 0) || (mode == 3 && index > 0);
    }
    return wanted;
  }

  // The heights of the distinct rows of the block, anchored rows left out.
  static std::int64_t Qry_NeededHeight(const std::vector<fiFormRow*>& block)
  {
    // Anchored rows use up no height, as Exec_PlaceAnchored leaves the remaining rectangle alone;
    // the set keeps a repeated row from counting twice.
    std::set<const fiFormRow*> counted;
    std::int64_t sum = 0;
    for (const fiFormRow* member : block)
      if (member->Qry_RowType() != fiFormRow::kAnchoredRow && counted.insert(member).second)
        sum += FormRowHeight(*member);
    return sum;
  }

  fiFormRow& m_row;
  const PrintRowLayout& m_layout;
  const std::string m_pageId;
};
}  // namespace fi_form_row_paginate

// Pass 0 clears the marks that the other two read, so it has to come first: a stale mark would
// make an ancestor look placed and a header look continued. Pass 1 sets headers and footers, pass
// 2 flows the rows, and only pass 2 can return false.
bool fiFormRow::Exec_Paginate(const PrintRowLayout& layout)
{
  switch (layout.pass) {
  case 0:
    SetProperty(kPropPlacedOn, "");
    return true;
  case 1: {
    const int affinity = Qry_PropertyInt(kPropAffinity);
    if (affinity == kPageHeader || affinity == kPageFooter)
      Exec_PlaceOnPage(layout, affinity == kPageHeader);
    return true;
  }
  case 2:
    return fi_form_row_paginate::RowFlow(*this, layout).Run();
  default:
    return true;
  }
}

// Puts copies of the row at the top or bottom edge of the remaining rectangle, then shrinks that
// rectangle, which the rows of the page share, by the row's height. The source shapes stay where
// they are.
void fiFormRow::Exec_PlaceOnPage(const PrintRowLayout& layout, bool atTop)
{
  if (Qry_RowType() == kAnchoredRow) {
    Exec_PlaceAnchored(layout, atTop);
    return;
  }
  const std::string key = Qry_Property(kPropRowKey);
  if (key.empty())
    return;
  const std::int64_t height = FormRowHeight(*this);
  SRect& current = layout.current;
  // A reserved row is copied on its first placement without using up height, and from then on only
  // uses up height without being copied.
  if (Qry_RowType() == kReservedRow && !Qry_Property(kPropPlacedOn).empty()) {
    // Placed before: only its room is kept free.
    if (atTop)
      current.top = fi_form_row_paginate::Clamped(current.top - height);
    else
      current.bottom = fi_form_row_paginate::Clamped(current.bottom + height);
    return;
  }
  // Measured on the form: with the remaining top at 9000 and the row's top at 7500 the copies move
  // by 1500; a footer whose bottom is 800 moves by -300 to a remaining bottom of 500.
  const SRect frame = FormRowFrame(*this);
  // The offset that puts the row's edge on the remaining rectangle's edge.
  const std::int32_t dy = fi_form_row_paginate::Clamped(atTop ? std::int64_t{current.top} - frame.top
                                                              : std::int64_t{current.bottom} - frame.bottom);
  Exec_CopyLinesToPage(layout.form, layout.host, key, dy);
  Exec_CopyItemsToPage(layout.host, layout.items, dy);
  if (Qry_RowType() != kReservedRow) {
    if (atTop)
      current.top = fi_form_row_paginate::Clamped(current.top - height);
    else
      current.bottom = fi_form_row_paginate::Clamped(current.bottom + height);
  }

  // Every ancestor gets a frame on the page that reaches over the moved row.
  const SRect moved(frame.left, fi_form_row_paginate::Clamped(std::int64_t{frame.top} + dy), frame.right,
                    fi_form_row_paginate::Clamped(std::int64_t{frame.bottom} + dy));
  const std::string pageId = fi_form_row_paginate::PageIdText(layout.host);
  for (CRowKey up = CRowKey(key).GetParentKey(); !up.IsEmpty(); up = up.GetParentKey()) {
    const std::string upKey = up.ToString();
    if (kShape* existing = fi_form_row_paginate::PageRowByKey(layout.host, upKey)) {
      const SRect was = FormRowFrame(*existing);
      // The union of both frames. As y grows upwards, the top takes the larger value and the
      // bottom the smaller: 900 to 700 joined with 700 to 550 gives 900 to 550.
      fi_form_row_paginate::SetFrame(*existing,
                                     SRect(std::min(was.left, moved.left), std::max(was.top, moved.top),
                                           std::max(was.right, moved.right), std::min(was.bottom, moved.bottom)));
      continue;
    }
    fiFormRow* source = fi_form_row_paginate::RowByKey(layout.rows, up);
    kLayer* entry = layout.host.Qry_Layer(fi_form_row_paginate::kEntryLayer);
    if (source == nullptr || entry == nullptr)
      continue;
    std::unique_ptr<kShape> clone = source->Clone();
    const SRect sourceFrame = FormRowFrame(*source);
    // The new frame has the ancestor's own width but only the height of the row just placed; later
    // rows stretch it through the branch above.
    fi_form_row_paginate::SetFrame(*clone, SRect(sourceFrame.left, moved.top, sourceFrame.right, moved.bottom));
    // At the back, so that the frame lies behind the items copied above.
    entry->Exec_AddShapeAtBack(std::move(clone), false);
    source->SetProperty(kPropPlacedOn, pageId);
  }
  // Set last, since Exec_CopyItemsToPage reads the mark to tell a first placement from a later
  // one.
  SetProperty(kPropPlacedOn, pageId);
}

// An anchored row keeps its place relative to its parent: the offset is the one that would bring
// the parent's edge to the remaining rectangle's edge. It uses up no height and adds no ancestor
// frames, and a top-level row, having no parent, is not placed.
void fiFormRow::Exec_PlaceAnchored(const PrintRowLayout& layout, bool atTop)
{
  const CRowKey key(Qry_Property(kPropRowKey));
  const fiFormRow* parent =
      key.Qry_Length() > 1 ? fi_form_row_paginate::RowByKey(layout.rows, key.GetParentKey()) : nullptr;
  if (parent == nullptr)
    return;
  const SRect frame = FormRowFrame(*parent);
  const std::int32_t dy = fi_form_row_paginate::Clamped(atTop ? std::int64_t{layout.current.top} - frame.top
                                                              : std::int64_t{layout.current.bottom} - frame.bottom);
  Exec_CopyLinesToPage(layout.form, layout.host, key.ToString(), dy);
  Exec_CopyItemsToPage(layout.host, layout.items, dy);
  SetProperty(kPropPlacedOn, fi_form_row_paginate::PageIdText(layout.host));
}

// Lines belong to a row through the placement property and must match the key exactly, so lines of
// child rows come with their own rows.
void fiFormRow::Exec_CopyLinesToPage(kDrawing& form, kDrawing& page, const std::string& key, std::int32_t dy)
{
  const kLayer* lines = form.Qry_Layer(fi_form_row_paginate::kLinesLayer);
  kLayer* target = page.Qry_Layer(fi_form_row_paginate::kLinesLayer);
  if (lines == nullptr || target == nullptr || key.empty())
    return;
  std::vector<std::unique_ptr<kShape>> copies;
  for (const auto& member : lines->Qry_Shapes().Qry_Members())
    if (member->Qry_Property(kPropRowPlacement) == key)
      if (std::unique_ptr<kShape> copy = member->Clone()) {
        copy->Exec_Offset(SPoint(0, dy));
        copies.push_back(std::move(copy));
      }
  for (std::unique_ptr<kShape>& copy : copies)
    target->Exec_AddShape(std::move(copy), false);
}

void fiFormRow::Exec_CopyItemsToPage(kDrawing& page, const std::vector<kShape*>& items, std::int32_t dy) const
{
  kLayer* target = page.Qry_Layer(fi_form_row_paginate::kEntryLayer);
  const std::string key = Qry_Property(kPropRowKey);
  if (target == nullptr || key.empty())
    return;
  // A header shows "continued from" only from the second page it is placed on.
  const bool placedBefore = !Qry_Property(kPropPlacedOn).empty();
  for (const kShape* item : items) {
    if (item->Qry_Property(kPropRowKey) != key)
      continue;
    if (!placedBefore &&
        TextUtil::EqualsNoCase(item->Qry_Property(kPropLinkItem), fi_form_row_paginate::kContinuedPlaceholder))
      continue;
    if (std::unique_ptr<kShape> copy = item->Clone()) {
      copy->Exec_Offset(SPoint(0, dy));
      target->Exec_AddShape(std::move(copy), false);
    }
  }
}

fiText* fiFormRow::Qry_AutoGrowText(const std::vector<kShape*>& items) const
{
  const std::string key = Qry_Property(kPropRowKey);
  for (kShape* item : items)
    if (auto* text = dynamic_cast<fiText*>(item);
        text != nullptr && text->Qry_Property(kPropRowKey) == key && text->Qry_Flag(kFlagSet, kRowTextAuto) != 0)
      return text;
  return nullptr;
}

kShape* fiFormRow::Qry_AutoGrowViewport(const std::vector<kShape*>& items) const
{
  const std::string key = Qry_Property(kPropRowKey);
  for (kShape* item : items)
    if (IsOfClassNamed(*item, "fiDrView") && item->Qry_Property(kPropRowKey) == key &&
        item->Qry_Flag(kFlagSet, kRowTextAuto) != 0)
      return item;
  return nullptr;
}

// Returns the text only if a part is left for the next page; null also covers a text that fitted
// whole, whose height may still have changed.
fiText* fiFormRow::Exec_SplitAutoGrowText(SDC& dc, kDrawing& form, const std::vector<kShape*>& items,
                                          std::int32_t available, bool emptyPage, std::string& overflow)
{
  static constexpr char kSignature[] =
      "fiText* fiFormRow::Exec_SplitAutoGrowText(SDC&, kDrawing&, const std::vector<kShape*>&, std::int32_t, bool, "
      "std::string&)";
  overflow.clear();
  fiText* text = Qry_AutoGrowText(items);
  if (text == nullptr)
    return nullptr;
  const std::int64_t before = FormRowHeight(*text);
  const std::string whole = text->Qry_TextValue();
  bool split = text->Exec_FitToHeight(dc, available, overflow);
  if (split && emptyPage && text->Qry_TextValue().empty()) {
    // Nothing fits even an empty page: its first line (up to and with its line break) stays here in
    // an item cut to the page, so that the flow moves on.
    LogStatement(kLogWarning, kSignature, "forms", __LINE__).Stream()
        << "A line of the auto-grow text " << text->Qry_Property(kPropName) << " is taller than the output page";
    // "ab\r\ncd" keeps "ab\r\n" and passes on "cd"; a lone "\n" counts as one character, so
    // "ab\ncd" keeps "ab\n". Without a line break the whole text stays, the overflow is empty and
    // there is no split.
    std::size_t end = whole.find_first_of("\r\n");
    if (end != std::string::npos)
      end += whole.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    overflow = end == std::string::npos ? std::string() : whole.substr(end);
    text->Exec_SetTextValue(whole.substr(0, end));
    split = !overflow.empty();
    const SRect bounds = FormRowFrame(*text);
    fi_form_row_paginate::SetFrame(
        *text, SRect(bounds.left, bounds.top, bounds.right,
                     fi_form_row_paginate::Clamped(std::int64_t{bounds.top} - std::max<std::int32_t>(available, 1))));
  }
  if (split) {
    // The mark goes onto the page with the copy made by Exec_PlaceOnPage; RowFlow then removes it
    // from the source.
    text->SetEditState(text->Qry_EditState() | fiText::kContinued);
    text->SetProperty(kPropOverflowForm, "");
  }
  // The row and what follows it follow the text's new height.
  const std::int64_t change = FormRowHeight(*text) - before;
  if (change != 0)
    form.Ntfy_RowOperation(CRowKey::RowOpShift, Qry_Property(kPropRowKey), fi_form_row_paginate::Clamped(change),
                           nullptr);
  return split ? text : nullptr;
}

void fiFormRow::Exec_GrowViewport(kDrawing& form, const std::vector<kShape*>& items, std::int32_t extra)
{
  kShape* viewport = Qry_AutoGrowViewport(items);
  if (viewport == nullptr)
    return;
  const SRect bounds = FormRowFrame(*viewport);
  // The extra height and the viewport's distance above the row's bottom.
  const std::int64_t grow = std::int64_t{extra} + bounds.bottom - FormRowFrame(*this).bottom;
  // With 500 extra, a viewport bottom at 1200 and a row bottom at 1000, grow is 700, and the new
  // bottom of 500 lies 500 below the old row bottom. Zero or less leaves the viewport alone, so it
  // never shrinks here.
  if (grow <= 0)
    return;
  fi_form_row_paginate::SetFrame(
      *viewport, SRect(bounds.left, bounds.top, bounds.right, fi_form_row_paginate::Clamped(bounds.bottom - grow)));
  form.Ntfy_RowOperation(CRowKey::RowOpShift, Qry_Property(kPropRowKey), fi_form_row_paginate::Clamped(grow), nullptr);
}
