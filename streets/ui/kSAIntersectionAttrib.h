#pragma once
// The intersection area's panel in the properties side bar (dialog 1153): its check box hides or
// shows the street's interior stripes inside the area.

#include "streets/panels/IntersectionAreaPanel.h"
#include "streets/ui/StreetPanelDialog.h"

class wxCommandEvent;

class kSAIntersectionAttrib : public StreetPanelDialog {
public:
  static constexpr UINT kDialog = 1153;

  // Built as a child of the args' parent; null when the layout cannot be built.
  static kSAIntersectionAttrib* Make(const AttributePanelArgs& args);

  IntersectionAreaPanel& Qry_Logic() { return m_logic; }

private:
  explicit kSAIntersectionAttrib(const AttributePanelArgs& args);
  void OnCheck(wxCommandEvent& event);

  IntersectionAreaPanel m_logic{Qry_Source()};
};
