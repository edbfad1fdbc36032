#pragma once
// "Symbol Collections": which collections the symbol library shows, one check per collection, with
// Restore Defaults from the language's default file. The user's filter of inactive collections
// changes only at OK; a change asks for a restart.

#include "attributes/ui/optionpages/SymbolCollectionChoices.h"
#include "attributes/ui/options/COptionPage.h"

class CSymbolCollectionsPage : public COptionPage {
public:
  CSymbolCollectionsPage();

  void OnOK() override;
  void OnCancel() override;
  void OnRestoreDefaults();
  const SymbolCollectionChoices& Choices() const { return m_choices; }

protected:
  void OnInitDialog() override;

private:
  // The checks of the list as the choices hold them.
  void ShowChecks();

  SymbolCollectionChoices m_choices;
};
