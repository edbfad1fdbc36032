#pragma once
// The map options' tab control: besides what every control-hosting tab control does, it tells its
// parent at once when the selection of its service list or of its layer list changes.

#include "ui/controls/kTabCtrl.h"

class kMapOptionsTabCtrl : public kTabCtrl {
public:
  // The hosted lists whose selection the parent follows.
  static constexpr int kServiceList = 2;
  static constexpr int kLayerList = 25;

  kMapOptionsTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);

private:
  void OnChoice(wxCommandEvent& event);
};
