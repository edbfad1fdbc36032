#pragma once
// The "Print to Scale" dialog belongs to field measurement and print to scale, whose window library
// installs it at start-up; the diagram editor view opens it on a copy of its drawing and stores the
// choice on the drawing. Where nothing installed it, the command shows no dialog.

#include <cstdint>
#include <functional>
#include <string>

class kDrawing;

// What the user chose in the dialog.
struct PrintToScaleDialogChoice {
  std::int32_t scale = 0;          // property 45 "PrtScale"
  std::string chosenText;          // property 46 "PrtScaleSel"
  bool border = false;             // property 47 "PrtBorder"
  bool scaleDescription = false;   // property 48 "PrtScaleDescrip"
  std::string printSettings;       // the printer settings text, for property 1006
  std::string startPrintSettings;  // the printer settings text the dialog started with
};

// Shows the dialog on the copy (which it may rescale) under the job title; true with the choice after
// Print, false after Cancel or when it cannot be shown.
using PrintToScaleDialog =
    std::function<bool(kDrawing& copy, const std::string& jobTitle, PrintToScaleDialogChoice& choice)>;

// Installs the services and returns the ones they replace.
PrintToScaleDialog SetPrintToScaleDialog(PrintToScaleDialog services);
// The installed services; empty while none are.
PrintToScaleDialog GetPrintToScaleDialog();
// Whether the dialog is installed.
bool CanShowPrintToScaleDialog();
// Shows the installed dialog; false while none is installed.
bool ShowPrintToScaleDialog(kDrawing& copy, const std::string& jobTitle, PrintToScaleDialogChoice& choice);
