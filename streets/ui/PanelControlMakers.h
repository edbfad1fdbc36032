#pragma once
// The controls the street panels take from the user-interface shell: the colour picker, the
// up-down control of the curb return and the line width dialog. The panels make them through these
// makers, which the shell's start-up replaces with its own controls; until then the defaults are
// plain toolkit controls. Tests install makers that record and answer.

#include <functional>
#include <memory>
#include <optional>
#include <string>

class kDgmScale;
class wxRect;
class wxWindow;

class IColourPickerControl {
public:
  virtual ~IColourPickerControl() = default;
  virtual wxWindow* Qry_Window() = 0;
  // A colour value, 0x1000000 for none set, -1 when the user chose no colour.
  virtual int Qry_Colour() const = 0;
  virtual void SetColour(int colour) = 0;
};

struct PanelControlMakers {
  // A colour picker in the place of the button (which it hides); `picked` runs when the user has
  // picked a colour, which the picker then holds.
  std::function<std::unique_ptr<IColourPickerControl>(wxWindow& button, std::function<void()> picked)> colourPicker;
  // An up-down control with the id beside the buddy window; `step` runs with true for up and false
  // for down.
  std::function<wxWindow*(wxWindow& buddy, int id, std::function<void(bool up)> step)> spinner;
  // The modal width dialog at the screen rectangle with the title and the current width: the width
  // entered, in logical units of the scale; nothing when cancelled or unreadable.
  std::function<std::optional<int>(wxWindow* parent, const wxRect& at, const std::string& title,
                                   const std::string& current, const kDgmScale& scale)>
      widthDialog;
};

// The plain toolkit controls: a colour picker control, a spin button and a text entry dialog.
PanelControlMakers DefaultPanelControlMakers();

// Installs the services and returns the ones they replace.
PanelControlMakers SetPanelControlMakers(PanelControlMakers services);
// The installed services; empty while none are.
PanelControlMakers GetPanelControlMakers();
