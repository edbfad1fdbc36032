#pragma once
// The form entry window's entry items and its focus: the owned item array in index order, the focus
// and target indexes, the control identifiers, and how the window's messages enter, leave and move
// between the items. The window forwards its messages here; moves that end elsewhere are posted to
// the window (1751) or to its frame (1819, next or previous form).

#include "afx/WinRecords.h"
#include "geometry/SPoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IFormEntryWindow;
class feItem;

class FormEntryItems {
public:
  // To the parent frame: go to the next (wParam 1) or previous (0) form.
  static constexpr int kFirstControlId = 1100;

  // Out of line, as the destructor: the items' class is complete only there.
  explicit FormEntryItems(IFormEntryWindow& window);
  ~FormEntryItems();
  FormEntryItems(const FormEntryItems&) = delete;
  FormEntryItems& operator=(const FormEntryItems&) = delete;

  // Takes the items in layer order and binds each with the window and its index.
  void Exec_BuildEntryItems(std::vector<std::unique_ptr<feItem>> items);
  // Releases every item's control and deletes the items; control ids start again at 1100.
  void Exec_FreeEntryItems();
  // Commits before the items go: leaves the focused item and every other active one; no focus, no target.
  void Exec_LeaveAll();

  int Qry_Count() const { return static_cast<int>(m_items.size()); }
  feItem* Qry_Item(int index) const;
  int Qry_FocusIndex() const { return m_focus; }
  feItem* Qry_FocusedItem() const { return Qry_Item(m_focus); }
  int Qry_TargetIndex() const { return m_target; }
  void SetTargetIndex(int index) { m_target = index; }
  int NextControlId() { return m_nextControlId++; }

  // The first item whose world bounds hold the point (edges included); −1 for none.
  int Qry_HitItem(const SPoint& world) const;
  // The item that can take focus from the start (Tab order, wrapping round); −1 when none can.
  int Qry_NextFocusable(int start, bool forward) const;

  // 1751: the index becomes the focus (or the next item that can take focus); `show` places the
  // view for it and answers the rectangle the control goes over, and whether a click survives the
  // scroll. False when nothing was entered.
  using ShowItem = std::function<RECT(feItem& item, std::optional<POINT>& click)>;
  bool Exec_Enter(int index, std::optional<POINT> click, const ShowItem& show);
  // 1752: leaves the item.
  void Exec_Leave(int index);
  // 1753 and 1754: leaves the item and enters the next or previous one that can take focus, or asks
  // the frame for the next or previous form. 1753 first runs a queued row request
  // (Exec_RunQueuedRowRequests).
  void Exec_LeaveToNext(int index);
  void Exec_LeaveToPrevious(int index);
  // 1755 and 1756: leaves the item and enters the item of the same name in the next (+1) or previous
  // (−1) row; nothing when there is none.
  void Exec_LeaveToRow(int index, int step);
  // Tab while the window itself has the focus.
  void Exec_Tab(bool shift);
  // Takes the queued row requests out: the last dynamic-row request (1794) is sent to the window and
  // the form-row requests (1795) are dropped; else the last form-row request is sent. Queued enters
  // are then dropped. False when a form row was added whose first item takes the focus itself.
  bool Exec_RunQueuedRowRequests();

  // Removes every queued 1751 and frees the click blocks they carry.
  void DropQueuedEnters() const;

private:
  std::vector<bool> Qry_CanFocusAll() const;
  void PostEnter(int index) const;
  void PostStepForm(int direction) const;

  IFormEntryWindow& m_window;
  std::vector<std::unique_ptr<feItem>> m_items;
  int m_focus = -1;
  int m_target = -1;
  int m_nextControlId = kFirstControlId;
};
