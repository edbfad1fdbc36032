#pragma once
// "Labels": the five item labels of the system form (case number, date, location, narrative heading
// and diagram description), spell-checked and limited to [SystemForm_Label] LabelMaxLength
// characters, with a button that fills in the language's defaults. No setting is read into the page
// or written from it.

#include "attributes/ui/options/COptionPage.h"

class CLabelsPage : public COptionPage {
public:
  CLabelsPage();

  // "Use Defaults": the language's labels, else the English ones.
  void UseDefaults();

protected:
  void OnInitDialog() override;
};
