/*
 * Keeps printing contexts in one table shared by the whole process and builds contexts that write
 * a single PDF page. AddPrinterContext takes ownership and answers a number, FindPrinterContext
 * lends a plain pointer, and ClosePrinterContext removes, finishes and destroys the context. The
 * mutex guards the table alone, so a found pointer is valid only until its number is closed.
 */
#include "control/controls/PrinterContexts.h"

#include <map>
#include <mutex>
#include <utility>

namespace printer_contexts {

class PdfPageTarget : public PrinterContext {
public:
  explicit PdfPageTarget(CDC dc) : m_dc(std::move(dc)) {}
  CDC& Dc() override { return m_dc; }
  bool Finish() override
  {
    // The result is held back so that EndDoc runs even when the page did not end properly.
    const bool pageEnded = m_dc.EndPage();
    return m_dc.EndDoc() && pageEnded;
  }

private:
  CDC m_dc;
};

struct Table {
  std::mutex lock;
  std::map<long, std::unique_ptr<PrinterContext>> contexts;
  long last = 0;
};

Table& TheTable()
{
  static Table table;
  return table;
}

}  // namespace printer_contexts

std::unique_ptr<PrinterContext> OpenPdfPageTarget(const std::string& path, double widthInches, double heightInches,
                                                  int dpi)
{
  CDC dc = CDC::ForDocument(DeviceKind::Pdf, path, widthInches, heightInches, dpi);
  if (!dc.IsValid())
    return nullptr;
  return std::make_unique<printer_contexts::PdfPageTarget>(std::move(dc));
}

long AddPrinterContext(std::unique_ptr<PrinterContext> context)
{
  printer_contexts::Table& table = printer_contexts::TheTable();
  const std::lock_guard<std::mutex> guard(table.lock);
  // Raising the counter first makes the first number 1; closing a context never lowers it.
  const long handle = ++table.last;
  table.contexts[handle] = std::move(context);
  return handle;
}

PrinterContext* FindPrinterContext(long handle)
{
  printer_contexts::Table& table = printer_contexts::TheTable();
  const std::lock_guard<std::mutex> guard(table.lock);
  const auto found = table.contexts.find(handle);
  return found == table.contexts.end() ? nullptr : found->second.get();
}

bool ClosePrinterContext(long handle)
{
  // Declared outside the locked block, so that finishing and destroying the context happen after
  // the lock is released.
  std::unique_ptr<PrinterContext> context;
  {
    printer_contexts::Table& table = printer_contexts::TheTable();
    const std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.contexts.find(handle);
    if (found == table.contexts.end())
      return false;
    context = std::move(found->second);
    table.contexts.erase(found);
  }
  return context && context->Finish();
}
