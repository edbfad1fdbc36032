#pragma once
// The editor frame's navigation: what it shows (the navigation target), how it switches between its
// views, what it keeps of the views it leaves (each drawing's zoom, centre and active layer, each
// attachment's view width), the ribbon context and docking panes of each kind, the private messages
// that navigate, the symbol bar's layer tab and the map view's capture protocol. Every request to show
// a page ends in ShowNavTarget. Works on the frame's windows through INavigationFrame.

#include "afx/WinTypes.h"
#include "control/navigation/DockingPaneStates.h"
#include "control/navigation/NavTarget.h"
#include "control/navigation/kSceneEditSettings.h"

#include <map>
#include <optional>
#include <string>

class IDrawing;
class INavigationFrame;
class kDrawing;
class kWrkBk;

class FrameNavigation {
public:
  // The map page under the program folder and the script that makes it save its image.
  static constexpr const char* kMapPage = "Map/index.html";
  static constexpr const char* kSaveImageScript = "SaveImage();";

  explicit FrameNavigation(INavigationFrame& frame) : m_frame(frame) {}

  // Shows the page: nothing without a casebook, nor when `force` is off and the request equals the
  // current target.
  void ShowNavTarget(int kind, const std::string& id, const std::string& name, const std::string& key3,
                     const std::string& key4, bool force);
  // A drawing of the workbook in the view its kind asks for: a form page in the form entry view while
  // form entry mode is on, a diagram in the web diagram editor when [WorkbookManager]
  // UseZarnikDgmEditor is set, else in the diagram editor.
  void ShowDrawing(const kDrawing& drawing);
  void ShowDrawingEditor(const kDrawing& drawing);
  // The web editor item: the casebook's drawing named by the GUID (in any letter case) in the web
  // diagram editor; nothing when no drawing has that name.
  void ShowWebEditorItem(const std::string& guid);
  void ShowAttachment(const std::string& guid);
  // The idle pass while nothing is shown yet, in a frame without a form entry view (the control's
  // editor frame): the workbook's diagram of that index, the editor's active scene, is shown. Whether
  // one was.
  bool ShowActiveScene(int scene);
  void UpdatePanesForKind(int kind);
  void ShowRibbonContext(int kind);

  // The current target's kind, with its id and name.
  int GetNavTarget(std::string& id, std::string& name) const;
  const NavTarget& Target() const { return m_target; }
  // For kind 64 the attachment's scene type; else the target drawing's (3 when it has none); 0
  // without a target.
  int Qry_TargetSceneType();
  // The workbook's drawing with the target's id; null for an attachment or without one.
  kDrawing* TargetDrawing();

  // True with a copy of the record of the target drawing while the kind is 4; false, `settings`
  // unchanged, otherwise.
  bool GetSceneEditSettings(kSceneEditSettings& settings) const;
  // The case manager deleted the page.
  void RemoveSceneEditSettings(DWORD drawingId) { m_sceneSettings.erase(drawingId); }
  // The width recorded when the attachment's view was left; none before.
  std::optional<int> AttachmentViewWidth(const std::string& key) const;

  bool IsFormEntryMode() const { return m_formEntryMode; }
  void SetFormEntryMode(bool on) { m_formEntryMode = on; }
  bool IsMapCapturePending() const { return m_mapCapturePending; }
  bool IsForwardingLayerTab() const { return m_forwardLayerTab; }
  DockingPaneStates& PaneStates() { return m_paneStates; }
  const DockingPaneStates& PaneStates() const { return m_paneStates; }

  // Handles a navigation message: true with its answer, false for a message that is not one.
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // 1818: the new drawing (the frame owns it from now on) goes after the reference one, drawings are
  // renamed and the new one shown.
  void InsertDrawing(IDrawing* reference, IDrawing* added);

private:
  kWrkBk* Workbook() const;
  void OpenPage(int kind, const std::string& text);
  void StepForm(bool forward, LPARAM followUp);
  void ReplaceShown(DWORD show, DWORD expected);
  void GuidsReplaced(const std::map<std::string, std::string>& replaced);
  LRESULT OnLayerTab();
  void LeaveView(int viewKind, bool& rebuildNavigator);
  // Whether a form page opens in the form entry view: in form entry mode, in a frame that has one (the
  // control's editor frame has none, and shows form pages in the diagram editor view as out of the mode).
  bool FormPagesInFormEntry() const;
  void ShowViewForKind(int kind, kDrawing* drawing, FrameView& shown, bool& hasShown);
  void HideEditorFamily();
  void MapShow(WPARAM request);
  LRESULT MapSaved(WPARAM wParam);
  void MapDone();

  INavigationFrame& m_frame;
  NavTarget m_target;
  bool m_formEntryMode = true;
  bool m_forwardLayerTab = true;
  bool m_mapCapturePending = false;
  std::map<DWORD, kSceneEditSettings> m_sceneSettings;
  std::map<std::string, int> m_attachmentWidths;
  DockingPaneStates m_paneStates;
};
