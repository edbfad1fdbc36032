#pragma once
// "Streets": the default widths, setbacks and stripe dashes of new streets (foot or metre fields
// with arrows) and the side vehicles align to.

#include "attributes/ui/options/COptionPage.h"

class CStreetsPage : public COptionPage {
public:
  CStreetsPage();

  void StoreControls() override;
  // Shows the lengths in the sheet's unit system.
  bool OnSetActive() override;

protected:
  void OnInitDialog() override;
  bool CheckControls() override;
};
