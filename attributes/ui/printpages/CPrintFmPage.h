#pragma once
// "Print Measurement Items": whether field measurement markers and the table of field measurements
// are printed.

#include "attributes/ui/options/COptionPage.h"

class CPrintFmPage : public COptionPage {
public:
  CPrintFmPage();

  void StoreControls() override;

protected:
  void OnInitDialog() override;
};
