#pragma once
// The parts of the editor frame that other subsystems build: the symbol, properties and navigator
// bars, the ribbon settings, the backstage pages and the six views. The frame reaches each through a
// small interface and makes it through FramePartsSlot(); until a subsystem installs its class, the
// slot makes the least window that stands in the frame's layout for it (a bar or view without content,
// a backstage page without controls, a ribbon without tabs) and no navigator window. The frame names
// each bar's and view's window by its child id in decimal ("59650"): wx window ids stop below 32767.

#include "afx/WinTypes.h"
#include "control/navigation/INavigationFrame.h"
#include "control/navigation/NavTarget.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class CEditorInstance;
class kDrawWndContext;
class kDrawing;
class wxCommandEvent;
class wxRect;
class wxUpdateUIEvent;
class wxWindow;
class XtpBackstageView;
class XtpRibbonBar;

// The symbol bar: the layers' tabs over the panel of the active layer; docked in the symbols pane.
class IFrameSymbolBar {
public:
  virtual ~IFrameSymbolBar() = default;
  virtual wxWindow* Window() const = 0;
  // The layer tab's active index; -1 on error.
  virtual int ActiveLayerTab() const = 0;
  virtual void SetOwnedByEditor(bool owned) = 0;
  // The bar with its tool dialog.
  virtual void ShowSideWindows(bool show) = 0;
  // The diagram editor view's layer switch: the tool dialog the bar shows (null: none), the layer the
  // bar names, its layer tab refilled, its search box shown or hidden, its layout done again. A bar
  // without these controls ignores them.
  virtual void SetCurrentDialog(wxWindow*) {}
  virtual void SetLayer(const std::string&) {}
  virtual void PopulateLayerTab() {}
  virtual void ShowSearchBox(bool) {}
  virtual void LayOutBar() {}
  // Command 8693: the search box's text is emptied.
  virtual void ClearSearchText() {}
};

// The dialog bar below the ribbon, shown with the diagram editor view.
class IFramePropertiesBar {
public:
  virtual ~IFramePropertiesBar() = default;
  virtual wxWindow* Window() const = 0;
  virtual void SetTarget(CCasebookDoc* document, DWORD drawingId) = 0;
  // The attachments view shows the attachment whose Guid is the key: the bar serves its workbook's
  // first drawing.
  virtual void SetAttachmentTarget(CCasebookDoc* document, const std::string& key) = 0;
  virtual void ClearTarget() = 0;
  // Brings its controls up to date with its target. The frame's idle pass asks for it each time, so
  // it repaints only what changed: a repaint every time would bring the next idle pass at once.
  virtual void Refresh() = 0;
  // The bar's command routing: true when it handled the command.
  virtual bool OfferCommand(wxCommandEvent& command) = 0;
};

// The navigator of pages and attachments. In this system it has no window.
class IFrameNavigatorBar {
public:
  virtual ~IFrameNavigatorBar() = default;
  virtual wxWindow* Window() const = 0;
  virtual void Rebuild() = 0;
  virtual void Refresh(bool rebuildFirst) = 0;
  // Its attachment view built again, and scrolled to the attachment of the key.
  virtual void RebuildAttachmentsView() {}
  virtual void ScrollToAttachment(const std::string&) {}
  // The attachment key (attribute 2602) of its selected preview item; empty while none is selected.
  virtual std::string SelectedAttachmentKey() const { return {}; }
  // Renames or discards the attachment the frame shows, asking the user as the bar does.
  virtual void RenameAttachmentShown() {}
  virtual void DiscardAttachmentShown() {}
};

// The ribbon's item definitions, icons and context masks.
class IRibbonSettings {
public:
  virtual ~IRibbonSettings() = default;
  virtual void Initialize(XtpRibbonBar& ribbon) = 0;
  virtual bool BuildTabs(XtpRibbonBar& ribbon) = 0;
  virtual void ShowContext(int kind, DWORD allowMask, DWORD contextMask) = 0;
};

