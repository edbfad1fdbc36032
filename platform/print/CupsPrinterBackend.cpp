#include "print/CupsPrinterBackend.h"

#include <cups/cups.h>
#include <memory>

namespace {
constexpr int kFallbackDpi = 600;
// CUPS media sizes are in hundredths of a millimetre.
constexpr double kMediaUnitsPerInch = 2540.0;

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

struct DestInfoDeleter {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

// The announced default resolution (horizontal dots per inch); the fallback when there is none.
int DefaultDpi(cups_dest_t* dest, cups_dinfo_t* info)
{
  ipp_attribute_t* attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
  if (attribute == nullptr || ippGetValueTag(attribute) != IPP_TAG_RESOLUTION)
    return kFallbackDpi;
  int vertical = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  const int horizontal = ippGetResolution(attribute, 0, &vertical, &units);
  if (horizontal <= 0)
    return kFallbackDpi;
  // Dots per centimetre times 2.54, rounded.
  return units == IPP_RES_PER_CM ? static_cast<int>(horizontal * 2.54 + 0.5) : horizontal;
}
}  // namespace

std::vector<std::string> CupsPrinterBackend::ListPrinters()
{
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i)
    names.emplace_back(dests[i].name);
  cupsFreeDests(count, dests);
  return names;
}

std::string CupsPrinterBackend::DefaultPrinter()
{
  const DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
  return dest ? std::string(dest->name) : std::string();
}

bool CupsPrinterBackend::PageOf(const std::string& printer, PrinterPage& page)
{
  const DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr));
  if (!dest)
    return false;
  const DestInfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  if (!info)
    return false;
  cups_size_t size{};
  if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), 0, &size))
    return false;
  page.widthInches = size.width / kMediaUnitsPerInch;
  page.heightInches = size.length / kMediaUnitsPerInch;
  page.dpi = DefaultDpi(dest.get(), info.get());
  return page.widthInches > 0 && page.heightInches > 0;
}

bool CupsPrinterBackend::Submit(const std::string& printer, const std::string& pdfFile, const std::string& title)
{
  return cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.c_str(), pdfFile.c_str(), title.c_str(), 0, nullptr) > 0;
}
