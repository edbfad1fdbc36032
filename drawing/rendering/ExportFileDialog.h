#pragma once
// The course of the image export dialog apart from its window: the window shows the save dialog once
// and hands back what the user chose; this runs it from the start folder, filter and [Export] options,
// follows a changed filter with the name's extension, completes the path, asks before replacing a file
// the window's own overwrite check did not see, exports, and opens the window again after a "no" or a
// failed export with the same folder, name, filter and options. Lengths are in 1/2540 inch.

#include "drawing/rendering/ExportFileRules.h"

#include <functional>
#include <string>

class SRect;
class kDrawing;
struct ExportDialogStart;

// What the save dialog shows and what the user chose in it: the folder, the text of the name box
// and the filter entry (1-based; 0 for none).
struct ExportFileChoice {
  std::string folder;
  std::string name;
  int filterIndex = 0;
};

// One showing of the save dialog from `choice` and `options`: true with the user's choice and the
// options "Options >>" set, false when cancelled.
using ExportFileWindow = std::function<bool(ExportFileChoice& choice, ExportDialogOptions& options)>;

// Where the image export dialog starts: the application's image filter (with or without the metafile
// entries), the entry of the format [Export] DefaultFormat names (1-based, matched by its extension;
// 0 when unknown or empty) and the folder [Export] DefaultFolder.
ExportDialogStart ExportDialogStartFromSettings(bool includeMetafiles);

// Runs the dialog until the user cancels or an export succeeds.
void RunExportFileDialog(kDrawing& drawing, const ExportDialogStart& start, const ExportFileWindow& window);

// The confirmed path of the dialog exported with the options: a path without extension gets the
// filter's (`pattern`, "*.jpg"); when the file so named exists, 6361 asks before replacing it (any
// answer but yes keeps the dialog open). The export runs under the busy cursor; its error text is
// shown. True when the image was written and the dialog closes.
bool ExportConfirmedFile(kDrawing& drawing, const std::string& path, const std::string& pattern,
                         const ExportDialogOptions& options, const SRect* area);

// "Options >>": the options dialog over `owner` (a toolkit window, or null) filled from the options;
// on OK the options take its texts. False when cancelled or when no options dialog is installed.
bool EditExportOptions(void* owner, ExportDialogOptions& options);
