/*
 * Stands in for a print system by keeping printers in a map and copying each accepted job's PDF
 * into one folder. Printers must be added before they can be described or take jobs. The title and
 * options lists grow by one per accepted job, and their length also supplies the number in the
 * next file name.
 */
#include "print/FilePrinterBackend.h"

#include "print/PaperSizes.h"

#include <system_error>
#include <utility>

FilePrinterBackend::FilePrinterBackend(std::filesystem::path folder, std::string defaultPrinter)
    : m_folder(std::move(folder)), m_default(std::move(defaultPrinter))
{}

void FilePrinterBackend::AddPrinter(const std::string& name, const PrinterDescription& description)
{
  // Adding a name again replaces its description.
  m_printers[name] = description;
}

void FilePrinterBackend::AddPrinter(const std::string& name, const PrinterPage& page)
{
  PrinterDescription description;
  description.driver = "File printer";
  description.port = m_folder.string();
  description.defaultMedia.name = "custom";
  // A page 8.5 inches wide becomes 215.9 mm.
  description.defaultMedia.widthMm = page.widthInches * kMillimetresPerInch;
  description.defaultMedia.heightMm = page.heightInches * kMillimetresPerInch;
  description.media = {description.defaultMedia};
  description.resolutions = {page.dpi};
  description.defaultDpi = page.dpi;
  AddPrinter(name, description);
}

std::vector<std::string> FilePrinterBackend::ListPrinters()
{
  std::vector<std::string> names;
  for (const auto& [name, description] : m_printers)
    names.push_back(name);
  return names;
}

bool FilePrinterBackend::Describe(const std::string& printer, PrinterDescription& description)
{
  const auto found = m_printers.find(printer);
  if (found == m_printers.end())
    return false;
  description = found->second;
  return true;
}

bool FilePrinterBackend::Submit(const std::string& printer, const std::string& pdfFile, const std::string& title,
                                const PrintJobOptions& options, std::string& refusal)
{
  // Only the backend's own printers name a file, so no outside text becomes a path.
  if (m_printers.count(printer) == 0) {
    refusal = "no printer of that name";
    return false;
  }
  // The number counts jobs of all printers together: a first job on A and a second on B give
  // A-1.pdf and B-2.pdf.
  const std::filesystem::path job = m_folder / (printer + "-" + std::to_string(m_titles.size() + 1) + ".pdf");
  std::error_code error;
  if (!std::filesystem::copy_file(pdfFile, job, std::filesystem::copy_options::overwrite_existing, error)) {
    refusal = "cannot write " + job.string() + ": " + error.message();
    return false;
  }
  // Recorded only after the copy succeeded, so a failed job uses up no number and both lists stay
  // in step.
  m_titles.push_back(title);
  m_options.push_back(options);
  return true;
}
