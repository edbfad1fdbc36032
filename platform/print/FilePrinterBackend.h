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

  void AddPrinter(const std::string& name, const PrinterPage& page);

  std::vector<std::string> ListPrinters() override;
  std::string DefaultPrinter() override { return m_default; }
  bool PageOf(const std::string& printer, PrinterPage& page) override;
  bool Submit(const std::string& printer, const std::string& pdfFile, const std::string& title) override;

  // The titles of the accepted jobs in order.
  const std::vector<std::string>& Titles() const { return m_titles; }

private:
  std::filesystem::path m_folder;
  std::string m_default;
  std::map<std::string, PrinterPage> m_printers;
  std::vector<std::string> m_titles;
};
