#pragma once
// The curb return's panel in the properties side bar (dialog 1156): the setbacks and the arc radius,
// an up-down control that widens or narrows both setbacks, and the line colour picker.

#include "streets/panels/CurbReturnPanel.h"
#include "streets/ui/StreetPanelDialog.h"

class kSACrbRet : public StreetPanelDialog {
public:
  static constexpr UINT kDialog = 1156;

  // Built as a child of the args' parent; null when the layout cannot be built.
  static kSACrbRet* Make(const AttributePanelArgs& args);

  CurbReturnPanel& Qry_Logic() { return m_logic; }

private:
  explicit kSACrbRet(const AttributePanelArgs& args);

  CurbReturnPanel m_logic{Qry_Source()};
};
