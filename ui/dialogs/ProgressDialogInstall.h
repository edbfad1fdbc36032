#pragma once
// Start-up of the progress dialog: every maker and progress entry the model reaches it through gets
// the one dialog.

// Installs the dialog as the ownerless maker, the drawing dialogs' maker, and the progress of casebook
// saving and of casebook XML loading.
void InstallProgressDialog();
// Whether each of them holds this dialog.
bool IsProgressDialogInstalled();
