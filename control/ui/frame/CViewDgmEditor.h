#pragma once
// The diagram editor view: the window in which drawings are edited. It hosts the drawing editor
// window between two scroll bars and the ruler and grid window, loads the drawing the frame's
// navigation target names with its stored zoom, centre and layer, switches layers with the symbol
// bar's layer tab and shows one tool dialog per layer name in the symbol bar, and carries the
// drawing-level commands: show grid, print to scale, template properties, options, save as template,
// and the print and export of a marked area.
//
// Private messages arrive as MessageEvents (sent, or posted to its message target): 1725 and 1745
// (nothing), 1733 layers changed, 1746 the frame leaves the view, 1747 the editor resets, 1816 and 1817
// print or export the area of a lasso (its path by value), 1854 the layer tab changed (the index).

#include "control/navigation/NavTarget.h"
#include "control/navigation/kSceneEditSettings.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/frame/kToolBar.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "wx/WindowMessageTarget.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <wx/weakref.h>
#include <wx/window.h>

class CCasebookDoc;
class CEditorInstance;
class kDrawing;
class kDrawingEditWnd;
class kGrid;
class kShapePath;
class MessageEvent;
class wxCommandEvent;
class wxScrollBar;
class wxUpdateUIEvent;

// What the view asks of the frame that holds it.
class IDgmEditorFrame {
public:
  virtual ~IDgmEditorFrame() = default;
  virtual NavTarget Target() const = 0;
  // The stored zoom, centre and layer of the target's drawing; false when none is stored.
  virtual bool GetSceneEditSettings(kSceneEditSettings& settings) const = 0;
  // Whether the map view shows over the editor.
  virtual bool IsMapViewActive() const = 0;
  virtual void PostToFrame(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

// The services of later subsystems the view reaches: the attachment tools host that the symbol bar
// shows for the "Map" layer (with the bar, the drawing window and its kind). Without it the "Map"
// layer has no tool dialog.
struct DgmEditorViewServices {
  std::function<wxWindow*(IFrameSymbolBar& bar, kDrawingEditWnd& window, int kind)> makeAttachmentToolsHost;
};
// Installs the services and returns the ones they replace.
DgmEditorViewServices SetDgmEditorViewServices(DgmEditorViewServices services);
// The installed services; empty while none are.
DgmEditorViewServices GetDgmEditorViewServices();

class CViewDgmEditor : public CCasebookViewCommon {
public:
  static constexpr int kHorizontalScrollBarId = 4124;
  static constexpr int kVerticalScrollBarId = 4125;
  static constexpr int kRulerStartSize = 250;
  // The kind of attachment tools host the "Map" layer shows.
  static constexpr int kMapToolsKind = 3;

  // A hidden child of the parent over the rectangle, with its children made (OnCreate); the view adds
  // itself to the document's views. The frame may be null: the view then loads nothing.
  CViewDgmEditor(wxWindow* parent, const wxRect& rect, CCasebookDoc* document, CEditorInstance* editor,
                 std::unique_ptr<IDgmEditorFrame> frame);
  ~CViewDgmEditor() override;

  // Loads the frame's target drawing, unless it shows already.
  void RefreshFromFrame();
  // Makes the layer the drawing's active one and shows its tool dialog.
  void ActivateLayer(const std::string& name);
  void LayOutChildren();

  kDrawingEditWnd* DrawingWindow() const { return m_drawingWindow; }
  kGrid* Rulers() const { return m_rulers; }
  wxScrollBar* ScrollBar(bool vertical) const { return vertical ? m_verticalBar : m_horizontalBar; }
  DWORD CurrentDrawingId() const { return m_drawingId; }
  const std::string& CurrentLayerName() const { return m_layerName; }
  wxWindow* CurrentToolDialog() const { return m_toolDialog; }
  // The view's drawing in its document's workbook; null without one.
  kDrawing* CurrentDrawing() const;
  std::size_t ToolDialogCount() const { return m_toolDialogs.size(); }
  std::size_t StoredSettingsCount() const { return m_settings.size(); }
  kToolBar& ToolBar() { return m_toolBar; }
  TargetId Target() const { return m_target.Id(); }

  // What the frame asks of its diagram editor view (IFrameView): the drawing window as it is, the
  // leaving of that window, deselecting, and the symbol bar the view takes.
  bool EditorWindow(EditorWindowState& state) const;
  void EditorWindowLeaving();
  void DeselectAll();
  void SetSymbolBar(IFrameSymbolBar* bar) { m_symbolBar = bar; }
  // A command offered to the view, by the frame or from one of its children: the view's own, the
  // casebook view's and those its drawing window knows are taken (true); any other stays with the
  // frame.
  bool TakeCommand(wxCommandEvent& event);
  // The state of a command offered to the view, as the ribbon and the menus ask the frame for it: the
  // view's own and those of its drawing window are set (true), as TakeCommand runs them; any other
  // stays with the frame.
  bool TakeUpdate(wxUpdateUIEvent& event);

  // IDocumentView
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Every update of the document loads the frame's target while this view shows.
  void OnUpdate(LPARAM hint) override;
  IEditorFrame* GetParentFrame() override;

private:
  void OnCreate();
  void OnSize(wxSizeEvent& event);
  void OnMessage(MessageEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  // The layer a drawing opens with: the second when it has a "Map" layer, else the first.
  static std::string DefaultLayer(kDrawing& drawing);
  void OnLayerTab(int index);
  void OnLayersChanged(LPARAM kind);
  void Leave();
  void ShowGrid();
  bool CanPrintToScale() const;
  void PrintToScale();
  void EditTemplateProperties();
  void ShowOptions();
  void SaveAsTemplate();
  void PrintArea(const kShapePath& path);
  void ExportArea(const kShapePath& path);
  // The tool dialog of the layer, made once per name; null when none can be made.
  wxWindow* ToolDialogOf(const std::string& layer, kDrawing& drawing);
  void PostToToolDialog(UINT msg, WPARAM wParam, LPARAM lParam);

  CEditorInstance* m_editor;
  std::unique_ptr<IDgmEditorFrame> m_frame;
  wxScrollBar* m_horizontalBar = nullptr;
  wxScrollBar* m_verticalBar = nullptr;
  // The view's own records of the drawings' zoom, centre and layer; the frame's are the ones used.
  std::map<DWORD, kSceneEditSettings> m_settings;
  // One tool dialog per layer name; the symbol bar's window owns them.
  std::map<std::string, wxWeakRef<wxWindow>> m_toolDialogs;
  kDrawingEditWnd* m_drawingWindow = nullptr;
  kGrid* m_rulers = nullptr;
  IFrameSymbolBar* m_symbolBar = nullptr;
  wxWeakRef<wxWindow> m_toolDialog;
  // Embedded, never created as a window by this view.
  kToolBar m_toolBar;
  // Set while a layer switch runs: a layer tab change it raises starts no second switch.
  bool m_switchingLayer = false;
  WindowMessageTarget m_target{*this};
};

// The view as the frame keeps it: the frame's window owns the view's window, which may go first.
std::unique_ptr<IFrameView> MakeDiagramEditorPart(CViewDgmEditor& view);

// Makes the diagram editor view of the frame's parts for frames of the editor (CFrameCommon); the
// other views stay the installed parts' own.
void InstallDiagramEditorView();
bool IsDiagramEditorViewInstalled();
