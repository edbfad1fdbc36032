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
  m_dc.SetDocumentTitle(title);
  return m_dc.EndDoc() && CurrentPrinterBackend().Submit(m_printer, m_spoolFile.string(), title, m_options);
}

bool PrinterDC::AbortJob()
{
  if (m_finished)
    return false;
  m_finished = true;
  return m_dc.AbortDoc();
}
