#pragma once
// The one-line command dialog (kCommandDlg): a read-only prompt line, an entry line, OK and Cancel. The
// window layer registers it; headless, nothing is asked and every question counts as cancelled.

#include <functional>
#include <string>

// Shows the dialog with the prompt and the entry line holding `text`; true with the entry line's text
// in `text` on OK, false on Cancel.
using CommandPrompt = std::function<bool(const std::string& prompt, std::string& text)>;

// Installs the dialog (empty removes it) and returns the previous one.
CommandPrompt SetCommandPrompt(CommandPrompt prompt);
// The installed dialog; empty while none is.
CommandPrompt GetCommandPrompt();

// The text typed on OK; false when cancelled or when no dialog is registered.
bool AskCommandText(const std::string& prompt, std::string& text);
