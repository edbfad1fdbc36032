#pragma once
// A printer choice as the program keeps it: the printer's name, its orientation, paper size and
// paper source codes (the Windows device mode's vocabulary; -1 leaves the printer's own value) and
// four page margins as length texts. It travels as one line "%s|%d|%d|%d|%s|%s|%s|%s" (printer,
// orientation, paper size, paper source, top, bottom, left, right margin), takes per-print-mode
// defaults from the application profile, and converts to and from the printer setup that printer
// device contexts and the print dialogs use.

#include "afx/CObject.h"
#include "afx/WinRecords.h"
#include "core/seams/casebook/IPrintSettingsText.h"
#include "print/PrinterHelpers.h"

#include <cstdint>
#include <optional>
#include <string>

// What a page setup dialog closed with OK hands back: its printer setup, when it has one, and its
// margin rectangle in thousandths of an inch, or hundredths of a millimetre with the flag.
struct PageSetupResult {
  std::optional<PrinterSetup> setup;
  RECT margins{};
  bool hundredthsOfMillimetres = false;
};

class kPrtSettingsEx : public CObject, public IPrintSettingsText {
  DECLARE_SERIAL(kPrtSettingsEx)

public:
  // Print modes: each takes its defaults from its own profile section.
  static constexpr int kModeStandard = 0;  // [PrintStd]
  static constexpr int kModeLasso = 1;     // [PrintLasso]
  static constexpr int kModeToScale = 2;   // [PrintToScale]
  static constexpr int kModeOnForm = 3;    // [PrintOnForm]; any other mode [Print]

  // No printer, portrait, letter, automatic source, empty margins.
  kPrtSettingsEx() = default;
  // The setup's choice over the defaults of print mode 0.
  explicit kPrtSettingsEx(const PrinterSetup& setup);
  // The page setup's printer (or the defaults of print mode 2 without one) and its margins.
  explicit kPrtSettingsEx(const PageSetupResult& pageSetup);

  // Assigns every field the text holds, also when fields are missing; non-zero only when all eight
  // were there (at least seven '|'). A missing field becomes empty, a missing code 0.
  int Parse(const std::string& text) override;
  // The text form; empty when no printer is chosen.
  std::string Format() const override;

  // The margins of the mode (only print mode 2 has any), then its orientation, paper size and
  // source, and the system's default printer (none when the system has none).
  void LoadDefaults(int mode);
  // Only the margins of the mode: [PrintToScale]'s "1 in" defaults for print mode 2, else empty.
  void LoadMarginDefaults(int mode);

  // The defaults of the mode, then the setup's orientation, paper size and source where the setup
  // marks them present, and its printer.
  void SetFromHandles(const PrinterSetup& setup, int mode);
  // The setup of the named printer (exactly that name, case included, as the printers list it) at
  // its defaults, with this record's codes where the printer supports the field and the code is not
  // -1; false, `setup` unchanged, without a printer name or for a printer the system lacks.
  bool CreatePrinterHandles(PrinterSetup& setup) const;

  // Each margin in inches: centimetres converted, a text without a unit 1 inch, never negative.
  void GetMarginsInches(double& left, double& top, double& right, double& bottom) const;
  // The margins as "%.2f in" texts.
  void SetMarginsInches(double left, double top, double right, double bottom);
  // The page size in inches of the paper code, turned by the orientation.
  void GetPaperSize(double& width, double& height) const override;

  std::string printer;
  std::int16_t orientation = 1;
  std::int16_t paperSource = 7;
  std::int16_t paperSize = 1;
  std::string topMargin;
  std::string bottomMargin;
  std::string leftMargin;
  std::string rightMargin;
};
