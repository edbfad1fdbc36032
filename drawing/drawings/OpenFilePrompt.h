#pragma once
// The drawing's file-open dialog (DrawingDialogs::openFile, which the insert-file commands 40809 and
// 40810 ask with) over the application's file prompt.

#include <string>
#include <utility>
#include <vector>

struct FilePromptRequest;

// The file types of a filter text "name|patterns|name|patterns||": each name with its patterns, in
// order; a name without patterns ends the list.
std::vector<std::pair<std::string, std::string>> FilterFileTypes(const std::string& filter);
// The open prompt for an existing file, with the title and the filter's file types, the first offered
// first. The default extension text is a list of patterns, not an extension: an open prompt's file
// must exist as chosen, so none is added to it.
FilePromptRequest OpenFileRequest(const std::string& filter, const std::string& title);
// Installs the file-open dialog among the drawing's dialogs, the others kept.
void InstallOpenFilePrompt();
bool IsOpenFilePromptInstalled();
