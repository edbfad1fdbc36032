#pragma once
// A device context on a printer: a PDF document at the printer's page size and resolution in the
// temporary folder, submitted to the printer as one job by SubmitJob. A printer device context that
// ends without SubmitJob prints nothing. The spool file is removed either way.

#include "gdi/CDC.h"

#include <filesystem>
#include <string>

class PrinterDC {
public:
  // The context of `printer` drawing into the new file `spoolFile`.
  PrinterDC(std::string printer, std::filesystem::path spoolFile, CDC dc);
  ~PrinterDC();
  PrinterDC(const PrinterDC&) = delete;
  PrinterDC& operator=(const PrinterDC&) = delete;

  CDC& Dc() { return m_dc; }
  const std::string& Printer() const { return m_printer; }
  // Ends the document and hands it to the printer under the title; false when the document could
  // not be finished or the printer refused it. The device context is finished afterwards.
  bool SubmitJob(const std::string& title);

private:
  std::string m_printer;
  std::filesystem::path m_spoolFile;
  CDC m_dc;
  bool m_finished = false;
};
