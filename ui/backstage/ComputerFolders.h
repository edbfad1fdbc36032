#pragma once
// What the Save As page's folder list holds and what choosing one of its folders does, without the
// list's window: the recent folders (most recent first) with their last components as names, a
// separator, then the user's Documents folder; a chosen folder becomes the next file prompt's
// one-shot folder unless it is the default folder already.

#include <optional>
#include <string>
#include <vector>

struct ComputerFolderEntry {
  enum class Kind { kRecent, kSeparator, kDocuments };
  Kind kind;
  std::string title;
  std::string description;  // the folder path
};

// The entries for the recent folders as stored and the Documents folder (empty: none).
std::vector<ComputerFolderEntry> ComputerFolderEntries(const std::vector<std::string>& recentFolders,
                                                       const std::string& documentsFolder);

// The chosen entry's folder (empty for the separator) preset for the next file prompt: written to
// [Save] DefaultOtherFolder when [Save] DefaultFolder is empty or names another folder.
void PresetPromptFolder(const std::string& folder);

// Where the folder list and the Browse button go in a sub-dialog of client height `clientHeight`: the
// list's height and the button's top.
struct ComputerDialogLayout {
  int listHeight;
  int buttonTop;
};
ComputerDialogLayout LayOutComputerDialog(int clientHeight, int buttonHeight);
