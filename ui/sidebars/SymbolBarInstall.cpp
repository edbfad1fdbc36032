/*
 * Puts a symbol bar maker into the shared frame parts and forwards the frame's calls to the bar it
 * makes. Calls run from the frame through the part to the bar, and the bar's messages run back
 * through a sender bound to the same frame. Both directions hold weak references, so either end
 * may go first.
 */
#include "ui/sidebars/SymbolBarInstall.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "symbols/ui/CSymbolBarTab.h"
#include "ui/sidebars/CSymbolBar.h"

#include <utility>
#include <wx/weakref.h>

namespace {

// The frame's symbol bar: the bar's window, which the frame's window destroys.
class SymbolBarPart : public IFrameSymbolBar {
public:
  explicit SymbolBarPart(CSymbolBar& bar) : m_bar(&bar) {}
  wxWindow* Window() const override { return m_bar.get(); }
  // Without a bar the answer is -1, since 0 would mean the first tab.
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
    // This only stores the pointer; the window gets its place and is shown at the next layout,
    // such as LayOutBar.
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
    // Once the frame is gone the cast yields null and the answer is 0, which the bar's drawing
    // query reads as no drawing.
    main.send = [window = wxWeakRef<wxWindow>(frame)](UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      auto* editorFrame = dynamic_cast<CFrameCommon*>(window.get());
      return editorFrame ? editorFrame->SendFrameMessage(msg, wParam, lParam) : 0;
    };
    return MakeSymbolBarPart(*new CSymbolBar(frame, std::move(main)));
  }
};

}  // namespace

std::unique_ptr<IFrameSymbolBar> MakeSymbolBarPart(CSymbolBar& bar)
{
  return std::make_unique<SymbolBarPart>(bar);
}

void InstallSymbolBar()
{
  FrameParts parts = FramePartsSlot().Get();
  parts.symbolBar = MakeSymbolBar{};
  FramePartsSlot().Set(std::move(parts));
}

bool IsSymbolBarInstalled()
{
  // The target lookup matches the stored callable's exact type, so an empty slot or another maker
  // gives false.
  return FramePartsSlot().Get().symbolBar.target<MakeSymbolBar>() != nullptr;
}
