#pragma once
// "Export": the size, margin, resolution, colours, compression and file format of exported drawing
// images. The automatic export on save is not offered.

#include "attributes/ui/options/COptionPage.h"

class CExportPage : public COptionPage {
public:
  CExportPage();

  // Also takes the chosen format's file extension.
  void StoreControls() override;
  // Shows the lengths in the sheet's unit system.
  bool OnSetActive() override;

protected:
  void OnInitDialog() override;
  bool CheckControls() override;
};
