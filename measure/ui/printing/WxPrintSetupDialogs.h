#pragma once
// The toolkit's print dialog (in setup mode) and page setup dialog as the print-to-scale dialog asks
// them, and the conversions between their print data and the print layer's printer setup: printer
// name, orientation, paper (by size through the paper codes) and paper source (by bin code through
// the source names), and margins in millimetres against thousandths of an inch or hundredths of a
// millimetre.

#include "measure/printing/PrintSetupDialogs.h"

#include <optional>
#include <wx/cmndata.h>

class wxWindow;

class WxPrintSetupDialogs : public IPrintSetupDialogs {
public:
  explicit WxPrintSetupDialogs(wxWindow* parent) : m_parent(parent) {}
  std::optional<PrinterSetup> ChoosePrinter(const std::optional<PrinterSetup>& preset) override;
  std::optional<PageSetupResult> ChoosePage(const std::optional<PrinterSetup>& preset, const RECT& margins,
                                            bool hundredthsOfMillimetres) override;

private:
  wxWindow* m_parent;
};

// The setup's printer, orientation, paper and bin; the toolkit's defaults without a setup.
wxPrintData ToPrintData(const std::optional<PrinterSetup>& setup);
// The named printer's setup (the default printer's when the data names none) with the data's
// orientation, paper code and source; nothing for a printer the system does not know.
std::optional<PrinterSetup> FromPrintData(const wxPrintData& data);
// A margin in millimetres from thousandths of an inch, or hundredths of a millimetre, and back
// (rounded to the nearest).
int MarginMillimetres(int value, bool hundredthsOfMillimetres);
int MarginFromMillimetres(int millimetres, bool hundredthsOfMillimetres);
