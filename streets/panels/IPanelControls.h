#pragma once
// What the logic of a street attribute panel reads and sets of its window's controls, by control id:
// texts, the keyboard focus, a check box, the colour picker and the up-down controls. The panel's
// window implements it over its controls; the logic never sees a window.

#include <string>

class IPanelControls {
public:
  virtual ~IPanelControls() = default;

  virtual std::string Qry_Text(int control) const = 0;
  virtual void SetText(int control, const std::string& text) = 0;
  virtual bool HasFocus(int control) const = 0;
  virtual void SetFocus(int control) = 0;
  virtual int Qry_Check(int control) const = 0;
  virtual void SetCheck(int control, int value) = 0;
  // The colour picker's colour: a colour value, 0x1000000 for none set, -1 when the user chose no
  // colour.
  virtual int Qry_PickerColour() const = 0;
  virtual void SetPickerColour(int colour) = 0;
  virtual void SetSpinPosition(int control, int position) = 0;
};
