#pragma once
// The form entry window: a drawing window that shows one form page, keeps one entry item per form
// item that accepts entry, shares one edit control, check box control, transparent button and month
// calendar among them, and turns mouse, keys, the wheel, drags and its messages into entering,
// leaving and moving between the items or into events for the drawing. The item array and its focus
// rules live in FormEntryItems, the scrolling and zoom rules in FormEntryCore, the drop rules in
// kFormWndDropTarget; this window adds the toolkit.
//
// Hooks for what builds on it: HandleMessage passes the row requests (1794, 1795) that Tab runs
// first and the row buttons' messages to the row commands (FormEntryRowWindow); the commands of an item menu (1793) and
// of the drawing's context menu come back through OnCommandMessage, where those the window does not know go on to the
// parent's routing; MakeComboControl makes the combo items' control.

#include "control/ui/windows/kDrawingIntWnd.h"
#include "forms/entry/FormEntryCore.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/ui/controls/kFormCtrlCheckbox.h"
#include "forms/ui/controls/kFormCtrlMonthCal.h"
#include "forms/ui/controls/kFormCtrlTranspBtn.h"
#include "geometry/SRect.h"
#include "wx/WindowMessageTarget.h"

#include <cstdint>
#include <memory>
#include <string>

class CCasebookDoc;
class FormEntryButtons;
class IWorkbook;
class WxFormDropTarget;
class kFormCtrlEdit;
class wxFocusEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxUpdateUIEvent;

class kWndFormEntry : public kDrawingIntWnd, public IFormEntryWindow {
public:
  kWndFormEntry();
  ~kWndFormEntry() override;

  // Creates the window and the shared check box, month calendar and transparent button.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  bool Qry_IsFormEntry() const override { return true; }

  // Binds the form with the drawing id in the casebook's own workbook (empty key) or in the
  // attachment workbook whose Guid is the key; without either the window stays empty. The mode is
  // kept in the window context for the shapes. Callers leave the items first (ClearFormDrawing).
  void SetFormDrawing(CCasebookDoc* document, const std::string& workbookKey, std::uint32_t drawingId, bool autoScroll,
                      std::intptr_t mode);
  // ClearFormDrawing, then the binding it had again.
  void Exec_Rebind();
  // The workbook the window paints for, while it has a document with attachments; null otherwise.
  IWorkbook* Qry_Workbook() const;
  // The zeruriz master file name for a page bound without a document (empty: none); the zoom is
  // kept per master file.
  void SetMasterFile(std::string masterFile) { m_masterFile = std::move(masterFile); }
  // Binds a form page without a casebook: the shared controls are hidden and the old items deleted;
  // a read-only page gets no entry items.
  void BindPage(kDrawing& drawing, bool readOnly);
  // Leaves every item, frees them and unbinds the page, the document and the workbook.
  void ClearFormDrawing();
  // The bound page's entry items made and bound, one per form item that accepts entry, in layer
  // order; none for a read-only binding.
  void Exec_BuildEntryItems();
  // After the page changed under the window: repainted, and the page rectangle taken again.
  void Exec_ReloadPage();
  FormEntryItems& Items() { return m_items; }
  // The bound drawing's id (0 without one) and, when an item has the focus, its id path: true then.
  bool Qry_FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const;
  // Goes to the entry item of the id path (a validation problem's): the focused item is left and that
  // one entered and scrolled into view. False, with nothing changed, when no entry item has the path.
  bool Exec_GoToItem(const std::vector<DWORD>& path);
  // The edit control when it is bound to an item; null otherwise.
  IEntryEditControl* Qry_ActiveEditControl();
  // Hides the edit control when it is bound to the item; true when it did.
  bool Exec_HideEditFor(int index);
  // Enters each item again where its control is shown (after a zoom or a size), then hides the
  // month calendar.
  void Exec_RefreshItems();
  // The focused item, when active, sends its text as final (before a save or a mail).
  void Exec_CommitTyping();
  // Where the messages for the hosting frame go (next or previous form, open a page); 0: nowhere.
  void SetFrameTarget(TargetId frame) { m_frameTarget = frame; }
  // Whether entering an item may scroll the view to show it.
  void SetAutoScroll(bool on) { m_autoScroll = on; }
  // The clipboard format the palette's drag records travel under (at creation the globals'
  // command format); 0: the window takes no drops. It applies from the next binding.
  void SetDropFormat(UINT format) { m_dropFormat = format; }
  WxFormDropTarget* Qry_DropTarget() const { return m_dropTarget; }
  FormEntryCore& FormCore();

