#include "print/FilePrinterBackend.h"

#include <system_error>
#include <utility>

FilePrinterBackend::FilePrinterBackend(std::filesystem::path folder, std::string defaultPrinter)
    : m_folder(std::move(folder)), m_default(std::move(defaultPrinter))
{}

void FilePrinterBackend::AddPrinter(const std::string& name, const PrinterPage& page)
{
  m_printers[name] = page;
}

std::vector<std::string> FilePrinterBackend::ListPrinters()
{
  std::vector<std::string> names;
  for (const auto& [name, page] : m_printers)
    names.push_back(name);
  return names;
}

bool FilePrinterBackend::PageOf(const std::string& printer, PrinterPage& page)
{
  const auto found = m_printers.find(printer);
  if (found == m_printers.end())
    return false;
  page = found->second;
  return true;
}

bool FilePrinterBackend::Submit(const std::string& printer, const std::string& pdfFile, const std::string& title)
{
  // Only the backend's own printers name a file, so no outside text becomes a path.
  if (m_printers.count(printer) == 0)
    return false;
  const std::filesystem::path job = m_folder / (printer + "-" + std::to_string(m_titles.size() + 1) + ".pdf");
  std::error_code error;
  if (!std::filesystem::copy_file(pdfFile, job, std::filesystem::copy_options::overwrite_existing, error))
    return false;
  m_titles.push_back(title);
  return true;
}
