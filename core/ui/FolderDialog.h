#pragma once
// The folder dialog behind BrowseForFolder: the toolkit's directory chooser, modal over the owner window.

// Registers the dialog as the module's folder picker. The owner handed to BrowseForFolder is a wxWindow
// (or null); the browse flags have no counterpart in the toolkit's chooser and are ignored.
void InstallFolderDialog();
