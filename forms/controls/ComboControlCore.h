#pragma once
// What a combo item's entry control does, apart from its windows (IComboControlView): it binds to
// the item, loads the item's table and its short list of chosen codes, fills the drop list, completes
// or refuses what the user types, moves through the list with the keys, takes picks from the list and
// F12's suggested entry, follows the focus, and reports every change of code and text to the item.
//
// The current row is the list's own record of the entry the user is on; the list window only draws
// it. While the control makes rows current itself, what the list reports is ignored.

#include "core/tables/kEditTable.h"
#include "forms/controls/EntryControls.h"

#include <memory>
#include <optional>
#include <string>

class IComboControlView;
class feCombo;

class ComboControlCore : public IEntryComboControl {
public:
  // The keys the control handles itself (Tab, Enter and Esc as they are pressed).
  enum class Key { kTab, kEnter, kEscape, kUp, kDown, kF12, kOther };
  // Where the focus went when the edit lost it.
  enum class FocusTo { kList, kButton, kElsewhere };

  // Works the view, which it does not own.
  ComboControlCore(IComboControlView& view, const ComboControlSetup& setup);
  // Owns the view and deletes it with itself.
  ComboControlCore(std::unique_ptr<IComboControlView> view, const ComboControlSetup& setup);
  ~ComboControlCore() override;
  ComboControlCore(const ComboControlCore&) = delete;
  ComboControlCore& operator=(const ComboControlCore&) = delete;

  // --- IEntryComboControl ---
  // Between Show and Hide, or until the focus leaves for elsewhere.
  bool IsBound() const override { return m_bound; }
  bool IsShown() const override;
  bool IsBusy() const override;
  bool HasSelection() const override;
  // In full-list mode: the mode ends, the drop list goes and the table is emptied, so the next
  // preparation shows the short list again.
  void LeaveFullList() override;
  // Binds to the item, makes edit, button and drop list, loads the table and fills the list; the
  // rectangle is adjusted to the edit's font; `extra` is the height of the whole table's list.
  void Prepare(feCombo& item, RECT& rect, int& extra) override;
  void Show(const RECT& rect, const std::optional<POINT>& click, bool reopened) override;
  // Unbinds, hides edit and button, destroys the list and empties the table.
  void Hide() override;
  void MoveDropList(int dy) override;
  RECT Qry_RectInParent() const override;

  // --- What the windows report ---
  // A key pressed in the edit; false when it goes on to the edit's default handling.
  bool Exec_Key(Key key, bool shift);
  // A character from the blank upwards typed in the edit (UTF-8); false when it is refused and dropped.
  bool Exec_Char(const std::string& character);
  // The edit's text changed.
  void Ntfy_TextChanged();
  // The list selected the row (a click when the row also has the focus).
  void Ntfy_RowSelected(int row, bool click);
  // The row became current: the edit shows it; a click closes the list and commits.
  void Exec_Pick(int row, bool click);
  void Ntfy_FocusLost(FocusTo to);
  // "See More", and Down at the last row of the short list: the whole table.
  void Exec_ShowWholeTable();
  // The form scrolled: an open list closes.
  void Exec_CloseList();

  // --- State ---
  feCombo* Qry_Item() const { return m_item; }
  IComboControlView& Qry_View() const { return m_view; }
  // What the list shows: the whole table, or the short list.
  const kEditTable& Qry_Table() const { return m_table; }
  bool IsFullList() const { return m_fullList; }
  int Qry_CurrentRow() const { return m_current; }
  int Qry_SuggestedRow() const { return m_suggested; }
  bool IsNotifying() const { return m_notify; }
  bool Qry_Cancelled() const { return m_cancelled; }
  const std::string& Qry_TypedText() const { return m_typed; }
  SIZE Qry_ListSize() const { return m_listSize; }
  int Qry_ListMode() const { return m_listMode; }
  int Qry_Completion() const { return m_completion; }
  int Qry_Display() const { return m_display; }

private:
  // The entry the item's code (or, without one, its text) names exactly; -1 for none.
  int Qry_ItemEntry() const;
  // The row whose shown text is the edit's text becomes current (none when no row shows it).
  void SelectShownRow();
  void SetCurrent(int row);
  void OpenList();
  void DestroyList();
  // Up and Down.
  void MoveByKey(bool down);
  // A row made current by the control itself is shown in the edit, not as a click.
  void PickQuietly(int row);
  // Code and text from what was typed, completing it from the table when it matches.
  void Complete(std::string& code, std::string& text);
  // Prepared and shown again over the item's current rectangle.
  void Reopen();

  std::unique_ptr<IComboControlView> m_ownedView;
  IComboControlView& m_view;
  feCombo* m_item = nullptr;
  kEditTable m_table;
  std::string m_code;
  std::string m_text;
  std::string m_suggestedCode;
  int m_listMode = 0;
  int m_completion = 0;
  int m_display = 0;
  bool m_limitToList = false;
  std::string m_shortListText;
  bool m_fullList = false;
  bool m_cancelled = false;
  bool m_bound = false;
  SIZE m_listSize{};
  // The control sets its own text: the change is no typing.
  bool m_quiet = false;
  // A pick sets the text: code and text are the current row's.
  bool m_picked = false;
  // The text the user had typed at the last completion.
  std::string m_typed;
  // The list's rows: current and suggested (-1: none); whether its selections are taken.
  int m_current = -1;
  int m_suggested = -1;
  bool m_notify = false;
};
