#pragma once
// "Print Standard": what a standard printout includes (workbook details, narrative, drawing
// descriptions, page footer, logo) with the logo row. The page's values are its own: no setting
// feeds them. Its variant for the embedded control (CPrintOcxPage) has no narrative box and edits the
// sheet's [PrintStd] values.

#include "attributes/ui/options/COptionPage.h"
#include "attributes/ui/options/OptionFields.h"
#include "attributes/ui/printpages/LogoRow.h"

class CPrintStandardPage : public COptionPage {
public:
  CPrintStandardPage();

  void StoreControls() override;
  LogoRow& Logo() { return m_logo; }
  // The values the boxes show and store.
  virtual PrintOcxFields& Values() { return m_values; }
  bool IncludesNarrative() const { return m_narrative; }

protected:
  explicit CPrintStandardPage(UINT templateId);
  void OnInitDialog() override;

private:
  PrintOcxFields m_values;
  bool m_narrative = true;
  LogoRow m_logo;
};

class CPrintOcxPage : public CPrintStandardPage {
public:
  CPrintOcxPage();

  // The sheet's [PrintStd] record; the page's own values without a sheet.
  PrintOcxFields& Values() override;
};
