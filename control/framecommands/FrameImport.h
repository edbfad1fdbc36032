#pragma once
// The editor frame's import command (32826): a mobile casebook archive or a casebook XML file, chosen
// in a file dialog.

#include "afx/WinTypes.h"
#include "core/seams/desktop/FilePrompt.h"

#include <string>

namespace FrameCommands {

// String numbers of the dialog's title and of the casebook XML file type.
inline constexpr UINT kStrImportTitle = 143;
inline constexpr UINT kStrCasebookXmlFiles = 825;

// The open dialog for an existing file, titled "Open file to import", offering the mobile archives
// ("<short name> Mobile (*<extension>)") first and casebook XML files second.
FilePromptRequest ImportPrompt(const std::string& shortName, const std::string& mobileExtension);

// A file with the mobile archive extension (its case aside) is imported as an archive, and the
// importer's error shown when message display is on; any other file opens as a new casebook.
void ImportFile(const std::string& path, const std::string& mobileExtension);

// Asks for the file and imports it; nothing when the user cancels or the globals are not loaded.
void RunImport();

}  // namespace FrameCommands
