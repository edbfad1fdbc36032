#pragma once
// Printers that are folders: each job a printer accepts is copied into the folder as
// "<printer>-<job number>.pdf", numbered from 1. For tests and for printing into files.

#include "print/PrinterBackend.h"

#include <filesystem>
#include <map>

class FilePrinterBackend : public PrinterBackend {
public:
  // `defaultPrinter` may be empty (no default) or name a printer added later.
  FilePrinterBackend(std::filesystem::path folder, std::string defaultPrinter);

  void AddPrinter(const std::string& name, const PrinterDescription& description);
  // A printer with one paper of the page's size, no margins, printing at the page's resolution.
  void AddPrinter(const std::string& name, const PrinterPage& page);

  std::vector<std::string> ListPrinters() override;
  std::string DefaultPrinter() override { return m_default; }
  bool Describe(const std::string& printer, PrinterDescription& description) override;
  bool Submit(const std::string& printer, const std::string& pdfFile, const std::string& title,
              const PrintJobOptions& options, std::string& refusal) override;

  // The titles and options of the accepted jobs in order.
  const std::vector<std::string>& Titles() const { return m_titles; }
  const std::vector<PrintJobOptions>& JobOptions() const { return m_options; }

private:
  std::filesystem::path m_folder;
  std::string m_default;
  std::map<std::string, PrinterDescription> m_printers;
  std::vector<std::string> m_titles;
  std::vector<PrintJobOptions> m_options;
};
