#pragma once
// Start-up of the shape property sheet: the edit-shape and edit-style commands run it on their
// preview drawing with the pages they ask for.

#include <memory>
#include <vector>

class CMFCPropertyPage;
struct PropertySheetRequest;

// The pages of the request in its order: 1020 interior, 1021 line (with the request's caption),
// 1022 text and 1025 settings; other numbers are skipped.
std::vector<std::unique_ptr<CMFCPropertyPage>> MakeShapePages(PropertySheetRequest& request);
// Runs the sheet modally over the active window; true when closed with OK.
bool RunShapePropertySheet(PropertySheetRequest& request);
// Installs the sheet as the drawing dialogs' property sheet, keeping the other dialogs. Where no
// toolkit runs, whatever was installed before answers.
void InstallShapePropertySheet();
// Whether the installed property sheet is this one.
bool IsShapePropertySheetInstalled();
