#pragma once
// Start-up of the form editor dialogs: the editor's slot opens the form item property editor and the
// modal form editor. Where no toolkit runs, the calls answer false.

void InstallFormEditorDialogs();
// Whether the slot holds these dialogs.
bool IsFormEditorDialogsInstalled();
