#pragma once
// A device context on a printer: a PDF document at the printer's page size and resolution in the
// temporary folder, submitted to the printer as one job by SubmitJob or discarded by AbortJob. A
// printer device context that ends without SubmitJob prints nothing. The spool file is removed
// either way.

#include "gdi/dc/CDC.h"
#include "print/PrinterBackend.h"

#include <filesystem>
#include <string>

class PrinterDC {
public:
  // The context of `printer` drawing into the new file `spoolFile`; its job is printed with `options`.
  PrinterDC(std::string printer, std::filesystem::path spoolFile, CDC dc, PrintJobOptions options = {});
  ~PrinterDC();
  PrinterDC(const PrinterDC&) = delete;
  PrinterDC& operator=(const PrinterDC&) = delete;

  CDC& Dc() { return m_dc; }
  const std::string& Printer() const { return m_printer; }
  const PrintJobOptions& JobOptions() const { return m_options; }
  // Ends the document, titled `title`, and hands it to the printer as the job of that name; false
  // when the document could not be finished or the printer refused it (Refusal says why). The device
  // context is finished afterwards.
  bool SubmitJob(const std::string& title);
  // Why the last SubmitJob printed nothing; empty after one that printed.
  const std::string& Refusal() const { return m_refusal; }
  // Discards the document: nothing reaches the printer. False when the job had ended already.
  bool AbortJob();

private:
  std::string m_printer;
  std::filesystem::path m_spoolFile;
  CDC m_dc;
  PrintJobOptions m_options;
  bool m_finished = false;
  std::string m_refusal;
};
