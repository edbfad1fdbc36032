#pragma once
// What navigation asks of the editor frame's windows: its views, docking panes, bars, ribbon and the
// map view's browser. The frame implements it over its windows; tests use a double. Every view
// operation is asked only of a view that exists (HasView): a frame may have the diagram editor alone.

#include "afx/WinTypes.h"
#include "control/navigation/NavTarget.h"
#include "geometry/SPoint.h"

#include <optional>
#include <string>

class CCasebookDoc;
class kDrawing;

enum class FramePane { Navigation, Symbols };

// The diagram editor's drawing window as it is left.
struct EditorWindowState {
  DWORD drawingId = 0;  // the drawing the window shows
  double zoom = 1.0;
  SPoint centre;  // world point at the centre of the window's client rectangle
};

class INavigationFrame {
public:
  virtual ~INavigationFrame() = default;

  // The frame's casebook; null when it has none.
  virtual CCasebookDoc* NavDocument() = 0;
  // The frame's window has been created (layout and the layer tab wait for it).
  virtual bool IsFrameCreated() const = 0;

  // --- Views ---
  virtual bool HasView(FrameView view) const = 0;
  virtual bool IsViewVisible(FrameView view) const = 0;
  // The active view; none when no view is active.
  virtual std::optional<FrameView> ActiveView() const = 0;
  // Makes the view the active one, brings it to the top and shows it.
  virtual void ActivateView(FrameView view) = 0;
  // Shows the view without making it active.
  virtual void ShowView(FrameView view) = 0;
  virtual void HideView(FrameView view) = 0;
  virtual void SendToView(FrameView view, UINT msg, WPARAM wParam, LPARAM lParam) = 0;

  // --- Docking panes ---
  virtual bool HasPane(FramePane pane) const = 0;
  virtual bool IsPaneClosed(FramePane pane) const = 0;
  // Visible and docked open.
  virtual void ShowPane(FramePane pane) = 0;
  // Hidden to the frame's edge, from where the user can pin it open again.
  virtual void CollapsePane(FramePane pane) = 0;
  virtual void ClosePane(FramePane pane) = 0;
  // The state kept for the pane: 1 pinned open, 0 collapsed.
  virtual int PaneState(FramePane pane) const = 0;

  // --- The diagram editor view ---
  // The symbol bar and its tool dialog.
  virtual void ShowEditorSideWindows(bool show) = 0;
  // The attachments view's tools pane, in the symbols pane in the symbol bar's place.
  virtual void ShowToolsPane(bool show) = 0;
  // The view's drawing window as it is now; false without one.
  virtual bool EditorWindow(EditorWindowState& state) const = 0;
  // Tells the active layer of the window's drawing that it loses the window.
  virtual void EditorWindowLeaving() = 0;
  // Gives the view the frame's symbol bar and marks the bar as owned by it.
  virtual void GiveSymbolBarToEditor() = 0;
  // The drawing of the editor's window deselects everything.
  virtual void EditorDeselectAll() = 0;
  // Prepares the drawing for display with the casebook and its workbook.
  virtual void PrepareForView(kDrawing& drawing) = 0;

  // --- The properties bar ---
  virtual bool IsPropertiesBarVisible() const = 0;
  virtual void ShowPropertiesBar(bool show) = 0;
  virtual void ClearPropertiesTarget() = 0;
  // The casebook, the drawing and the context of the diagram editor's window; nothing without one.
  virtual void SetPropertiesTarget(DWORD drawingId) = 0;
  virtual void RefreshPropertiesBar() = 0;

  // --- The other views ---
  virtual void SetWebEditorDrawing(DWORD drawingId) = 0;
  virtual int AttachmentsViewMode() const = 0;
  virtual void SetAttachmentsGuid(const std::string& guid) = 0;
  // The drawing the attachments view shows; null for none.
  virtual kDrawing* AttachmentsDrawing() const = 0;
  // Posts a message to the form entry view's form entry window.
  virtual void PostToFormEntryWindow(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

  // --- The frame ---
  // Width of the area the frame's bars leave.
  virtual int ViewAreaWidth() const = 0;
  // Repositions the frame's bars with the child of that id taking the rest.
  virtual void RepositionBars(int childId) = 0;
  // Lays the frame out again as after a size change.
  virtual void LayOut() = 0;
  virtual void UpdateAllViews(int hint) = 0;
  virtual void UpdateTitle() = 0;
  // Delivers the message to the frame itself, or to every window below the thread's main window.
  virtual void SendToFrame(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  virtual void SendToMainWindowDescendants(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

  // --- Navigator and symbol bars ---
  virtual void RefreshNavigator(bool rebuildFirst) = 0;
  virtual void RebuildNavigator() = 0;
  // Invalidates the navigator's window when it is visible.
  virtual void InvalidateNavigator() = 0;
  // The symbol bar's active layer tab; -1 on error.
  virtual int ActiveLayerTab() const = 0;
  virtual void SendToSymbolBarDescendants(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

  // --- Ribbon ---
  virtual bool HasRibbon() const = 0;
  // Selects the ribbon's first tab and shows what the masks allow.
  virtual void ShowRibbonContext(int kind, DWORD allowMask, DWORD contextMask) = 0;

  // --- The map view ---
  virtual bool MapHasBrowser() const = 0;
  // Hands the capture request (a reference-counted object held by the caller) to the browser.
  virtual void MapPassRequest(WPARAM request) = 0;
  // Loads the page at that path under the program folder.
  virtual void MapLoadProgramPage(const std::string& relativePath) = 0;
  // Runs the script in the browser's main frame; the call does not wait for it.
  virtual void MapRunScript(const std::string& script) = 0;
};
