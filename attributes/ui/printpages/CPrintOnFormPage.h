#pragma once
// "Print on Pre-printed Forms": where the diagram goes on a form (its distance from the left and top
// page edges and the size of its box, inch or centimetre fields with arrows) and the printer it
// prints on, kept as a printer settings text.

#include "attributes/ui/options/COptionPage.h"

#include <memory>
#include <string>

class IPrintSetupDialogs;

class CPrintOnFormPage : public COptionPage {
public:
  CPrintOnFormPage();
  ~CPrintOnFormPage() override;

  // The printer settings text ("printer|orientation|size|source|margins", see kPrtSettingsEx).
  const std::string& GetPrinterSettings() const { return m_printerSettings; }
  void SetPrinterSettings(std::string text) { m_printerSettings = std::move(text); }
  // The print dialogs "Print Setup..." asks; the toolkit's over the page's window by default.
  void SetPrintSetupDialogs(std::unique_ptr<IPrintSetupDialogs> dialogs);
  // "Print Setup...": the print dialog preset from the printer settings text, whose choice is kept
  // as text.
  void OnPrintSetup();

protected:
  void OnInitDialog() override;
  bool CheckControls() override;

private:
  std::string m_printerSettings;
  std::unique_ptr<IPrintSetupDialogs> m_dialogs;
};
