#include "print/PrinterHelpers.h"

#include "print/PaperSizes.h"
#include "print/PrinterDC.h"
#include "shell/XdgFolders.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::mutex gSelectionMutex;
std::optional<PrinterSetup> gSelection;

// Windows-1252 has one byte per character, and every character of a UTF-8 text becomes one (those
// it lacks become '?'): the length there is the number of characters, which is the number of bytes
// that do not continue a UTF-8 sequence.
std::size_t Cp1252Length(const std::string& text)
{
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A new empty file "quenda-print-XXXXXX.pdf" in the temporary folder, only the user's; empty when it
// cannot be made.
std::filesystem::path MakeSpoolFile()
{
  const shell::FolderAnswer temp = shell::ResolveFolder(shell::XdgFolder::Temp);
  if (!temp)
    return {};
  std::string pattern = (temp.folder / "quenda-print-XXXXXX.pdf").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemps(name.data(), 4);
  if (fd < 0)
    return {};
  close(fd);
  return std::filesystem::path(name.data());
}

// The printer's paper a setup prints on: the one of the setup's paper code, else the default.
const PrinterMedia& MediaOf(const PrinterSetup& setup, const PrinterDescription& description)
{
  if (setup.paperSize != 0) {
    const auto found = std::find_if(description.media.begin(), description.media.end(), [&](const PrinterMedia& m) {
      return PaperCodeFits(setup.paperSize, m.widthMm, m.heightMm);
    });
    if (found != description.media.end())
      return *found;
  }
  return description.defaultMedia;
}

// The setup of the application's printer choice, or of the default printer; nothing without one.
std::optional<PrinterSetup> ChosenSetup()
{
  {
    const std::lock_guard lock(gSelectionMutex);
    if (gSelection)
      return gSelection;
  }
  std::string name;
  PrinterSetup setup;
  if (!GetDefaultPrinterName(name) || !GetPrinterDevModeAndNames(name, &setup))
    return std::nullopt;
  return setup;
}

}  // namespace

bool GetDefaultPrinterName(std::string& name)
{
  std::string found = CurrentPrinterBackend().DefaultPrinter();
  if (found.empty())
    return false;
  name = std::move(found);
  return true;
}

bool GetPrinterDevModeAndNames(const std::string& name, PrinterSetup* setup)
{
  if (setup == nullptr || Cp1252Length(name) > kMaxPrinterName)
    return false;
  PrinterDescription description;
  if (!CurrentPrinterBackend().Describe(name, description))
    return false;
  PrinterSetup made;
  made.printer = name;
  made.driver = description.driver;
  made.port = description.port;
  made.fields = kSetupOrientation | kSetupCopies;
  const std::optional<int> paper = PaperCodeOfSize(description.defaultMedia.widthMm, description.defaultMedia.heightMm);
  if (paper) {
    made.paperSize = *paper;
    made.fields |= kSetupPaperSize;
  }
  made.source = description.defaultSource;
  if (!description.sources.empty())
    made.fields |= kSetupSource;
  made.color = description.color;
  if (description.color)
    made.fields |= kSetupColor;
  if (description.duplex)
    made.fields |= kSetupDuplex;
  made.dpi = description.defaultDpi;
  if (!description.resolutions.empty())
    made.fields |= kSetupResolution;
  *setup = std::move(made);
  return true;
}

void SelectApplicationPrinter(const PrinterSetup& setup)
{
  const std::lock_guard lock(gSelectionMutex);
  gSelection = setup;
}

void ClearApplicationPrinter()
{
  const std::lock_guard lock(gSelectionMutex);
  gSelection.reset();
}

std::unique_ptr<PrinterDC> CreateDefaultPrinterDC()
{
  const std::optional<PrinterSetup> setup = ChosenSetup();
  return setup ? CreatePrinterDC(*setup) : nullptr;
}

std::unique_ptr<PrinterDC> CreatePrinterDC(const PrinterSetup& setup)
{
  PrinterDescription description;
  if (!CurrentPrinterBackend().Describe(setup.printer, description))
    return nullptr;
  const PrinterMedia& media = MediaOf(setup, description);
  // The page and its unprintable border in inches, portrait as the printer describes the paper.
  double width = media.widthMm / kMillimetresPerInch;
  double height = media.heightMm / kMillimetresPerInch;
  DeviceMargins margins;
  margins.left = media.leftMm / kMillimetresPerInch;
  margins.top = media.topMm / kMillimetresPerInch;
  margins.right = media.rightMm / kMillimetresPerInch;
  margins.bottom = media.bottomMm / kMillimetresPerInch;
  if (setup.orientation == 2) {
    // Landscape turns the sheet a quarter counter-clockwise: its right edge becomes the top.
    std::swap(width, height);
    margins = DeviceMargins{margins.top, margins.right, margins.bottom, margins.left};
  }
  const int dpi = setup.dpi > 0 ? setup.dpi : description.defaultDpi > 0 ? description.defaultDpi : kFallbackPrinterDpi;

  const std::filesystem::path spool = MakeSpoolFile();
  if (spool.empty())
    return nullptr;
  CDC dc = CDC::ForDocument(DeviceKind::Pdf, spool.string(), width, height, dpi, margins);
  if (!dc.IsValid()) {
    std::error_code ignored;
    std::filesystem::remove(spool, ignored);
    return nullptr;
  }
  PrintJobOptions options;
  options.media = media.name;
  options.source = setup.source;
  options.copies = std::max(1, setup.copies);
  options.collate = setup.collate;
  options.color = setup.color;
  options.duplex = setup.duplex;
  return std::make_unique<PrinterDC>(setup.printer, spool, std::move(dc), options);
}
