/*
 * Owns the entry items and keeps track of which one has the focus. Leaving deactivates an item at
 * once, while the enter that follows is posted to the window and comes back through Exec_Enter, so
 * the handler that left the old item can finish first. The focus and target are indexes into
 * m_items, with -1 for none. Row requests waiting in the message queue can rebuild the whole list
 * in the middle of a move, after which earlier item pointers no longer hold.
 */
#include "forms/entry/FormEntryItems.h"

#include "afx/MessageTarget.h"
#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feItem.h"
#include "forms/entryrules/EntryFocusRules.h"

#include <string>

FormEntryItems::FormEntryItems(IFormEntryWindow& window) : m_window(window) {}

FormEntryItems::~FormEntryItems() = default;

void FormEntryItems::Exec_BuildEntryItems(std::vector<std::unique_ptr<feItem>> items)
{
  // Assigning destroys any items held before without releasing their controls, so
  // Exec_FreeEntryItems has to run first. The focus index is not touched here.
  m_items = std::move(items);
  for (int index = 0; index < Qry_Count(); ++index)
    m_items[static_cast<std::size_t>(index)]->Bind(&m_window, index);
}

void FormEntryItems::Exec_FreeEntryItems()
{
  for (const std::unique_ptr<feItem>& item : m_items)
    item->Exec_ReleaseControl();
  m_items.clear();
  m_focus = -1;
  m_target = -1;
  m_nextControlId = kFirstControlId;
}

void FormEntryItems::Exec_LeaveAll()
{
  // The focused item first, so its value is committed before anything else goes.
  if (feItem* focused = Qry_FocusedItem(); focused != nullptr && focused->Qry_IsActive())
    focused->Exec_Deactivate();
  for (const std::unique_ptr<feItem>& item : m_items) {
    if (item->Qry_IsActive())
      item->Exec_Deactivate();
  }
  // The frame is invalidated while m_focus still names the item it surrounds; after the reset that
  // item can't be found through this class.
  m_window.Exec_InvalidateFocusFrame();
  m_focus = -1;
  m_target = -1;
}

feItem* FormEntryItems::Qry_Item(int index) const
{
  if (index < 0 || index >= Qry_Count())
    return nullptr;
  return m_items[static_cast<std::size_t>(index)].get();
}

int FormEntryItems::Qry_HitItem(const SPoint& world) const
{
  for (int index = 0; index < Qry_Count(); ++index) {
    // World bounds: y grows upwards, so the top is above the bottom.
    const SRect& bounds = m_items[static_cast<std::size_t>(index)]->Qry_Bounds();
    // Both edges count, so on a border shared by two items, say a right of 100 and a left of 100,
    // the lower index wins.
    if (bounds.left <= world.x && world.x <= bounds.right && bounds.bottom <= world.y && world.y <= bounds.top)
      return index;
  }
  return -1;
}

std::vector<bool> FormEntryItems::Qry_CanFocusAll() const
{
  std::vector<bool> canFocus;
  canFocus.reserve(m_items.size());
  for (const std::unique_ptr<feItem>& item : m_items)
    canFocus.push_back(item->Qry_CanFocus());
  return canFocus;
}

int FormEntryItems::Qry_NextFocusable(int start, bool forward) const
{
  return entry_focus::Qry_NextFocusable(Qry_CanFocusAll(), start, forward);
}

bool FormEntryItems::Exec_Enter(int index, std::optional<POINT> click, const ShowItem& show)
{
  // Only the latest request to enter counts.
  DropQueuedEnters();
  // Runs before m_focus changes so the old item's frame is repainted, and again after the
  // activation for the new one. An index outside the list leaves m_focus as it was.
  m_window.Exec_InvalidateFocusFrame();
  if (Qry_Item(index) == nullptr)
    return false;
  m_focus = index;
  if (!m_items[static_cast<std::size_t>(index)]->Qry_CanFocus()) {
    // If item 2 can't take the focus and item 3 can, entering 2 sets m_focus to 3. When no item
    // can, m_focus is left at -1 and nothing is activated.
    m_focus = Qry_NextFocusable(index, true);
    if (m_focus < 0)
      return false;
  }
  feItem& item = *m_items[static_cast<std::size_t>(m_focus)];
  // Placing the view comes before the activation because a scroll moves the rectangle the control
  // goes over, and show may clear click through its reference.
  const RECT rect = show(item, click);
  item.Exec_Activate(rect, click);
  m_window.Exec_InvalidateFocusFrame();
  return true;
}

