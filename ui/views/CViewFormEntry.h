#pragma once
// The form entry view: the casebook view in which a form page is filled in. It holds the form entry
// window over its client area, the icons pane on its right for forms with sequence items (icons are
// dragged from it) and the validation strip along its bottom for casebooks. It follows the frame's
// navigation target, keeps the frame's record of the active form view, goes to a problem's item for
// the strip (switching forms through the frame first), and gives every command to the form entry
// window first. It draws nothing itself; printing comes from the casebook view base.
//
// Messages (MessageEvents, or SendMessage): 1725 on to the strip, 1733 nothing, 1746 the form is let
// go, 1770 go to the item of the kValidationItem* in wParam. Commands: 40047 on to the strip, 33400
// the drawing's options.

#include "afx/MessageTarget.h"
#include "control/navigation/NavTarget.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "ui/views/ValidationStrip.h"

#include <memory>
#include <string>
#include <vector>

class CDlgValidate;
class MessageEvent;
class kValidationItem;
class kWndFormEntry;
class kWndIcons;
class kWrkBk;
struct FormViewRecord;
class wxCommandEvent;
class wxSizeEvent;
class wxUpdateUIEvent;

// What the view asks of the editor frame that holds it.
class IFormEntryFrame {
public:
  virtual ~IFormEntryFrame() = default;
  virtual NavTarget Target() const = 0;
  virtual bool IsJumpUnderway() const = 0;
  virtual void SetJumpUnderway(bool on) = 0;
  // The frame shows the target and makes its view the active one.
  virtual void ShowNavTarget(int kind, const std::string& id, const std::string& name) = 0;
  // The frame's record of the active form view; null when the frame keeps none.
  virtual FormViewRecord* ViewRecord() = 0;
  virtual bool HasWindow() const = 0;
  // Where the form entry window's messages for the frame go (next form, open a page).
  virtual TargetId MessageTarget() const = 0;
};

class CViewFormEntry : public CCasebookViewCommon, private IValidationStripView {
public:
  static constexpr int kEntryWindowId = 4117;
  static constexpr int kIconsPaneId = 1999;
  // The casebook's DocType; a zeruriz master's.
  static constexpr int kCasebookDocType = 7;
  static constexpr int kMasterDocType = 1;
  static constexpr const char* kFormEntryLayer = "Form Entry";

  // A hidden child of the parent over the rectangle with its three children made; the view adds
  // itself to the document's views. Without a frame it loads nothing.
  CViewFormEntry(wxWindow* parent, const wxRect& rect, CCasebookDoc* document, std::unique_ptr<IFormEntryFrame> frame);
  ~CViewFormEntry() override;

  // Places the form entry window, the icons pane and the strip.
  void LayOut();
  // Loads the frame's navigation target unless it shows already.
  void LoadNavTarget();
  // The frame made this view the active one, or another.
  void OnActivateView(bool activate);
  // Message 1770: goes to the problem's item, switching to its form through the frame first.
  void JumpToItem(const kValidationItem* item);
  // A command offered to the view: the form entry window first, then the view's own; true when taken.
  bool TakeCommand(wxCommandEvent& event);
  bool TakeUpdate(wxUpdateUIEvent& event);

  kWndFormEntry* EntryWindow() const { return m_entryWnd; }
  kWndIcons* IconsPane() const { return m_iconsPane; }
  CDlgValidate* ValidateBar() const { return m_validateBar; }
  bool IconsShown() const { return m_iconsShown; }
  const std::string& LayerName() const { return m_layerName; }
  // Whether the strip has its place: a casebook whose zeruriz name does not begin with "vemk".
  bool WantsValidateBar();

  // IDocumentView
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnUpdate(LPARAM hint) override;
  IEditorFrame* GetParentFrame() override;

private:
  void OnCreate();
  void OnSize(wxSizeEvent& event);
  void OnMessage(MessageEvent& event);
  void OnCommand(wxCommandEvent& event);
  // The messages of both ways in; true when handled.
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void CloseForm();
  void ShowOptions();
  // The icon library's workbook, loaded on the first call; null when it does not load.
  kWrkBk* IconWorkbook();
  void ShowIcons(kDrawing& form);

  // IValidationStripView
  bool HasDocument() const override { return m_document != nullptr; }
  void CollectProblems(int level, std::vector<std::unique_ptr<kValidationItem>>& problems) override;
  bool HasWindow() const override { return GetHandle() != nullptr; }
  void FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const override;
  bool ValidationMessageAt(const std::vector<DWORD>& path, std::string& message) override;
  void GoToItem(const kValidationItem& item) override;

  std::unique_ptr<IFormEntryFrame> m_frame;
  // Child windows; the toolkit deletes them with the view.
  kWndFormEntry* m_entryWnd = nullptr;
  kWndIcons* m_iconsPane = nullptr;
  CDlgValidate* m_validateBar = nullptr;
  std::unique_ptr<kWrkBk> m_iconWorkbook;
  bool m_iconWorkbookTried = false;
  bool m_iconsShown = false;
};
