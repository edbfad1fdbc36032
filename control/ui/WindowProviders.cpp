#include "control/ui/WindowProviders.h"

#include "control/ui/dialogs/WxExportFileDialog.h"
#include "control/ui/transfer/WxClipboard.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/display/KeyState.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/FolderPicker.h"
#include "core/ui/DesktopFileTypeProvider.h"
#include "core/ui/FileDialog.h"
#include "core/ui/FolderDialog.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "geometry/figures/input/InformationBeep.h"

#include <memory>
#include <string>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/thread.h>
#include <wx/utils.h>

namespace {

// The resolution a display that reports none is taken to have.
constexpr int kDefaultDpi = 96;

bool ToolkitRuns()
{
  return wxTheApp != nullptr;
}

KeyState CurrentKeyState()
{
  if (!ToolkitRuns() || !wxIsMainThread())
    return {};
  const wxMouseState mouse = wxGetMouseState();
  KeyState state;
  state.ctrl = mouse.ControlDown();
  state.alt = mouse.AltDown();
  state.shift = mouse.ShiftDown();
  state.leftButton = mouse.LeftIsDown();
  state.rightButton = mouse.RightIsDown();
  return state;
}

void ShowBusy(bool busy)
{
  if (!ToolkitRuns())
    return;
  // The cursor belongs to the main thread: a step on another thread hands the change over.
  const auto change = [busy] {
    if (busy)
      wxBeginBusyCursor();
    else if (wxIsBusy())
      wxEndBusyCursor();
  };
  if (wxIsMainThread())
    change();
  else
    wxTheApp->CallAfter(change);
}

std::optional<DisplayMetrics> CurrentDisplayMetrics()
{
  if (!ToolkitRuns() || !wxIsMainThread() || wxDisplay::GetCount() == 0)
    return std::nullopt;
  const wxDisplay display(0u);
  const wxSize ppi = display.GetPPI();
  DisplayMetrics metrics;
  metrics.dpiX = ppi.x > 0 ? ppi.x : kDefaultDpi;
  metrics.dpiY = ppi.y > 0 ? ppi.y : kDefaultDpi;
  metrics.bitsPerPixel = display.GetDepth() > 0 ? display.GetDepth() : metrics.bitsPerPixel;
  return metrics;
}

// The toolkit's clipboard while the toolkit runs; otherwise whatever answered before. The providers are
// installed again by each start of the module (and each test), so every entry shares one copy of what
// answered before: a copy per entry would multiply the size of the chain by four with each installation.
ClipboardServices ClipboardOverToolkit(ClipboardServices previous)
{
  const auto before = std::make_shared<const ClipboardServices>(std::move(previous));
  const auto toolkit = std::make_shared<const ClipboardServices>(WxClipboardServices());
  ClipboardServices services;
  services.setText = [before, toolkit](const std::string& text) {
    if (ToolkitRuns())
      return toolkit->setText(text);
    return before->setText && before->setText(text);
  };
  services.setContent = [before, toolkit](const ClipboardContent& content) {
    if (ToolkitRuns())
      return toolkit->setContent(content);
    return before->setContent && before->setContent(content);
  };
  services.getBlock = [before, toolkit](UINT format) {
    if (ToolkitRuns())
      return toolkit->getBlock(format);
    return before->getBlock ? before->getBlock(format) : GlobalBlock();
  };
  services.hasText = [before, toolkit] {
    if (ToolkitRuns())
      return toolkit->hasText();
    return before->hasText && before->hasText();
  };
  return services;
}

// The toolkit's dialogs while the toolkit runs on this thread; otherwise whatever answered before. The
// entries without a window of this layer stay as they were.
DrawingDialogs DrawingDialogsOverToolkit(const DrawingDialogs& before)
{
  DrawingDialogs dialogs = before;
  // One shared copy of the entry before, as for the clipboard: a copy of the whole set per installation
  // would double the chain each time.
  dialogs.exportImage = [previous = std::make_shared<const decltype(before.exportImage)>(before.exportImage)](
                            kDrawing& drawing, const ExportDialogStart& start) {
    if (ToolkitRuns() && wxIsMainThread())
      RunWxExportImageDialog(drawing, start);
    else if (*previous)
      (*previous)(drawing, start);
  };
  return dialogs;
}

}  // namespace

void InstallWindowProviders()
{
  SetKeyStateProvider(CurrentKeyState);
  SetBusyIndicator(ShowBusy);
  SetDisplayMetricsProvider(CurrentDisplayMetrics);
  SetInformationBeepSink([](UINT) {
    if (ToolkitRuns())
      wxBell();
  });
  SetClipboardServices(ClipboardOverToolkit(GetClipboardServices()));
  SetDrawingDialogs(DrawingDialogsOverToolkit(SetDrawingDialogs({})));
  // The dialog only while the toolkit runs; otherwise whatever answered before.
  const FolderPicker before = GetFolderPicker();
  InstallFolderDialog();
  const FolderPicker dialog = GetFolderPicker();
  SetFolderPicker([before, dialog](void* owner, const std::string& title, unsigned flags, const std::string& folder) {
    if (ToolkitRuns())
      return dialog(owner, title, flags, folder);
    return before ? before(owner, title, flags, folder) : std::string();
  });
  const FilePrompter beforeFile = GetFilePrompter();
  InstallFileDialog();
  const FilePrompter fileDialog = GetFilePrompter();
  SetFilePrompter([beforeFile, fileDialog](const FilePromptRequest& request, std::string& path) {
    if (ToolkitRuns())
      return fileDialog(request, path);
    return beforeFile && beforeFile(request, path);
  });
  // File types are the desktop's names and its icon theme's pictures.
  InstallDesktopFileTypes();
}
