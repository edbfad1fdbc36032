#include "symbols/ui/SymbolBrowserInstall.h"

#include "control/ui/dialogs/SymbolToolDialogs.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/kDrawingEditCore.h"
#include "drawing/drawings/kDrawing.h"
#include "symbols/browser/ISymbolBar.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/ui/CSymbolBar.h"
#include "symbols/ui/CSymbolBarTab.h"
#include "symbols/ui/CSymbolDialog.h"

#include <memory>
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

// The frame's symbol bar: the bar's window, which the frame's window destroys.
class SymbolBarPart : public IFrameSymbolBar {
public:
  explicit SymbolBarPart(CSymbolBar& bar) : m_bar(&bar) {}
  wxWindow* Window() const override { return m_bar.get(); }
  int ActiveLayerTab() const override { return m_bar ? m_bar->GetTabs().GetActiveTab() : -1; }
  void SetOwnedByEditor(bool owned) override
  {
    if (m_bar)
      m_bar->SetAttached(owned);
  }
  void ShowSideWindows(bool show) override
  {
    if (m_bar)
      m_bar->ShowWithContent(show);
  }
  void SetCurrentDialog(wxWindow* dialog) override
  {
    if (m_bar)
      m_bar->SetContentWindow(dialog);
  }
  void SetLayer(const std::string& name) override
  {
    if (m_bar)
      m_bar->SetCurrentLayer(name);
  }
  void PopulateLayerTab() override
  {
    if (m_bar)
      m_bar->PopulateLayerTab();
  }
  void ShowSearchBox(bool show) override
  {
    if (m_bar)
      m_bar->ShowSearchBox(show);
  }
  void LayOutBar() override
  {
    if (m_bar)
      m_bar->RecalcLayout();
  }
  void ClearSearchText() override
  {
    if (m_bar)
      m_bar->ClearSearchText();
  }

private:
  wxWeakRef<CSymbolBar> m_bar;
};

// Makes the frame's symbol bar, which talks to that frame as the application's main window.
struct MakeSymbolBar {
  std::unique_ptr<IFrameSymbolBar> operator()(wxWindow* frame) const
  {
    CSymbolBar::MainWindow main;
    main.window = frame;
    main.send = [window = wxWeakRef<wxWindow>(frame)](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      auto* editorFrame = dynamic_cast<CFrameCommon*>(window.get());
      return editorFrame ? editorFrame->SendFrameMessage(msg, wParam, lParam) : 0;
    };
    return MakeSymbolBarPart(*new CSymbolBar(frame, std::move(main)));
  }
};

// Makes the browser of the request's layer.
struct MakeBrowser {
  std::function<CSymbolMgr*()> manager;

  wxWindow* operator()(const SymbolDialogRequest& request) const
  {
    wxWindow* parent = request.bar.Window();
    CSymbolMgr* symbols = manager ? manager() : nullptr;
    if (parent == nullptr || symbols == nullptr)
      return nullptr;
    static NoSearchBox noSearchBox;
    auto* searchBar = dynamic_cast<ISymbolBar*>(parent);
    auto* dialog =
        new CSymbolDialog(parent, searchBar ? *searchBar : noSearchBox, *symbols, EditorOf(request), request.layer);
    if (!dialog->IsCreated()) {
      delete dialog;
      return nullptr;
    }
    return dialog;
  }
};

}  // namespace

std::unique_ptr<IFrameSymbolBar> MakeSymbolBarPart(CSymbolBar& bar)
{
  return std::make_unique<SymbolBarPart>(bar);
}

void InstallSymbolBrowser(std::function<CSymbolMgr*()> manager)
{
  SymbolToolServices services;
  services.makeSymbolDialog = MakeBrowser{manager};
  services.setContext = [manager](const std::string& diagramType, const std::string& layerLabel) {
    CSymbolMgr* symbols = manager ? manager() : nullptr;
    if (symbols == nullptr)
      return;
    symbols->SetDiagram(diagramType);
    symbols->SetLayer(layerLabel);
  };
  g_symbolToolServices.Set(std::move(services));
  FrameParts parts = FramePartsSlot().Get();
  parts.symbolBar = MakeSymbolBar{};
  FramePartsSlot().Set(std::move(parts));
}

bool IsSymbolBrowserInstalled()
{
  const SymbolToolServices services = g_symbolToolServices.Get();
  return services.makeSymbolDialog.target<MakeBrowser>() != nullptr && static_cast<bool>(services.setContext) &&
         FramePartsSlot().Get().symbolBar.target<MakeSymbolBar>() != nullptr;
}
