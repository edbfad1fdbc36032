#pragma once
// "Touch Screen": one check box that switches the touch screen enhancements on or off at once and
// remembers the choice in app.ini; the change shows after a restart.

#include "attributes/ui/options/COptionPage.h"

class CTouchscreenPage : public COptionPage {
public:
  CTouchscreenPage();

  // The check box was clicked: the module's touch values and [TouchScreen] OverrideTouchScreen.
  void OnEnableClicked();
  // Saves the sheet whichever page is active: the page has changed the program already.
  void OnOK() override;

protected:
  void OnInitDialog() override;
};
