/*
 * Plays the frame for navigation code under test. A test fills the public fields first, the code
 * under test then asks the const queries, which read those fields, and issues commands, which
 * append lines to calls. Some commands also write back to the fields: activating, showing and
 * hiding change visible, pane calls change closed, and ShowPropertiesBar changes
 * propertiesVisible. The test finally reads the lines with Take or inspects the fields directly.
 */
#pragma once
// A stand-in for the editor frame's windows as navigation sees them: which views and panes exist, the
// diagram editor's window, the ribbon and the map browser are set by the test, and every call that
// changes something is noted as a line ("activate 4", "pane show nav", "ribbon 4 ff000000 801000").

#include "control/navigation/INavigationFrame.h"

#include <set>
#include <string>
#include <vector>

class NavigationFrameFake : public INavigationFrame {
public:
  // The document is held as a plain pointer and never deleted here, so it must outlive any use
  // made of NavDocument's answer.
  explicit NavigationFrameFake(CCasebookDoc* document) : document(document) {}

  CCasebookDoc* document;
  bool created = true;
  // Which views exist is separate from which are visible. ActivateView and ShowView add to visible
  // without looking here, so a test that wants HasView to be true for another view must insert it
  // itself.
  std::set<FrameView> views{FrameView::DiagramEditor};
  std::set<FrameView> visible;
  // Empty until the first ActivateView, unless a test sets it; ShowView does not change it.
  std::optional<FrameView> active;
  std::set<FramePane> panes{FramePane::Navigation, FramePane::Symbols};
  // Both panes exist but start closed, so the first ShowPane is a real change that IsPaneClosed
  // reflects.
  std::set<FramePane> closed{FramePane::Navigation, FramePane::Symbols};
  // While empty, EditorWindow returns false, which stands for a frame with no diagram editor
  // window.
  std::optional<EditorWindowState> editorWindow;
  bool ribbon = true;
  bool browser = false;
  bool propertiesVisible = false;
  int attachmentsMode = 0;
  int viewAreaWidth = 640;
  int layerTab = 0;
  // Not owned; the test keeps the drawing alive for as long as AttachmentsDrawing may be asked.
  kDrawing* attachmentsDrawing = nullptr;
  // Order matters: lines stand in the sequence the calls arrived, so a test can check that one
  // step came before another.
  std::vector<std::string> calls;

  // The calls noted since the last Take, which empties the list.
  std::vector<std::string> Take();

  CCasebookDoc* NavDocument() override { return document; }
  bool IsFrameCreated() const override { return created; }
  bool HasView(FrameView view) const override { return views.count(view) != 0; }
  bool IsViewVisible(FrameView view) const override { return visible.count(view) != 0; }
  std::optional<FrameView> ActiveView() const override { return active; }
  void ActivateView(FrameView view) override;
  void ShowView(FrameView view) override;
  void HideView(FrameView view) override;
  void SendToView(FrameView view, UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool HasPane(FramePane pane) const override { return panes.count(pane) != 0; }
  // Looks only at closed and not at panes, so a pane removed from panes still counts as closed
  // while its entry stays in closed.
  bool IsPaneClosed(FramePane pane) const override { return closed.count(pane) != 0; }
  void ShowPane(FramePane pane) override;
  void CollapsePane(FramePane pane) override;
  void ClosePane(FramePane pane) override;
  // The same answer for either pane, whatever ShowPane, CollapsePane or ClosePane did before.
  int PaneState(FramePane) const override { return 1; }
  void ShowEditorSideWindows(bool show) override;
  void ShowToolsPane(bool show) override { calls.push_back(show ? "tools pane show" : "tools pane hide"); }
  bool EditorWindow(EditorWindowState& state) const override;
  void EditorWindowLeaving() override { calls.push_back("editor leaving"); }
  void GiveSymbolBarToEditor() override { calls.push_back("symbol bar to editor"); }
  void EditorDeselectAll() override { calls.push_back("deselect all"); }
  void PrepareForView(kDrawing& drawing) override;
  // Follows ShowPropertiesBar, so code that toggles the bar by asking first sees its own last
  // change.
  bool IsPropertiesBarVisible() const override { return propertiesVisible; }
  void ShowPropertiesBar(bool show) override;
  void ClearPropertiesTarget() override { calls.push_back("properties clear"); }
  void SetPropertiesTarget(DWORD drawingId) override;
  void RefreshPropertiesBar() override { calls.push_back("properties refresh"); }
  void SetWebEditorDrawing(DWORD drawingId) override;
  int AttachmentsViewMode() const override { return attachmentsMode; }
  void SetAttachmentsGuid(const std::string& guid) override { calls.push_back("attachment " + guid); }
  kDrawing* AttachmentsDrawing() const override { return attachmentsDrawing; }
  void PostToFormEntryWindow(UINT msg, WPARAM wParam, LPARAM lParam) override;
  int ViewAreaWidth() const override { return viewAreaWidth; }
  void RepositionBars(int childId) override { calls.push_back("reposition " + std::to_string(childId)); }
  void LayOut() override { calls.push_back("layout"); }
  void UpdateAllViews(int hint) override { calls.push_back("update views " + std::to_string(hint)); }
  void UpdateTitle() override { calls.push_back("title"); }
  void SendToFrame(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void SendToMainWindowDescendants(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void RefreshNavigator(bool rebuildFirst) override;
  void RebuildNavigator() override { calls.push_back("navigator rebuild"); }
  // Leaves no line in calls, so expected lists need not account for it.
  void InvalidateNavigator() override {}
  int ActiveLayerTab() const override { return layerTab; }
  void SendToSymbolBarDescendants(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool HasRibbon() const override { return ribbon; }
  void ShowRibbonContext(int kind, DWORD allowMask, DWORD contextMask) override;
  bool MapHasBrowser() const override { return browser; }
  // Noted whether or not browser is set; the MapHasBrowser answer does not gate the map calls.
  void MapPassRequest(WPARAM request) override { calls.push_back("map request " + std::to_string(request)); }
  void MapLoadProgramPage(const std::string& relativePath) override { calls.push_back("map page " + relativePath); }
  void MapRunScript(const std::string& script) override { calls.push_back("map script " + script); }
};

// The navigation kind of a view as the notes name it ("4" for the diagram editor, "map").
std::string ViewName(FrameView view);
