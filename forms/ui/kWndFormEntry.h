#pragma once
// The form entry window: a drawing window that shows one form page, keeps one entry item per form
// item that accepts entry, shares one edit control, check box control, transparent button and month
// calendar among them, and turns its messages and Tab into entering, leaving and moving between the
// items. The item array and its focus rules live in FormEntryItems; this window adds the toolkit.

#include "control/ui/windows/kDrawingIntWnd.h"
#include "forms/entry/FormEntryCore.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/ui/kFormCtrlCheckbox.h"
#include "forms/ui/kFormCtrlMonthCal.h"
#include "forms/ui/kFormCtrlTranspBtn.h"
#include "geometry/SRect.h"
#include "wx/WindowMessageTarget.h"

#include <string>

class kFormCtrlEdit;
class wxKeyEvent;
class wxMouseEvent;

class kWndFormEntry : public kDrawingIntWnd, public IFormEntryWindow {
public:
  kWndFormEntry();
  ~kWndFormEntry() override;

  // Creates the window and the shared check box, month calendar and transparent button.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  bool Qry_IsFormEntry() const override { return true; }

  // The zeruriz master file name of the casebook (empty: none); the zoom is kept per master file.
  void SetMasterFile(std::string masterFile) { m_masterFile = std::move(masterFile); }
  // Binds the form page: the shared controls are hidden and the old items deleted (callers leave
  // them with ClearFormDrawing first); a read-only casebook's page gets no entry items.
  void BindPage(kDrawing& drawing, bool readOnly);
  // Leaves every item, frees them and unbinds the page.
  void ClearFormDrawing();
  FormEntryItems& Items() { return m_items; }
  // The bound drawing's id (0 without one) and, when an item has the focus, its id path: true then.
  bool Qry_FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const;
  // The edit control when it is bound to an item; null otherwise.
  IEntryEditControl* Qry_ActiveEditControl();
  // Hides the edit control when it is bound to the item; true when it did.
  bool Exec_HideEditFor(int index);
  // Enters each item again where its control is shown (after a zoom or a size), then hides the
  // month calendar.
  void Exec_RefreshItems();
  // Where the messages for the hosting frame go (next or previous form, open a page); 0: nowhere.
  void SetFrameTarget(TargetId frame) { m_frameTarget = frame; }
  // Whether entering an item may scroll the view to show it.
  void SetAutoScroll(bool on) { m_autoScroll = on; }

  // IFormEntryWindow
  kDrawing* Qry_Drawing() override { return m_drawing; }
  kDrawWndContext* Qry_Context() override { return &m_context; }
  bool HasHandle() const override { return GetHandle() != nullptr; }
  TargetId Qry_MessageTarget() const override { return m_target.Id(); }
  TargetId Qry_FrameTarget() const override { return m_frameTarget; }
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  RECT Qry_ClientRect() const override { return kDrawingIntWnd::Qry_ClientRect(); }
  IEntryEditControl* Qry_EditControl(DWORD style) override;
  IEntryEditControl* Qry_CurrentEditControl() override;
  IEntryCheckboxControl* Qry_CheckboxControl() override { return &m_checkbox; }
  IEntryTranspButton* Qry_TranspButton() override { return &m_transparent; }
  IEntryMonthCal* Qry_MonthCalendar() override { return &m_calendar; }
  int NextControlId() override { return m_items.NextControlId(); }
  std::unique_ptr<IEntryIconButton> MakeIconButton(feBtn& item, const RECT& rect, int id) override;
  std::unique_ptr<IEntryComboControl> MakeComboControl(feCombo& item, const ComboControlSetup& setup) override;

private:
  void OnPostedMessage(MessageEvent& event) override;
  // The zoom commands as the form treats them; the rest as the drawing window does.
  void OnCommandMessage(wxCommandEvent& event) override;
  // Runs a zoom command here, then the bars and the items follow.
  void RunZoom(UINT command);
  void OnKeyDown(wxKeyEvent& event);
  void OnWheel(wxMouseEvent& event);
  // A press on an item that can take focus enters it (1751 with the click) and goes nowhere else.
  bool TakeLeftDown(const wxMouseEvent& event) override;
  FormEntryCore& FormCore();
  // The messages 1751 to 1756; the heap block of 1751 is owned here.
  void HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Shows the item being entered: scrolls it into view and answers its device rectangle; a click
  // that scrolled the view is dropped, except for a viewport item.
  RECT ShowItem(feItem& item, std::optional<POINT>& click);
  void HideSharedControls();

  WindowMessageTarget m_target{*this};
  FormEntryItems m_items{*this};
  kDrawing* m_drawing = nullptr;
  // The page's world bounds at binding.
  SRect m_page;
  bool m_autoScroll = true;
  std::string m_masterFile;
  TargetId m_frameTarget = 0;
  // Owned by the toolkit as a child window; replaced when another style is asked for.
  kFormCtrlEdit* m_edit = nullptr;
  kFormCtrlCheckbox m_checkbox{*this};
  kFormCtrlTranspBtn m_transparent{*this};
  kFormCtrlMonthCal m_calendar{*this};
};
