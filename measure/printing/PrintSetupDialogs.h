#pragma once
// The common print and page setup dialogs as the print-to-scale dialog asks them, so that its rules
// run and are tested without showing a window. The window layer implements them over the toolkit's
// dialogs; tests answer with scripted choices.

#include "afx/WinRecords.h"
#include "measure/printing/kPrtSettingsEx.h"
#include "print/PrinterHelpers.h"

#include <optional>

class IPrintSetupDialogs {
public:
  virtual ~IPrintSetupDialogs() = default;
  // The print dialog in setup mode, showing the preset printer (none: the system's default); the
  // chosen printer's setup after OK, nothing after Cancel.
  virtual std::optional<PrinterSetup> ChoosePrinter(const std::optional<PrinterSetup>& preset) = 0;
  // The page setup dialog with margins, showing the preset printer and the margins in thousandths of
  // an inch, or hundredths of a millimetre with the flag; what it closed with after OK (margins in
  // the same unit), nothing after Cancel.
  virtual std::optional<PageSetupResult> ChoosePage(const std::optional<PrinterSetup>& preset, const RECT& margins,
                                                    bool hundredthsOfMillimetres) = 0;
};
