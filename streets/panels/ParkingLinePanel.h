#pragma once
// The logic of the parking line's panel (dialog 1159): the stall width and stall length, each typed
// with units or stepped by a whole foot or metre, the stall style stepped, the line width through
// the width dialog, the line colour, and one line of description. Every change is an attribute
// keyword sent to the parking line at the path.

#include "streets/panels/IPanelLogic.h"

#include <functional>
#include <optional>
#include <string>

class IPanelControls;
class StreetPanelSource;
class kDrawing;
class kLnParking;

class ParkingLinePanel : public IPanelLogic {
public:
  static constexpr int kMoreButton = 4572;
  static constexpr int kLineWidthText = 4228;
  static constexpr int kLineWidthButton = 4123;
  static constexpr int kStallWidthEdit = 4594;
  static constexpr int kStallWidthSpin = 4595;
  static constexpr int kStallLengthEdit = 4591;
  static constexpr int kStallLengthSpin = 4592;
  static constexpr int kStyleButton = 4593;
  static constexpr int kDescriptionText = 4432;
  static constexpr int kColourPicker = 4094;
  static constexpr int kColourCommand = 4044;
  // The up-down controls' range and the position they are put back to after every step, so that the
  // arrows never reach an end.
  static constexpr int kSpinLowest = 0;
  static constexpr int kSpinHighest = 2;
  static constexpr int kSpinRest = 1;

  enum class Stall { kWidth, kLength };
  // The width dialog: asked with its title and the current width text, it answers the width entered
  // in logical units, or nothing when the user cancelled.
  using WidthAsk = std::function<std::optional<int>(const std::string& title, const std::string& current)>;

  explicit ParkingLinePanel(StreetPanelSource& source);

  // The parking line at the path; null without one.
  kLnParking* Qry_Parking() const;
  // The up-down controls at rest, the stall texts from the shape, then the attributes-changed
  // refresh.
  void Exec_Init(IPanelControls& controls);
  // The idle update (1725): the stall texts and the description ("   Shape: " and the type name
  // after the shape's readout, less its leading comma); nothing while either edit has the focus.
  void Ntfy_idleUpdate(IPanelControls& controls) override;
  // The attributes-changed refresh (1726): the picker's colour and "Line Width: " with the profile
  // along the path.
  void Ntfy_attributesChanged(IPanelControls& controls) override;
  // The edit lost the focus: its text, parsed without a step, is sent.
  void Ntfy_editLeft(IPanelControls& controls, Stall stall);
  // An arrow of the stall's up-down control: the edit takes the focus, its text is stepped one whole
  // unit down for a delta of -1 and up otherwise and sent, and the up-down goes back to rest.
  void Ntfy_spin(IPanelControls& controls, Stall stall, int delta);
  // "Style": "NEXTSTALLSTYLE".
  void Ntfy_style();
  // A colour picked (1735, or command 4044): "LINECOLOR" unless the picker holds "no colour set".
  void Ntfy_colourPicked(IPanelControls& controls) override;
  // The line width button: the width dialog with string 2767 and the current width; "LINEWIDTH"
  // with a confirmed width of 1 or more.
  void Exec_LineWidth(const WidthAsk& ask);

private:
  // Parses the stall's edit with the step mode (0 none, 1 one unit more, 2 one unit less) in metres
  // or feet as the metric option says; sends the value and shows it formatted, or reports message
  // 5497 while message boxes are shown. Nothing without the shape.
  void Exec_StallChange(IPanelControls& controls, Stall stall, int step);
  void Exec_ShowStalls(IPanelControls& controls, const kDrawing& drawing, const kLnParking& parking) const;

  StreetPanelSource& m_source;
};
