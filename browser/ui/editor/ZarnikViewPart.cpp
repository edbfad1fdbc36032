// The web diagram editor view as the editor frame's view part, and its installation over the frame's
// view maker.

#include "browser/ui/editor/CZarnikView.h"
#include "browser/ui/editor/ZarnikViewInstall.h"
#include "control/ui/frame/FrameParts.h"

#include <wx/event.h>
#include <wx/weakref.h>

namespace {

// Adapts the view to the frame's part interface by forwarding calls to it. The forwarding methods
// test the pointer first because the window can be destroyed while the part still exists; commands
// and updates are then declined with false.
class ZarnikViewPart : public IFrameView {
public:
  explicit ZarnikViewPart(CZarnikView& view) : m_view(&view) {}
  wxWindow* Window() const override { return m_view.get(); }
  void SetActiveDrawing(DWORD drawingId) override
  {
    if (m_view)
      m_view->SetActiveDrawing(drawingId);
  }
  void StoreBeforeClose() override
  {
    if (m_view)
      m_view->StoreAndCloseBrowsers();
  }
  bool OfferCommand(wxCommandEvent& command) override
  {
    return m_view && m_view->OnCmdMsg(static_cast<UINT>(command.GetId()));
  }
  bool OfferUpdate(wxUpdateUIEvent& event) override
  {
    const auto state = m_view ? m_view->CommandState(static_cast<UINT>(event.GetId())) : std::nullopt;
    if (!state)
      return false;
    event.Enable(state->first);
    event.Check(state->second);
    return true;
  }

private:
  // Turns null by itself when the window is destroyed; the part does not own the view.
  wxWeakRef<CZarnikView> m_view;
};

struct MakeZarnikView {
  std::function<std::unique_ptr<IFrameView>(FrameView, wxWindow*, const wxRect&, CCasebookDoc*, CEditorInstance*)>
      others;

  std::unique_ptr<IFrameView> operator()(FrameView view, wxWindow* frame, const wxRect& rect, CCasebookDoc* document,
                                         CEditorInstance* editor) const
  {
    if (view != FrameView::WebEditor)
      return others ? others(view, frame, rect, document, editor) : nullptr;
    // The view is a child of the frame window, which destroys it, so deleting the part leaves it
    // alone.
    return std::make_unique<ZarnikViewPart>(*new CZarnikView(frame, rect, document));
  }
};

}  // namespace

void InstallZarnikView()
{
  FrameParts parts = FramePartsSlot().Get();
  // Without this check a second call would wrap the maker in another copy of itself.
  if (parts.view.target<MakeZarnikView>() != nullptr)
    return;
  // The previous maker is copied into the new one before being overwritten, so other view kinds
  // still reach it.
  parts.view = MakeZarnikView{parts.view};
  FramePartsSlot().Set(std::move(parts));
}

bool IsZarnikViewInstalled()
{
  return FramePartsSlot().Get().view.target<MakeZarnikView>() != nullptr;
}