void FormEntryItems::DropQueuedEnters() const
{
  // Each queued 1751 may carry a click block, which becomes this side's to free.
  for (const PostedMessage& message : TakeMessages(m_window.Qry_MessageTarget(), Messages::kEnterItem))
    std::unique_ptr<POINT>(reinterpret_cast<POINT*>(message.lParam)).reset();
}

bool FormEntryItems::Exec_RunQueuedRowRequests()
{
  const TargetId target = m_window.Qry_MessageTarget();
  // Both kinds leave the queue before either is run, so a request posted during the handling waits
  // for a later call. The chosen one is sent, not posted, so its work is done when SendMessage
  // returns.
  const std::vector<PostedMessage> dynamicRows = TakeMessages(target, Messages::kAddDynamicRow);
  const std::vector<PostedMessage> formRows = TakeMessages(target, Messages::kAddFormRow);
  // A dynamic row wins: the form row requests queued with it are dropped.
  if (!dynamicRows.empty()) {
    const PostedMessage& last = dynamicRows.back();
    m_window.SendMessage(last.msg, last.wParam, last.lParam);
    DropQueuedEnters();
    return true;
  }
  if (!formRows.empty()) {
    const PostedMessage& last = formRows.back();
    m_window.SendMessage(last.msg, last.wParam, last.lParam);
    // The new row's first item takes the focus itself.
    if (last.wParam == form_entry::kAddRowFocusNew)
      return false;
    DropQueuedEnters();
  }
  return true;
}

void FormEntryItems::Exec_Leave(int index)
{
  if (feItem* item = Qry_Item(index))
    item->Exec_Deactivate();
}

void FormEntryItems::Exec_LeaveToNext(int index)
{
  Exec_Leave(index);
  if (!Exec_RunQueuedRowRequests())
    return;
  // The focusable list and m_focus are read only now, because a row request may have replaced the
  // items since the leave.
  const entry_focus::FocusMove move = entry_focus::Qry_NextItemMove(Qry_CanFocusAll(), index, m_focus);
  if (move.kind == entry_focus::FocusMove::Kind::kStepForm)
    PostStepForm(move.value);
  else if (move.kind == entry_focus::FocusMove::Kind::kEnter)
    PostEnter(move.value);
}

void FormEntryItems::Exec_LeaveToPrevious(int index)
{
  // Queued row requests are not run on the way back; they stay in the queue.
  Exec_Leave(index);
  const entry_focus::FocusMove move = entry_focus::Qry_PreviousItemMove(Qry_CanFocusAll(), index, m_focus);
  if (move.kind == entry_focus::FocusMove::Kind::kStepForm)
    PostStepForm(move.value);
  else if (move.kind == entry_focus::FocusMove::Kind::kEnter)
    PostEnter(move.value);
}

void FormEntryItems::Exec_LeaveToRow(int index, int step)
{
  if (Qry_Item(index) == nullptr)
    return;
  std::vector<std::string> names;
  names.reserve(m_items.size());
  for (const std::unique_ptr<feItem>& item : m_items)
    names.push_back(item->GetName());
  // The neighbour is looked up before the leave, so when there is none the item stays active and
  // nothing is posted.
  const int found = entry_focus::Qry_RowNeighbour(names, index, step);
  if (found < 0)
    return;
  Exec_Leave(index);
  PostEnter(found);
}

void FormEntryItems::Exec_Tab(bool shift)
{
  if (m_focus >= 0) {
    if (shift)
      Exec_LeaveToPrevious(m_focus);
    else
      Exec_LeaveToNext(m_focus);
    return;
  }
  const entry_focus::FocusMove move = entry_focus::Qry_TabWithoutFocus(Qry_Count(), shift);
  if (move.kind == entry_focus::FocusMove::Kind::kStepForm)
    PostStepForm(move.value);
  else
    PostEnter(move.value);
}

void FormEntryItems::PostEnter(int index) const
{
  // An lParam of 0 means there is no click block; DropQueuedEnters then deletes a null pointer,
  // which does nothing.
  PostMessage(m_window.Qry_MessageTarget(), Messages::kEnterItem, static_cast<WPARAM>(index), 0);
}

void FormEntryItems::PostStepForm(int direction) const
{
  PostMessage(m_window.Qry_FrameTarget(), Messages::kStepForm, static_cast<WPARAM>(direction), 0);
}
