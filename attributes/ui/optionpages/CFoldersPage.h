#pragma once
// "File Locations": the default folders of casebooks, exported images, PDF documents and
// presentations, each with a browse button. Leaving the page checks that every folder exists.

#include "attributes/ui/options/COptionPage.h"

class CFoldersPage : public COptionPage {
public:
  CFoldersPage();

  void StoreControls() override;
  // The browse button's folder dialog; a chosen folder replaces the field's text.
  void Browse(UINT button);

protected:
  void OnInitDialog() override;
  bool CheckControls() override;
};
