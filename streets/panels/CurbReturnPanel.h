#pragma once
// The logic of the curb return's panel (dialog 1156): the current setbacks and the arc radius, an
// up-down control that widens or narrows both setbacks, and the line colour picker. Every change is
// an attribute keyword sent to the curb return at the path.

#include "streets/panels/IPanelLogic.h"

class IPanelControls;
class StreetPanelSource;
class kCrbRet;

class CurbReturnPanel : public IPanelLogic {
public:
  static constexpr int kSetbackText = 4557;
  static constexpr int kRadiusText = 4004;
  static constexpr int kColourPicker = 4094;
  static constexpr int kSpinner = 4556;
  static constexpr int kStepUpCommand = 4555;
  static constexpr int kStepDownCommand = 4554;

  explicit CurbReturnPanel(StreetPanelSource& source);

  // The curb return at the path; null without one.
  kCrbRet* Qry_CurbReturn() const;
  // The colour as for the attributes-changed refresh.
  void Exec_Init(IPanelControls& controls);
  // The idle update (1725): the setback text at the drawing's scale and the radius text, each set
  // only when it differs from what the control shows.
  void Ntfy_idleUpdate(IPanelControls& controls) override;
  // The attributes-changed refresh (1726): the picker takes the line colour along the path, with
  // "no colour" as 0.
  void Ntfy_attributesChanged(IPanelControls& controls) override;
  // A colour picked (1735): "LINECOLOR" with the picker's colour, unless it is "no colour set".
  void Ntfy_colourPicked(IPanelControls& controls) override;
  // The up-down control's step: "INCSETBACK" up, "DECSETBACK" down.
  void Ntfy_step(bool up);

private:
  StreetPanelSource& m_source;
};
