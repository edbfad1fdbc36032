#pragma once
// The crater's in-place label entry over the window toolkit.

// Installs the entry: while the toolkit runs on this thread, a kTextEntryModal over the window that
// has the keyboard focus; otherwise whatever answered before.
void InstallCraterTextEntry();
