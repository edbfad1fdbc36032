#pragma once
// The window layer's answers to what the model asks of the screen and the user: the key and mouse
// button state, the busy cursor, the display's metrics, the information beep, the clipboard, the
// folder dialog, the file dialog and the image export dialog. Each answers as without a display (nothing down,
// nothing shown, no metrics, no sound, whatever clipboard answered before) while the toolkit does not run, so a
// module loaded without a display behaves as a headless one.

// Installs them all in the model's service slots; the module does this at start-up.
void InstallWindowProviders();
