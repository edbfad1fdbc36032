#pragma once
// The printers of the system as the print layer sees them: their names, the default one, what each
// one offers, and the submission of a finished document as a job. The process's backend is CUPS;
// tests install file printers (FilePrinterBackend.h).

#include <memory>
#include <string>
#include <vector>

// A paper a printer offers: its name (a PWG media name under CUPS), its size and its unprintable
// margins, all in millimetres.
struct PrinterMedia {
  std::string name;
  double widthMm = 0;
  double heightMm = 0;
  double leftMm = 0;
  double topMm = 0;
  double rightMm = 0;
  double bottomMm = 0;
};

// The resolution of a printer that announces none.
inline constexpr int kFallbackPrinterDpi = 600;

// What the print system tells about one printer.
struct PrinterDescription {
  std::string driver;  // make and model
  std::string port;    // where its jobs go, without user information
  std::vector<PrinterMedia> media;
  PrinterMedia defaultMedia;
  std::vector<int> resolutions;  // dots per inch
  int defaultDpi = 0;
  std::vector<std::string> sources;
  std::string defaultSource;
  bool color = false;
  bool duplex = false;
};

// One sheet of a printer's paper at a resolution, in inches: the short form file printers of tests
// are made from.
struct PrinterPage {
  double widthInches = 0;
  double heightInches = 0;
  int dpi = 0;
};

// How a job is to be printed.
struct PrintJobOptions {
  std::string media;   // the media name; empty: the printer's default
  std::string source;  // empty: the printer's default
  int copies = 1;
  bool collate = false;  // copies as whole sets
  bool color = true;
  bool duplex = false;
};

class PrinterBackend {
public:
  virtual ~PrinterBackend() = default;
  virtual std::vector<std::string> ListPrinters() = 0;
  // Empty when the system has no default printer.
  virtual std::string DefaultPrinter() = 0;
  // False when no printer has the name.
  virtual bool Describe(const std::string& printer, PrinterDescription& description) = 0;
  // Hands the PDF file to the printer as one job under the title; false, with the printer's reason in
  // `refusal`, when it was not accepted.
  virtual bool Submit(const std::string& printer, const std::string& pdfFile, const std::string& title,
                      const PrintJobOptions& options, std::string& refusal) = 0;
};

// The backend every printer helper asks: CUPS until another is installed. The reference stays valid
// until the next SetPrinterBackend.
PrinterBackend& CurrentPrinterBackend();
// Installs `backend` (null: CUPS again) and returns the one it replaces (null while CUPS was in use).
std::unique_ptr<PrinterBackend> SetPrinterBackend(std::unique_ptr<PrinterBackend> backend);
