#pragma once
// The printers of the CUPS server that libcups finds (its client configuration and environment).

#include "print/PrinterBackend.h"

class CupsPrinterBackend : public PrinterBackend {
public:
  std::vector<std::string> ListPrinters() override;
  std::string DefaultPrinter() override;
  // Make and model, device URI (without user information), media with their printable areas,
  // resolutions (600 dpi when the destination announces none), sources, colour and duplex.
  bool Describe(const std::string& printer, PrinterDescription& description) override;
  // Creates a job on the destination and sends the file as its one PDF document.
  bool Submit(const std::string& printer, const std::string& pdfFile, const std::string& title,
              const PrintJobOptions& options, std::string& refusal) override;
};
