#pragma once
// The station line's "Edit Measurements..." as the window layer answers it: the sheet "Station
// Line" runs modally over the program's main window on a working copy of the line.

#include "measure/stations/StationLineEditing.h"

// Runs the sheet on the copy; true after OK, false after Cancel or when the toolkit cannot start
// or the sheet cannot be built.
bool RunStationLineSheet(kStationLn& copy, const kDgmScale& scale, bool metric);

// Makes the sheet the station line's measurement editor (OpenStationLineMeasurements).
void InstallStationLineSheet();
// Whether the installed editor is the sheet.
bool IsStationLineSheetInstalled();
