#pragma once
// The rich-text view: one rich-text form item edited full size in the rich-text editor, its text
// wrapping at the item's width. It loads the item the frame's navigation target names, maps the
// ribbon's text commands onto the editor, and writes the text back into the item as one undoable
// "SETTEXT" on every way out: another view taking over (hint 32), the frame closing the item (1746),
// the casebook about to be saved (1836), and before printing, previewing, saving or exporting, so
// that the output shows what the screen does.

#include "afx/MessageTarget.h"
#include "control/navigation/NavTarget.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "control/ui/windows/WxDrawingWindow.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "ui/views/RichTextMargins.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/fdrepdlg.h>
#include <wx/weakref.h>

class CTerEx;
class MessageEvent;
class kDrawing;
struct FormViewRecord;
class wxCommandEvent;
class wxContextMenuEvent;
class wxFindDialogEvent;
class wxMenu;
class wxRichTextEvent;
class wxSizeEvent;
class wxUpdateUIEvent;

// What the view asks of the editor frame that holds it.
class IRichTextFrame {
public:
  virtual ~IRichTextFrame() = default;
  // Kind 32: the item's id, the item's name, the form drawing's id and the drawing's name.
  virtual NavTarget Target() const = 0;
  // The frame's record of the active form view; null when the frame keeps none.
  virtual FormViewRecord* ViewRecord() = 0;
};

class CViewRichText : public CCasebookViewCommon {
public:
  static constexpr const char* kFormEntryLayer = "Form Entry";
  static constexpr UINT kContextMenu = 2595;
  static constexpr UINT kNoPrinterString = 5047;
  // The hint of an update after the rich-text view gave way to another.
  static constexpr LPARAM kLeftRichTextHint = kNavRichText;
  // A document whose zeruriz is this one keeps the editor's own text size.
  static constexpr const char* kScriptLogZeruriz = "scriptlog";
  static constexpr const char* kDefaultFace = "Arial";
  static constexpr int kDefaultPointSize = 12;
  // One step of the indentation commands, in tenths of a millimetre (a quarter inch).
  static constexpr int kIndentStep = 64;

  // A hidden child of the parent over the rectangle with its editor over the whole client area as
  // the first pane (59648); the view adds itself to the document's views.
  CViewRichText(wxWindow* parent, const wxRect& rect, CCasebookDoc* document, std::unique_ptr<IRichTextFrame> frame);
  ~CViewRichText() override;

  // Loads the item of the frame's target: its text, its place and its width.
  void LoadNavTarget();
  // The editor's text into the item as one undoable "SETTEXT"; nothing without an item or while the
  // editor holds what was loaded.
  void WriteBack();
  // Message 1746: written back, then the item let go and the editor emptied.
  void CloseItem();
  // The frame made this view the active one, or another.
  void OnActivateView(bool activate);
  // A command offered to the view; true when taken. Commands that need the item up to date have the
  // text written back first.
  bool TakeCommand(wxCommandEvent& event);
  bool TakeUpdate(wxUpdateUIEvent& event);
  // Menu 2595 with Cut, Copy and Paste enabled as the editor can do them; the caller owns it, and its
  // first item's submenu is the one shown.
  std::unique_ptr<wxMenu> MakeContextMenu() const;

  CTerEx* Editor() const { return m_editor; }
  const std::string& ItemName() const { return m_itemName; }
  DWORD ItemId() const { return m_itemId; }
  DWORD ItemDrawingId() const { return m_itemDrawingId; }
  const std::vector<DWORD>& ItemPath() const { return m_itemPath; }
  // The editor's margins in twips of its page, as the loaded item asks.
  const RichTextMargins& Margins() const { return m_margins; }
  // The context the write-back and the options are run in.
  kDrawWndContext& Context() { return m_context; }

  // IDocumentView
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnUpdate(LPARAM hint) override;
  IEditorFrame* GetParentFrame() override;

  // CCasebookViewCommon
  bool OnCmdMsg(UINT id) override;
  void OnFilePrintPreview() override;
  void OnFilePresentation() override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;

private:
  void OnSize(wxSizeEvent& event);
  void OnMessage(MessageEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnEditorChanged(wxRichTextEvent& event);
  void OnEditorContextMenu(wxContextMenuEvent& event);
  void OnFind(wxFindDialogEvent& event);
  bool HandleMessage(UINT msg);
  // Whether this view is the one the frame's record names (or shown, without a record).
  bool IsActiveView() const;
  kDrawing* ItemDrawing() const;
  // The item's margins on the editor's page, put on the editor in screen pixels.
  void ApplyMargins();
  void ShowOptions();
  void ShowFind();
  // Text commands of the editor; false for any other.
  bool RunEditorCommand(UINT id);
  bool UpdateEditorCommand(wxUpdateUIEvent& event) const;
  void ToggleList(bool numbered);
  bool IsSelectionList(bool numbered) const;
  void Indent(bool more);

  std::unique_ptr<IRichTextFrame> m_frame;
  std::string m_itemName;
  DWORD m_itemId = 0;
  DWORD m_itemDrawingId = 0;
  std::vector<DWORD> m_itemPath;
  // The editor; the toolkit deletes it with the view.
  CTerEx* m_editor = nullptr;
  std::unique_ptr<wxFindReplaceData> m_findData;
  // A top-level window of its own, which the view closes when it goes.
  wxWeakRef<wxFindReplaceDialog> m_findDialog;
  RichTextMargins m_margins;
  bool m_hasArea = false;
  TwipsArea m_itemArea;
  // The editor's contents change while the view loads them: that is no edit of the document.
  bool m_loading = false;

  // The drawing-window context of the write-back and the options: the view as the window, a drawing
  // context over a memory device.
  WxDrawingWindow m_windowSide;
  CBitmap m_bitmap{1, 1, 32};
  CDC m_memoryDc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc;
  kDrawWndContext m_context;
};
