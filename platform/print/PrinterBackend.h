#pragma once
// The printers of the system as the print layer sees them: their names, the default one, one page's
// size and resolution, and the submission of a finished document as a job. The process's backend is
// CUPS; tests install file printers (FilePrinterBackend.h).

#include <memory>
#include <string>
#include <vector>

// One sheet of a printer's default paper at its default resolution.
struct PrinterPage {
  double widthInches = 0;
  double heightInches = 0;
  int dpi = 0;
};

class PrinterBackend {
public:
  virtual ~PrinterBackend() = default;
  virtual std::vector<std::string> ListPrinters() = 0;
  // Empty when the system has no default printer.
  virtual std::string DefaultPrinter() = 0;
  // False when no printer has the name.
  virtual bool PageOf(const std::string& printer, PrinterPage& page) = 0;
  // Hands the PDF file to the printer as one job under the title; false when it was not accepted.
  virtual bool Submit(const std::string& printer, const std::string& pdfFile, const std::string& title) = 0;
};

// The backend every printer helper asks: CUPS until another is installed. The reference stays valid
// until the next SetPrinterBackend.
PrinterBackend& CurrentPrinterBackend();
// Installs `backend` (null: CUPS again) and returns the one it replaces (null while CUPS was in use).
std::unique_ptr<PrinterBackend> SetPrinterBackend(std::unique_ptr<PrinterBackend> backend);
