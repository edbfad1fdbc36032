#include "print/PrinterDC.h"

#include "print/PrinterBackend.h"

#include <system_error>
#include <utility>

PrinterDC::PrinterDC(std::string printer, std::filesystem::path spoolFile, CDC dc)
    : m_printer(std::move(printer)), m_spoolFile(std::move(spoolFile)), m_dc(std::move(dc))
{}

PrinterDC::~PrinterDC()
{
  if (!m_finished)
    m_dc.EndDoc();
  std::error_code ignored;
  std::filesystem::remove(m_spoolFile, ignored);
}

bool PrinterDC::SubmitJob(const std::string& title)
{
  if (m_finished)
    return false;
  m_finished = true;
  return m_dc.EndDoc() && CurrentPrinterBackend().Submit(m_printer, m_spoolFile.string(), title);
}