// A backstage page; made when the frame is, created as a window when the backstage is built.
class IBackstagePage {
public:
  virtual ~IBackstagePage() = default;
  // Creates the page's window under the frame; false when it cannot.
  virtual bool Create(wxWindow* frame, XtpBackstageView& backstage) = 0;
  virtual wxWindow* Window() const = 0;
};

// A view of the casebook. Each operation belongs to the views named; the others answer nothing.
class IFrameView {
public:
  virtual ~IFrameView() = default;
  virtual wxWindow* Window() const = 0;
  // The frame made the view its active one (true) or another view took its place (false).
  virtual void Activate(bool) {}
  // Diagram editor: its drawing window as it is, the leaving of that window, deselecting, the
  // symbol bar it takes and the drawing it prepares for display.
  virtual bool EditorWindow(EditorWindowState&) const { return false; }
  virtual void EditorWindowLeaving() {}
  virtual void DeselectAll() {}
  virtual void SetSymbolBar(IFrameSymbolBar*) {}
  virtual void PrepareForView(kDrawing&, CCasebookDoc&) {}
  // Diagram editor and attachments: the drawing of the view's drawing window (null while it shows
  // none) and that window's context; false without a drawing window.
  virtual bool DrawingWindowTarget(kDrawing*&, kDrawWndContext*&) const { return false; }
  // Web diagram editor.
  virtual void SetActiveDrawing(DWORD) {}
  // The frame is about to close: the view hands back what only it holds (the web diagram editor's
  // diagrams) before the frame asks whether to save, so that the save sees it.
  virtual void StoreBeforeClose() {}
  // Attachments: the view's mode, the attachment shown and its drawing.
  virtual int Mode() const { return 0; }
  virtual void SetAttachment(const std::string&) {}
  virtual kDrawing* Drawing() const { return nullptr; }
  // Form entry: a message posted to its form entry window; while that window shows a drawing, its
  // context and the drawing's id with, when an entry item has the focus, the item's id path (true).
  virtual void PostToEntryWindow(UINT, WPARAM, LPARAM) {}
  virtual kDrawWndContext* EntryContext() const { return nullptr; }
  virtual bool FocusedItem(DWORD& /*drawingId*/, std::vector<DWORD>& /*path*/) const { return false; }
  // A casebook view's command routing, offered by the frame before its own handlers: true when the
  // view took the command.
  virtual bool OfferCommand(wxCommandEvent&) { return false; }
  // The same for a command's enabled and checked state: true when the view set it.
  virtual bool OfferUpdate(wxUpdateUIEvent&) { return false; }
  // Diagram editor and attachments: the drawing window that takes the keyboard focus; null for none.
  virtual wxWindow* DrawingWindow() const { return nullptr; }
  // Map: its browser, the capture request, the page under the program folder and a script.
  virtual bool HasBrowser() const { return false; }
  virtual void PassRequest(WPARAM) {}
  virtual void LoadProgramPage(const std::string&) {}
  virtual void RunScript(const std::string&) {}
};

enum class BackstageTab { SaveAs, Export, Print, Help };

struct FrameParts {
  std::function<std::unique_ptr<IFrameSymbolBar>(wxWindow* frame)> symbolBar;
  std::function<std::unique_ptr<IFramePropertiesBar>(wxWindow* frame)> propertiesBar;
  std::function<std::unique_ptr<IFrameNavigatorBar>(wxWindow* frame)> navigatorBar;
  std::function<std::unique_ptr<IRibbonSettings>()> ribbonSettings;
  std::function<std::unique_ptr<IBackstagePage>(BackstageTab tab)> backstagePage;
  // The view's window is a hidden child of the frame over the rectangle, showing the casebook; the
  // diagram editor's also gets the editor's parameter block.
  std::function<std::unique_ptr<IFrameView>(FrameView view, wxWindow* frame, const wxRect& rect, CCasebookDoc* document,
                                            CEditorInstance* editor)>
      view;
};

// Holds the least parts (DefaultFrameParts) until subsystems install their own.
ServiceSlot<FrameParts>& FramePartsSlot();
FrameParts DefaultFrameParts();
