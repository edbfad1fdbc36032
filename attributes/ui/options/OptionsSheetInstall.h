#pragma once
// Start-up of the options sheet: the drawing's properties command runs it.

class IDrawingWindow;
class kDrawWndContext;
struct OptionsEnvironment;

// Installs the sheet as the drawing dialogs' options sheet, keeping the other dialogs. Where no
// toolkit runs, whatever was installed before answers.
void InstallOptionsSheet();
// Whether the installed options sheet is this one.
bool IsOptionsSheetInstalled();
// The program's environment for a sheet opened over `parent` for the window context (either may be
// null): its editor instance, its document's workbooks and messages posted to the parent.
OptionsEnvironment MakeCallerOptionsEnvironment(IDrawingWindow* parent, kDrawWndContext* context);
