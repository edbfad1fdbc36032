#pragma once
// Opening the module's help file in the user's help viewer.

#include <functional>
#include <string>

// The help file to open (the loaded globals register theirs); empty means none.
using HelpFileSource = std::function<std::string()>;
// Opens a document with the user's viewer; false when no viewer could be started.
using HelpOpener = std::function<bool(const std::string& path)>;

// Each installer returns the previous function.
HelpFileSource SetHelpFileSource(HelpFileSource source);
// The default opener opens the file with the user's program (shell/OpenWithUserProgram.h).
HelpOpener SetHelpOpener(HelpOpener opener);

// Kinds 1 (a help context) and 11 (a topic) open the help file; other kinds do nothing. The viewer
// cannot be sent to a context or topic, so `id` only travels for the record. False when nothing
// was opened.
bool ShowHelp(int kind, unsigned id);
// ShowHelp for a help file the caller holds (the module object keeps its own copy of the path).
bool ShowHelpFile(const std::string& file, int kind, unsigned id);
