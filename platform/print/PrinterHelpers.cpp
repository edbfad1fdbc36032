#include "print/PrinterHelpers.h"

#include "print/PrinterDC.h"
#include "shell/XdgFolders.h"

#include <mutex>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {
struct SelectedPrinter {
  PrinterDevMode devMode;
  PrinterDevNames devNames;
};

std::mutex gSelectionMutex;
std::optional<SelectedPrinter> gSelection;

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
}  // namespace

bool GetDefaultPrinterName(std::string& name)
{
  const std::string found = CurrentPrinterBackend().DefaultPrinter();
  if (found.empty())
    return false;
  name = found;
  return true;
}

bool GetPrinterDevModeAndNames(const std::string& name, PrinterDevMode& devMode, PrinterDevNames& devNames)
{
  if (name.size() > kMaxPrinterName)
    return false;
  PrinterPage page;
  if (!CurrentPrinterBackend().PageOf(name, page))
    return false;
  devMode.page = page;
  devNames.device = name;
  return true;
}

void SelectApplicationPrinter(const PrinterDevMode& devMode, const PrinterDevNames& devNames)
{
  const std::lock_guard lock(gSelectionMutex);
  gSelection = SelectedPrinter{devMode, devNames};
}

void ClearApplicationPrinter()
{
  const std::lock_guard lock(gSelectionMutex);
  gSelection.reset();
}

std::unique_ptr<PrinterDC> CreateDefaultPrinterDC()
{
  std::optional<SelectedPrinter> selected;
  {
    const std::lock_guard lock(gSelectionMutex);
    selected = gSelection;
  }
  if (!selected) {
    SelectedPrinter defaults;
    if (!GetDefaultPrinterName(defaults.devNames.device) ||
        !CurrentPrinterBackend().PageOf(defaults.devNames.device, defaults.devMode.page))
      return nullptr;
    selected = defaults;
  }
  const std::filesystem::path spool = MakeSpoolFile();
  if (spool.empty())
    return nullptr;
  const PrinterPage& page = selected->devMode.page;
  CDC dc = CDC::ForDocument(DeviceKind::Pdf, spool.string(), page.widthInches, page.heightInches, page.dpi);
  if (!dc.IsValid()) {
    std::error_code ignored;
    std::filesystem::remove(spool, ignored);
    return nullptr;
  }
  return std::make_unique<PrinterDC>(selected->devNames.device, spool, std::move(dc));
}
