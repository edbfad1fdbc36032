#pragma once
// The printers of the CUPS server that libcups finds (its client configuration and environment).

#include "print/PrinterBackend.h"

class CupsPrinterBackend : public PrinterBackend {
public:
  std::vector<std::string> ListPrinters() override;
  std::string DefaultPrinter() override;
  // The destination's default medium and resolution; 600 dpi when it announces none.
  bool PageOf(const std::string& printer, PrinterPage& page) override;
  bool Submit(const std::string& printer, const std::string& pdfFile, const std::string& title) override;
};
