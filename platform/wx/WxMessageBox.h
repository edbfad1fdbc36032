#pragma once
// The message-box sink of the window layer: AfxMessageBox shows a real dialog once this is installed.
// Message boxes called from another thread are shown on the main thread while the caller waits, so the
// main thread must be running an event loop then. Without a display the previous sink answers.

#include "afx/WinTypes.h"

#include <string>

// Installs the dialog sink through SetMessageBoxSink, keeping the sink it replaces as the fallback.
void InstallWxMessageBoxSink();

// Shows a modal message dialog and returns the answer as IDOK, IDCANCEL, IDYES …
int ShowWxMessageBox(const std::string& text, const std::string& caption, UINT type);

// The toolkit's dialog style for a message-box type: buttons, icon and default button.
long MessageBoxStyle(UINT type);

// The message-box answer for the toolkit's button identifier under `type` (closing the dialog without a
// button counts as Cancel, or as the default answer when there is no Cancel button).
int MessageBoxAnswer(UINT type, int buttonId);
