#pragma once
// The "Print to Scale" dialog for callers that know nothing of the window toolkit: the editor's
// print-to-scale command opens it on a copy of the drawing and stores the results on the drawing.

#include "measure/printing/PrintToScaleController.h"

#include <string>

class kDrawing;

// Shows the dialog on the copy under the job title; true and the results after Print, false after
// Cancel, or when the toolkit cannot start or the dialog cannot be built.
bool PrintToScaleInDialog(kDrawing& copy, const std::string& jobTitle, PrintToScaleResults& results);

// Installs the dialog as the diagram editor view's "Print to Scale" (SetPrintToScaleDialog).
void InstallPrintToScaleDialog();
// Whether the installed dialog is this one.
bool IsPrintToScaleDialogInstalled();