  // IFormEntryWindow
  kDrawing* Qry_Drawing() override { return m_drawing; }
  kDrawWndContext* Qry_Context() override { return &m_context; }
  bool HasHandle() const override { return GetHandle() != nullptr; }
  TargetId Qry_MessageTarget() const override { return m_target.Id(); }
  TargetId Qry_FrameTarget() const override { return m_frameTarget; }
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  RECT Qry_ClientRect() const override { return kDrawingIntWnd::Qry_ClientRect(); }
  void Exec_InvalidateFocusFrame() override;
  IEntryEditControl* Qry_EditControl(DWORD style) override;
  IEntryEditControl* Qry_CurrentEditControl() override;
  IEntryCheckboxControl* Qry_CheckboxControl() override { return &m_checkbox; }
  IEntryTranspButton* Qry_TranspButton() override { return &m_transparent; }
  IEntryMonthCal* Qry_MonthCalendar() override { return &m_calendar; }
  int NextControlId() override { return m_items.NextControlId(); }
  std::unique_ptr<IEntryIconButton> MakeIconButton(feBtn& item, const RECT& rect, int id) override;
  std::unique_ptr<IEntryComboControl> MakeComboControl(feCombo& item, const ComboControlSetup& setup) override;

private:
  // The page bound with its casebook context: the window context and drawing context learn the
  // document and workbook, the drawing hears that a form entry window shows it, the view opens at
  // the kept zoom or fitted, the items are built and the drop target registered again.
  void BindDrawing(kDrawing& drawing, CCasebookDoc* document, IWorkbook* workbook, bool readOnly);
  void OnPostedMessage(MessageEvent& event) override;
  // Zoom, edit, save and shape commands as the form treats them; the rest go on to the parent.
  void OnCommandMessage(wxCommandEvent& event) override;
  // Zoom In and Out greyed on "Attachment Metadata", Lasso Export greyed, the edit commands by the
  // focused item.
  void OnUpdateCommand(wxUpdateUIEvent& event);
  // Runs a zoom command here, then the bars and the items follow.
  void RunZoom(UINT command);
  void OnKeyDown(wxKeyEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnFocusChange(wxFocusEvent& event);
  // A press on an item that can take focus enters it (1751 with the click) and goes nowhere else.
  bool TakeLeftDown(const wxMouseEvent& event) override;
  // A move only chooses the cursor: that of the item under it when it can take focus, else the arrow.
  bool TakeMotion(const wxMouseEvent& event) override;
  // White under the page when off-screen drawing is set, else the grid as the base window.
  void EraseBackgroundInto(CDC& dc, const RECT& area) override;
  // The dotted focus frame while the window itself has the keyboard focus.
  void DrawOverScene(CDC& scene) override;
  // The items' controls follow the view.
  void ScrollContents(int dx, int dy) override;
  void OnResized() override;
  // The messages 1751 to 1756, 1769 and 1793; the heap block of 1751 is owned here.
  void HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Shows the item being entered: scrolls it into view and answers its device rectangle; a click
  // that scrolled the view is dropped, except for a viewport item.
  RECT ShowItem(feItem& item, std::optional<POINT>& click);
  // 1793: the item's row menu at the cursor; its commands come back here.
  void ShowItemMenu(int index);
  // The focused item's focus frame in device pixels; false when it asks for none.
  bool Qry_FocusFrame(RECT& frame) const;
  void HideSharedControls();
  void RegisterDropTarget();

  WindowMessageTarget m_target{*this};
  FormEntryItems m_items{*this};
  kDrawing* m_drawing = nullptr;
  // The binding by ids, kept for Exec_Rebind.
  CCasebookDoc* m_document = nullptr;
  std::string m_workbookKey;
  std::uint32_t m_drawingId = 0;
  std::intptr_t m_mode = 0;
  bool m_readOnly = false;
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
  UINT m_dropFormat = 0;
  // Owned by the toolkit once set on the window.
  WxFormDropTarget* m_dropTarget = nullptr;
  // What the command buttons' presses do; made with the window.
  std::unique_ptr<FormEntryButtons> m_buttons;
};
