#pragma once
// The application's printer: the system's default printer unless a named one is selected, and a
// device context that prints on it.

#include "print/PrinterBackend.h"

#include <memory>
#include <string>

class PrinterDC;

// The printer's settings: its page size and resolution.
struct PrinterDevMode {
  PrinterPage page;
};
// The printer's names.
struct PrinterDevNames {
  std::string device;
};

// The longest printer name the helpers accept, in bytes.
inline constexpr std::size_t kMaxPrinterName = 259;

// True with the default printer's name; false when the system has none (`name` unchanged).
bool GetDefaultPrinterName(std::string& name);
// The named printer's settings and names; false for a name longer than kMaxPrinterName (nothing is
// asked) or a printer the system does not know.
bool GetPrinterDevModeAndNames(const std::string& name, PrinterDevMode& devMode, PrinterDevNames& devNames);
// Makes the printer the application's printer until ClearApplicationPrinter.
void SelectApplicationPrinter(const PrinterDevMode& devMode, const PrinterDevNames& devNames);
// The default printer applies again.
void ClearApplicationPrinter();
// A new device context on the application's printer (owned by the caller); null when there is no
// printer or its document cannot be started.
std::unique_ptr<PrinterDC> CreateDefaultPrinterDC();
