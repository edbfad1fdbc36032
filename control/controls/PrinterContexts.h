#pragma once
// The printing device contexts a host holds by number. A host passes ScenePrintDirect a 32-bit
// handle, which cannot carry a pointer here: the module keeps its printing contexts in this table and
// hands out their numbers. An unknown number finds nothing.

#include "gdi/dc/CDC.h"

#include <memory>
#include <string>

class PrinterContext {
public:
  virtual ~PrinterContext() = default;
  virtual CDC& Dc() = 0;
  // The capabilities the print placement reads (LOGPIXELSX/Y, PHYSICALOFFSETX/Y).
  virtual int GetDeviceCaps(int index) { return Dc().GetDeviceCaps(index); }
  // Ends what the context writes; true when it was finished without error.
  virtual bool Finish() = 0;
};

// A context of one page of a PDF document written to `path`, of the page size in inches at `dpi`;
// null when the file cannot be started.
std::unique_ptr<PrinterContext> OpenPdfPageTarget(const std::string& path, double widthInches = 8.5,
                                                  double heightInches = 11.0, int dpi = 600);

// Takes the context and answers its number, never 0; numbers are not reused while the module lives.
long AddPrinterContext(std::unique_ptr<PrinterContext> context);
// The context of that number; null for 0 or an unknown number.
PrinterContext* FindPrinterContext(long handle);
// Takes the context out of the table, finishes it and lets it go; false for an unknown number or a
// context that did not finish.
bool ClosePrinterContext(long handle);
