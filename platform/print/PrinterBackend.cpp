#include "print/PrinterBackend.h"

#include "print/CupsPrinterBackend.h"

#include <mutex>
#include <utility>

namespace {
std::mutex gBackendMutex;
std::unique_ptr<PrinterBackend> gInstalled;

PrinterBackend& Cups()
{
  static CupsPrinterBackend cups;
  return cups;
}
}  // namespace

PrinterBackend& CurrentPrinterBackend()
{
  const std::lock_guard lock(gBackendMutex);
  return gInstalled ? *gInstalled : Cups();
}

std::unique_ptr<PrinterBackend> SetPrinterBackend(std::unique_ptr<PrinterBackend> backend)
{
  const std::lock_guard lock(gBackendMutex);
  return std::exchange(gInstalled, std::move(backend));
}
