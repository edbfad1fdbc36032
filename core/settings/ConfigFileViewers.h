#pragma once
// The application's profile file and the configuration files a user may look at or remove. A file
// opens in the desktop's program for it (shell/OpenWithUserProgram.h), its absolute path the one
// argument. Consent questions do nothing at all while message display is off.

#include <string>

// Makes `name` the application's profile file: a bare name lies in the per-user folder, a path is
// kept. Later reads and writes of settings use it. A bare name without a per-user folder changes
// nothing (logged).
void SetProfileFileName(const std::string& name);

// Opens the application's profile file.
void OpenProfileInNotepad();

// Asks string 5042 (only while message display is on) and on Yes deletes the profile file; settings
// of the running process then go to "_hembrix.tmp" in the per-user folder. True when the file was
// deleted; false, the profile kept, when the question was not asked, was answered No, or the file
// could not be deleted.
bool DeleteProfileFile();

// Open [ToolXml] Symbols (the symbol directory file) or [ToolXml] PropBar (the shape properties file),
// folder macros expanded. Ask 0 opens at once; any other ask opens only while message display is on
// and the user answers Yes. A path that names no regular file (a folder, a missing file) opens
// nothing and is logged.
void OpenSymbolDirectoryFile(int ask);
void OpenShapePropertiesFile(int ask);
