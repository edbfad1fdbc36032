#pragma once
// The "Map" options page: four tabs of run-time controls on the map options' tab control ("Global
// Options", "TMS", "WMS", "ESRI") for the geocoding service and its key, the map service type and each
// service's URL, attribution and zoom levels. Its rules are MapLayerPageModel's; this window mirrors
// the model's controls record on the tab control and turns the tab control's messages into the
// model's handlers. The page reads a few settings when it opens and stores none.

#include "attributes/ui/options/COptionPage.h"
#include "attributes/wms/MapLayerPageModel.h"

#include <memory>

class MessageEvent;
class kMapOptionsTabCtrl;

class CMapLayerPage : public COptionPage {
public:
  // The layout's only control: the place of the tab control.
  static constexpr UINT kTabControlId = 40721;

  CMapLayerPage();
  ~CMapLayerPage() override;

  // The page's rules; null until the page's window was made.
  MapLayerPageModel* Model() { return m_model.get(); }
  kMapOptionsTabCtrl* TabControl() const { return m_tabs; }

  // The checks of the service checked run whenever the page is left; a Yes to their question keeps
  // the page with the field to correct in view.
  bool OnKillActive() override;

protected:
  void OnInitDialog() override;

private:
  void CreateControls();
  void AddToolTips();
  // The windows take what the model's record shows, then the tab and focus it asks for.
  void ShowControls();
  // The model's record takes what the windows show.
  void ReadControls();
  void OnMessage(MessageEvent& event);

  std::unique_ptr<MapLayerPageModel> m_model;
  kMapOptionsTabCtrl* m_tabs = nullptr;
};
