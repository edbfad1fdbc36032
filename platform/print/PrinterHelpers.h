#pragma once
// The application's printer: the system's default printer unless a named one is chosen, its setup,
// and a device context that prints on it.

#include "print/PrinterBackend.h"

#include <cstddef>
#include <memory>
#include <string>

class PrinterDC;

// Fields of a setup the printer supports (the device mode's field bits).
inline constexpr unsigned kSetupOrientation = 0x0001;
inline constexpr unsigned kSetupPaperSize = 0x0002;
inline constexpr unsigned kSetupCopies = 0x0100;
inline constexpr unsigned kSetupSource = 0x0200;
inline constexpr unsigned kSetupColor = 0x0800;
inline constexpr unsigned kSetupDuplex = 0x1000;
inline constexpr unsigned kSetupResolution = 0x2000;

// A printer's setup: what a stored device mode and device names say together.
struct PrinterSetup {
  std::string printer;
  std::string driver;
  std::string port;
  int orientation = 1;  // 1 portrait, 2 landscape
  // A paper code (print/PaperSizes.h) matched to the printer's paper by size; 0 when the printer's
  // default paper has none, and then that paper is printed on.
  int paperSize = 0;
  std::string source;  // the paper source; empty for the printer's default
  int copies = 1;
  bool collate = false;  // several copies printed as whole sets, not page by page
  bool color = false;
  bool duplex = false;
  int dpi = 0;
  unsigned fields = 0;  // the kSetup… bits of the fields the printer supports
};

// The longest printer name the helpers accept, in Windows-1252 bytes.
inline constexpr std::size_t kMaxPrinterName = 259;

// True with the default printer's name; false when the system has none (`name` unchanged).
bool GetDefaultPrinterName(std::string& name);
// The named printer's setup at its defaults: portrait, its default paper, source and resolution, one
// copy. False for a missing `setup`, a name longer than kMaxPrinterName (the printers are not asked)
// or a printer the system does not know.
bool GetPrinterDevModeAndNames(const std::string& name, PrinterSetup* setup);
// Makes the setup the application's printer choice until ClearApplicationPrinter.
void SelectApplicationPrinter(const PrinterSetup& setup);
// The default printer at its defaults applies again.
void ClearApplicationPrinter();
// A new device context on the application's printer choice (owned by the caller): a page of the
// setup's paper (the printer's paper of that size, else its default) turned by its orientation, at
// its resolution, the origin at the printable area. Null when there is no printer or its document
// cannot be started.
std::unique_ptr<PrinterDC> CreateDefaultPrinterDC();
// A new device context on the setup's printer, made as CreateDefaultPrinterDC makes one, without
// changing the application's printer choice. Null when the printer is unknown or its document
// cannot be started.
std::unique_ptr<PrinterDC> CreatePrinterDC(const PrinterSetup& setup);
