#pragma once
// The triangulation net's "Edit Measurements..." as the window layer answers it: the "Measurement
// Points" dialog runs modally on a working copy of the net.

// Makes the dialog the triangulation net's measurement editor (SetTriangNetServices).
void InstallTriangNetPointsDialog();
// Whether the installed editor is the dialog.
bool IsTriangNetPointsDialogInstalled();
