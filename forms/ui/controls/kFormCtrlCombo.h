#pragma once
// A combo item's edit in the form entry window, with its drop button beside it and its drop list
// floating below it: the windows its logic (ComboControlCore) works. The edit passes its keys,
// characters, changes and focus losses on to that logic, and takes its messages: the request for the
// whole table (1873) and the form's scrolling (1780).

#include "core/ui/CSpellEditCtrl.h"
#include "forms/controls/IComboControlView.h"
#include "wx/WindowMessageTarget.h"

#include <memory>

class ComboControlCore;
class IEntryComboControl;
class IFormEntryWindow;
class MessageEvent;
class kFormCtrlComboBtn;
class kFormCtrlGrid;
class kFormCtrlGridHost;
class wxCommandEvent;
class wxFocusEvent;
class wxKeyEvent;
struct ComboControlSetup;

class kFormCtrlCombo : public CSpellEditCtrl, public IComboControlView {
public:
  // The edit of the window, created when the control is first prepared.
  explicit kFormCtrlCombo(IFormEntryWindow& window, wxWindow& parent);
  ~kFormCtrlCombo() override;

  // The logic the edit reports to.
  void Attach(ComboControlCore& core) { m_core = &core; }
  ComboControlCore* Qry_Core() const { return m_core; }
  kFormCtrlComboBtn* Qry_Button() const { return m_button; }
  kFormCtrlGridHost* Qry_DropList() const { return m_host; }
  kFormCtrlGrid* Qry_Grid() const;

  // --- IComboControlView ---
  bool Exec_MakeEdit(const RECT& rect) override;
  void Exec_MakeButton() override;
  bool Exec_FitEdit(feCombo& item, bool listFont, RECT& rect) override;
  void Exec_EnableMarks(bool on) override { EnableSpellCheck(on); }
  void Exec_ShowParts(const RECT& edit, const RECT& button) override;
  void Exec_HideParts() override;
  bool IsEditShown() const override;
  RECT Qry_EditRect() const override;
  std::string Qry_EditText() const override;
  void SetEditText(const std::string& text) override;
  void Qry_TextSelection(int& from, int& to) const override;
  void Exec_SelectText(int from, int to) override;
  void Exec_FocusEdit() override;
  bool EditHasFocus() const override;
  void Exec_FocusWindow() override;
  void Exec_PressEdit(POINT at) override;
  bool IsBusy() const override { return IsInSpellDialog(); }
  bool Exec_MakeList(int listMode, bool showLink) override;
  bool HasList() const override;
  void Exec_DestroyList() override;
  SIZE Exec_FillList(const combo_list::Rows& rows) override;
  int Qry_LinkHeight() const override;
  void Exec_MarkRows(int current, int suggested) override;
  void Exec_ScrollToRow(int row) override;
  bool IsListOpen() const override;
  void Exec_OpenList(SIZE size) override;
  void Exec_CloseList(bool clearSelection) override;
  void Exec_MoveList(int dy) override;
  void PostToSelf(UINT msg) override;

private:
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnText(wxCommandEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnMessage(MessageEvent& event);
  // The area the list stays in: the top-level frame's rectangle, else the screen's.
  RECT Qry_ListArea() const;

  IFormEntryWindow& m_window;
  wxWindow& m_parent;
  ComboControlCore* m_core = nullptr;
  WindowMessageTarget m_target{*this};
  bool m_created = false;
  // A typed character is being written: its change is reported after it.
  bool m_writing = false;
  // Inside the handler of the focus loss.
  bool m_losingFocus = false;
  // Child windows of the form entry window, destroyed with the edit.
  kFormCtrlComboBtn* m_button = nullptr;
  kFormCtrlGridHost* m_host = nullptr;
  // The edit's screen rectangle when the list was last placed; empty: not placed yet.
  RECT m_placedAt{};
};

// A combo item's control for the window: its logic working a new edit of the window, made when the
// control is first prepared.
std::unique_ptr<IEntryComboControl> MakeComboEntryControl(IFormEntryWindow& window, wxWindow& parent,
                                                          const ComboControlSetup& setup);
