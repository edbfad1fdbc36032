#pragma once
// "Print to Scale": the four page margins of print to scale (inch or centimetre fields with arrows)
// and whether border lines are printed at the margins.

#include "attributes/ui/options/COptionPage.h"

class CPrintToScalePage : public COptionPage {
public:
  CPrintToScalePage();

  void StoreControls() override;
  // Shows the margins in the sheet's unit system.
  bool OnSetActive() override;

protected:
  void OnInitDialog() override;
  bool CheckControls() override;
};
