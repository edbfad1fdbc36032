/*
 * Leads the user from the export file window to a written image, and prepares the window's start
 * values and options. RunExportFileDialog shows the window in a loop and hands each confirmed
 * choice to ExportConfirmedFile, which completes the path, asks before replacing a file where
 * needed and exports the drawing. The format and palette tables come from the current globals, or
 * from default tables when there are none.
 */
#include "drawing/rendering/ExportFileDialog.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace export_file_dialog {

constexpr UINT kReplaceQuestion = 6361;

std::vector<imageExportFilter> ExportFormats()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetImageExportFilters() : DefaultImageExportFilters();
}

std::vector<imageColorBits> Palettes()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetImageColorBits() : DefaultImageColorBits();
}

// The pattern of filter entry `index` (1-based); empty for none or one beyond the table.
std::string PatternOf(const std::vector<imageExportFilter>& formats, int index)
{
  if (index < 1 || static_cast<std::size_t>(index) > formats.size())
    return {};
  return formats[static_cast<std::size_t>(index) - 1].pattern;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
  // Without a folder the name is used as it stands. An absolute name replaces the folder, as is
  // usual when filesystem paths are joined.
  if (folder.empty())
    return name;
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace export_file_dialog

void RunExportFileDialog(kDrawing& drawing, const ExportDialogStart& start, const ExportFileWindow& window)
{
  namespace dialog = export_file_dialog;
  const std::vector<imageExportFilter> formats = dialog::ExportFormats();
  ExportDialogOptions options = ReadExportDialogOptions();
  ExportFileChoice choice;
  choice.folder = start.folder;
  choice.filterIndex = start.filterIndex;
  // The choice and options outlive each round, so after a refused replacement or a failed export
  // the window opens again with the last entries. Only cancelling or a successful export ends the
  // loop.
  for (;;) {
    // Kept because the window may change the index in choice, and the comparison below needs the
    // one it was opened with.
    const int shownFilter = choice.filterIndex;
    if (!window(choice, options))
      return;
    const std::string pattern = dialog::PatternOf(formats, choice.filterIndex);
    // A window that did not follow the filter change with the name gets the name rule here. A name
    // without extension is left to the path completion, which asks before replacing a file.
    if (choice.filterIndex != shownFilter && !pattern.empty() && HasExportExtension(choice.name))
      choice.name = ExportNameForFilter(choice.name, pattern);
    if (ExportConfirmedFile(drawing, dialog::JoinPath(choice.folder, choice.name), pattern, options, start.area))
      return;
  }
}

bool ExportConfirmedFile(kDrawing& drawing, const std::string& path, const std::string& pattern,
                         const ExportDialogOptions& options, const SRect* area)
{
  namespace dialog = export_file_dialog;
  bool appended = false;
  const std::string target = CompleteExportPath(path, pattern, appended);
  CAppCommon* app = GetAppCommon();
  // With an error code exists() does not throw; a failed check counts as no existing file.
  std::error_code ignored;
  // The window's overwrite check saw the name without the extension added here.
  if (appended && std::filesystem::exists(target, ignored)) {
    const std::string question = FormatNumberedMessage(dialog::kReplaceQuestion, {target});
    // Without an application object the question cannot be asked, which counts as a no.
    if (!app || app->AskMessage(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      return false;
  }
  std::string error;
  bool exported = false;
  {
    // The inner scope ends the busy state before a failure message is shown.
    const ScopedBusyIndicator busy(true);
    exported = drawing.Exec_ExportImage(target, static_cast<short>(options.colorBits),
                                        static_cast<short>(options.resolution), ExportDialogOptionText(options),
                                        options.width, options.height, options.margin, error, nullptr, nullptr, area);
  }
  if (!exported && app)
    app->ShowMessage(error, MB_OK | MB_ICONEXCLAMATION);
  return exported;
}

bool EditExportOptions(void* owner, ExportDialogOptions& options)
{
  namespace dialog = export_file_dialog;
  const std::vector<imageColorBits> palettes = dialog::Palettes();
  ExportOptionTexts texts = ExportOptionTextsOf(options, palettes);
  // The dialog edits only the texts, so cancelling leaves options as they were.
  if (!RunExportOptionsDialog(owner, texts, palettes))
    return false;
  ApplyExportOptionTexts(options, texts, palettes);
  return true;
}

ExportDialogStart ExportDialogStartFromSettings(bool includeMetafiles)
{
  ExportDialogStart start;
  const std::string defaultFormat = IniReadString("Export", "DefaultFormat", "");
  if (const kGlobals* globals = GetCurrentGlobals()) {
    start.filter = globals->GetImageFileFilter(includeMetafiles);
    const std::vector<imageExportFilter> formats = globals->GetImageExportFilters();
    // A default format of "png" matches the pattern "*.png"; found at i = 0, it gives the 1-based
    // index 1. With no default format or no match, the index keeps its initial value.
    for (std::size_t i = 0; i < formats.size() && !defaultFormat.empty(); ++i)
      if (formats[i].pattern == "*." + defaultFormat) {
        start.filterIndex = static_cast<int>(i) + 1;
        break;
      }
  }
  start.folder = IniReadString("Export", "DefaultFolder", "");
  return start;
}
