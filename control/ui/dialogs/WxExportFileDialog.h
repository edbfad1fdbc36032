#pragma once
// The image export dialog of the window layer: the toolkit's save dialog titled with string 6690, with
// the "Options >>" button of layout 1092 added through the dialog's customize hook. The course around
// it (name rules, path completion, replace question, export, reopening) is RunExportFileDialog's.

#include "drawing/rendering/ExportFileDialog.h"

#include <string>

class wxWindow;
struct ExportDialogStart;

// One showing of the save dialog over `parent` with the filter text ("description|pattern|...|"),
// starting from the choice; "Options >>" edits the options while it is shown. True with the folder,
// the name and the filter chosen, false when cancelled.
bool ShowExportFileWindow(wxWindow* parent, const std::string& filter, ExportFileChoice& choice,
                          ExportDialogOptions& options);

// The dialog for DrawingDialogs::exportImage: runs RunExportFileDialog over the save dialog without a
// parent window.
void RunWxExportImageDialog(kDrawing& drawing, const ExportDialogStart& start);
