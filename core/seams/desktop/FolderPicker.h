#pragma once
// Asking the user for a folder. The window layer registers the dialog; the model only calls it.

#include <functional>
#include <string>

// Shows the folder dialog over the owner window with the title, the browse flags and, when not
// empty, the initially selected folder; answers the chosen folder, empty when cancelled.
using FolderPicker =
    std::function<std::string(void* owner, const std::string& title, unsigned flags, const std::string& initialFolder)>;

// Installs the dialog and returns the previous one.
FolderPicker SetFolderPicker(FolderPicker picker);
// The installed dialog; empty while none is.
FolderPicker GetFolderPicker();

// The chosen folder without trailing "/" or "\" (the root "/" stays); empty when the user
// cancelled or no dialog is registered.
std::string BrowseForFolder(void* owner, const std::string& title, unsigned flags, const std::string& initialFolder);
