#pragma once
// The symbol panels of the diagram editor view: the panel that the symbol bar shows for the active
// layer, one per layer name, made the first time that layer is activated, and the symbol library's
// context, which follows the active layer. The symbol library makes the panels and sets its context;
// it installs both here at start-up. Without them the view makes no panel and sets no context.
//
// A panel takes the view's private messages as posted-message events (MessageEvent): kActivateTool
// with wParam 1 deactivates it (it suspends and hides), with 0 activates it (it resumes and shows);
// kSelectFirstGroup and kSelectStructures select and show a group; kIdleUpdate updates its controls.
// The view sends kActivateTool at once and posts the others.

#include "afx/WinTypes.h"

#include <functional>
#include <string>

class CEditorInstance;
class IFrameSymbolBar;
class kDrawingEditWnd;
class wxWindow;

// What the view hands the maker of a layer's symbol panel.
struct SymbolDialogRequest {
  // The side bar that shows the panel; the panel's window is a child of the bar's window.
  IFrameSymbolBar& bar;
  // The window whose drawing receives the panel's symbols and commands; it may go before the panel.
  kDrawingEditWnd& window;
  // The drawing's scene type.
  int sceneType = 0;
  std::string layer;
  // The editor whose casebook lists the panel reads; may be null.
  CEditorInstance* editor = nullptr;
};

struct SymbolToolServices {
  // The layer's panel, hidden and suspended until activated; null when it cannot be made. The bar's
  // window owns it.
  std::function<wxWindow*(const SymbolDialogRequest& request)> makeSymbolDialog;
  // The symbol library shows the symbols of the diagram type (DiagramUtil::DiagramTypeToString of the
  // drawing's scene type, told to the library as its LayerLabel, as a search tells it) and
  // of the layer label.
  std::function<void(const std::string& diagramType, const std::string& layerLabel)> setContext;
};

// Installs the services and returns the ones they replace.
SymbolToolServices SetSymbolToolServices(SymbolToolServices services);
// The installed services; empty while none are.
SymbolToolServices GetSymbolToolServices();
// The layer's panel through the installed maker; null while none is installed.
wxWindow* MakeSymbolToolDialog(const SymbolDialogRequest& request);
// Tells the symbol library the context; nothing while no library is installed.
void SetSymbolToolContext(const std::string& diagramType, const std::string& layerLabel);
