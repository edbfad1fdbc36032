// The map view as the editor frame's view part, and its installation over the frame's view maker.

#include "browser/ui/map/CMapView.h"
#include "browser/ui/map/MapViewInstall.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "web/CefProcessMessage.h"
#include "web/ProgramPages.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

namespace {

class MapViewPart : public IFrameView {
public:
  // Without a view the part stands empty: asked without a frame, the maker makes no window.
  explicit MapViewPart(CMapView* view) : m_view(view) {}
  wxWindow* Window() const override { return m_view.get(); }
  bool HasBrowser() const override { return m_view && m_view->HasBrowser(); }
  void Activate(bool active) override
  {
    if (m_view)
      m_view->OnActivateView(active);
  }
  // The request is the map layer options message ("set_leaflat_options") of the map acquisition.
  void PassRequest(WPARAM request) override
  {
    if (m_view && request != 0)
      m_view->PassRequest(*reinterpret_cast<const CefProcessMessage*>(request));
  }
  void LoadProgramPage(const std::string& page) override
  {
    if (m_view)
      m_view->LoadAddress(ProgramPageUrl(page));
  }
  void RunScript(const std::string& script) override
  {
    if (m_view)
      m_view->RunScript(script);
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
  wxWeakRef<CMapView> m_view;
};

struct MakeMapView {
  std::function<std::unique_ptr<IFrameView>(FrameView, wxWindow*, const wxRect&, CCasebookDoc*, CEditorInstance*)>
      others;

  std::unique_ptr<IFrameView> operator()(FrameView view, wxWindow* frame, const wxRect& rect, CCasebookDoc* document,
                                         CEditorInstance* editor) const
  {
    if (view != FrameView::Map)
      return others ? others(view, frame, rect, document, editor) : nullptr;
    if (!frame)
      return std::make_unique<MapViewPart>(nullptr);
    auto* map = new CMapView(frame, rect, document);
    // The view may outlive the frame's object by the toolkit's deletion order.
    map->SetRecordSource([owner = wxWeakRef<CFrameCommon>(dynamic_cast<CFrameCommon*>(frame))]() -> MapViewRecord* {
      return owner ? &owner->ActiveMapView() : nullptr;
    });
    // The browser is made once, when the view is first set up.
    map->OnInitialUpdate();
    return std::make_unique<MapViewPart>(map);
  }
};

}  // namespace

void InstallMapView()
{
  FrameParts parts = FramePartsSlot().Get();
  if (parts.view.target<MakeMapView>() != nullptr)
    return;
  parts.view = MakeMapView{parts.view};
  FramePartsSlot().Set(std::move(parts));
}

bool IsMapViewInstalled()
{
  // Other views' makers may wrap this one: the maker is asked, without a frame, for a map view.
  const auto& make = FramePartsSlot().Get().view;
  if (!make)
    return false;
  const std::unique_ptr<IFrameView> part = make(FrameView::Map, nullptr, wxRect(), nullptr, nullptr);
  return dynamic_cast<MapViewPart*>(part.get()) != nullptr;
}
