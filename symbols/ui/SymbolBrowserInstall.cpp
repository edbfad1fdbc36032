/*
 * Registers a browser factory and a context setter with the symbol tool services. Both keep the
 * manager look-up and call it anew at every use, so installation may come before there is a
 * manager. A request makes a CSymbolDialog under the bar's window, and that dialog reaches the
 * drawing through callbacks that watch the drawing window weakly.
 */
#include "symbols/ui/SymbolBrowserInstall.h"

#include "control/ui/dialogs/SymbolToolDialogs.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/kDrawingEditCore.h"
#include "core/globals/CurrentGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "symbols/browser/ISymbolBar.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/ui/CSymbolDialog.h"

#include <utility>
#include <wx/weakref.h>

namespace {

// The search text of a side bar without a search box.
class NoSearchBox : public ISymbolBar {
public:
  std::string GetSearchText() const override { return {}; }
};

CSymbolDialog::Editor EditorOf(const SymbolDialogRequest& request)
{
  CSymbolDialog::Editor editor;
  // The drawing window may be destroyed before the panel: the panel then finds no drawing.
  const wxWeakRef<kDrawingEditWnd> window(&request.window);
  // Resolved at each call, so a change of drawing is seen; null when the window is gone, has no
  // drawing bound or holds one that isn't a kDrawing.
  editor.drawing = [window]() -> kDrawing* {
    IWindowDrawing* bound = window ? window->Qry_Drawing() : nullptr;
    return bound ? dynamic_cast<kDrawing*>(bound->Qry_CoreDrawing()) : nullptr;
  };
  editor.instance = request.editor;
  editor.runCommand = [window](UINT command, std::array<std::string, 5> texts) {
    if (window)
      window->EditCore().Router().SendTextCommand(command, std::move(texts));
  };
  return editor;
}

// Makes the browser of the request's layer.
struct MakeBrowser {
  std::function<CSymbolMgr*()> manager;

  wxWindow* operator()(const SymbolDialogRequest& request) const
  {
    wxWindow* parent = request.bar.Window();
    CSymbolMgr* symbols = manager ? manager() : nullptr;
    if (parent == nullptr || symbols == nullptr)
      return nullptr;
    // Static, so that it still exists if the dialog keeps the reference after this call returns.
    static NoSearchBox noSearchBox;
    auto* searchBar = dynamic_cast<ISymbolBar*>(parent);
    auto* dialog =
        new CSymbolDialog(parent, searchBar ? *searchBar : noSearchBox, *symbols, EditorOf(request), request.layer);
    // A dialog that reports no window is deleted here, and the caller gets null just as it does
    // without a manager.
    if (!dialog->IsCreated()) {
      delete dialog;
      return nullptr;
    }
    return dialog;
  }
};

}  // namespace

void InstallSymbolBrowser(std::function<CSymbolMgr*()> manager)
{
  SymbolToolServices services;
  // A named type rather than a lambda, so that IsSymbolBrowserInstalled can recognise it through
  // target().
  services.makeSymbolDialog = MakeBrowser{manager};
  services.setContext = [manager](const std::string& diagramType, const std::string& layerLabel) {
    CSymbolMgr* symbols = manager ? manager() : nullptr;
    if (symbols == nullptr)
      return;
    symbols->SetDiagram(LayerLabel(diagramType));
    symbols->SetLayer(layerLabel);
  };
  SetSymbolToolServices(std::move(services));
}

bool IsSymbolBrowserInstalled()
{
  const SymbolToolServices services = GetSymbolToolServices();
  return services.makeSymbolDialog.target<MakeBrowser>() != nullptr && static_cast<bool>(services.setContext);
}
