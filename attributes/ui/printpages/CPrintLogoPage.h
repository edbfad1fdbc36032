#pragma once
// "Custom Logo": the picture printouts, PDF documents and presentations carry, with its preview,
// dimmed while the custom logo is not in use.

#include "attributes/ui/options/COptionPage.h"
#include "attributes/ui/printpages/LogoRow.h"

class CPrintLogoPage : public COptionPage {
public:
  CPrintLogoPage();

  void StoreControls() override;
  LogoRow& Logo() { return m_logo; }

protected:
  void OnInitDialog() override;

private:
  LogoRow m_logo;
};
