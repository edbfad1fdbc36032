#pragma once
// "Templates": up to three private template folders, each with a browse button, and whether the
// template list updates itself. Leaving the page checks that every folder given exists.

#include "attributes/ui/options/COptionPage.h"

class CTemplatesPage : public COptionPage {
public:
  CTemplatesPage();

  void StoreControls() override;
  // The folder dialog of folder 1, 2 or 3; a chosen folder replaces that folder.
  void Browse(int folder);

protected:
  void OnInitDialog() override;
  bool CheckControls() override;
};
