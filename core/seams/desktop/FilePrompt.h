#pragma once
// Asking the user for a file to open or a name to save under. The window layer registers the dialog;
// the model only calls it, and tests register recording fakes.

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct FilePromptRequest {
  // A save prompt (asking before an existing file is replaced); else an open prompt for an existing file.
  bool save = false;
  std::string title;
  // Display name and pattern ("*.kvd") of each file type, in the order offered.
  std::vector<std::pair<std::string, std::string>> filters;
  // The 0-based file type offered first.
  int filterIndex = 0;
  // Added, after a dot, to a chosen name without extension; empty adds none.
  std::string defaultExtension;
  // The folder the dialog starts in; empty leaves it to the dialog.
  std::string initialFolder;
  // The proposed name: a file name, or a path whose folder the dialog starts in.
  std::string fileName;
  // A chosen name must end in the extension of the chosen file type.
  bool strictTypes = false;
};

// Shows the dialog modally over the application's active window; true with the chosen path, false
// when the user cancels.
using FilePrompter = std::function<bool(const FilePromptRequest& request, std::string& path)>;

// Installs the dialog and returns the previous one.
FilePrompter SetFilePrompter(FilePrompter prompter);
// The installed dialog; empty while none is.
FilePrompter GetFilePrompter();

// The dialog's answer; false when the user cancels or no dialog is registered.
bool RunFilePrompt(const FilePromptRequest& request, std::string& path);
