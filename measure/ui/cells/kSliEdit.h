#pragma once
// The station line increment field (4608) of the "Measurement Points" page: on gaining the focus it
// shows its help, in metres or feet by the unit flag, in the page's help box (4248).

#include <wx/textctrl.h>

class kSliEdit : public wxTextCtrl {
public:
  static constexpr int kId = 4608;

  kSliEdit(wxWindow* parent, const wxPoint& position, const wxSize& size, bool metric);

private:
  void OnSetFocus(wxFocusEvent& event);

  bool m_metric;
};
