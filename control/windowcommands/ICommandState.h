#pragma once
// One menu item, ribbon control or status pane whose state the user interface asks for: the window
// enables, checks and names it. The wx windows implement it over the toolkit's update event; tests
// record what was set.

#include "afx/WinTypes.h"

#include <string>

class ISliderElement;

class ICommandState {
public:
  virtual ~ICommandState() = default;

  virtual UINT Qry_Id() const = 0;
  virtual void Enable(bool on) = 0;
  virtual void SetCheck(bool on) = 0;
  virtual void SetText(const std::string& text) = 0;
  // The ribbon control's description, which undo and redo show.
  virtual void SetDescription(const std::string& text) = 0;
  // Takes the item out of the menu that shows it.
  virtual void RemoveFromMenu() = 0;
  // The ribbon slider the state is asked for; null for any other kind of element.
  virtual ISliderElement* Qry_Slider() { return nullptr; }
};
