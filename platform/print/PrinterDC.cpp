#include "print/PrinterDC.h"

#include <system_error>
#include <utility>

PrinterDC::PrinterDC(std::string printer, std::filesystem::path spoolFile, CDC dc, PrintJobOptions options)
    : m_printer(std::move(printer)),
      m_spoolFile(std::move(spoolFile)),
      m_dc(std::move(dc)),
      m_options(std::move(options))
{}

PrinterDC::~PrinterDC()
{
  AbortJob();
  std::error_code ignored;
  std::filesystem::remove(m_spoolFile, ignored);
}

bool PrinterDC::SubmitJob(const std::string& title)
{
  if (m_finished)
    return false;
  m_finished = true;
  m_refusal.clear();
  m_dc.SetDocumentTitle(title);
  if (!m_dc.EndDoc()) {
    m_refusal = "the print file could not be written";
    return false;
  }
  return CurrentPrinterBackend().Submit(m_printer, m_spoolFile.string(), title, m_options, m_refusal);
}

bool PrinterDC::AbortJob()
{
  if (m_finished)
    return false;
  m_finished = true;
  return m_dc.AbortDoc();
}
