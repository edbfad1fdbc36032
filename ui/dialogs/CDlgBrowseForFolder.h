#pragma once
// The program's own folder chooser: a prompt, a tree of the folders under the root and OK and Cancel.
// After OK the caller reads the chosen folder's path and its display path, the names from below the
// root down to the folder, each followed by "/". The dialog grows with its frame and never gets smaller
// than it opened.

#include <string>
#include <wx/dialog.h>

class CShellTreeCtrlThumbs;
class wxTreeEvent;

class CDlgBrowseForFolder : public wxDialog {
public:
  static constexpr int kLayout = 1365;
  static constexpr int kPromptId = 4999;
  static constexpr int kTreeId = 6302;

  // The tree shows the folders under `root` (the file system's root when empty).
  CDlgBrowseForFolder(std::string prompt, std::string initialPath, std::string root = "/");

  // Builds the window from its layout and prepares it as it opens; false when the layout is missing.
  bool Create(wxWindow* parent);

  const std::string& Qry_ChosenPath() const { return m_chosenPath; }
  const std::string& Qry_ChosenDisplayPath() const { return m_chosenDisplayPath; }
  CShellTreeCtrlThumbs* Tree() const { return m_tree; }

  // What OK does before the dialog ends: the selected folder becomes the choice.
  void TakeChoice();

private:
  void InitDialog();
  void OnSelectionChanged(wxTreeEvent& event);
  void OnSize(wxSizeEvent& event);
  void MoveBy(int id, int dx, int dy, bool move, bool grow);

  std::string m_chosenPath;
  std::string m_chosenDisplayPath;
  CShellTreeCtrlThumbs* m_tree = nullptr;
  std::string m_prompt;
  std::string m_initialPath;
  std::string m_root;
  wxSize m_lastClient;
};

// Runs the chooser modally over the owner, the prompt above its tree and the folder selected at start
// (none when empty); the chosen folder's path, empty when the user cancelled.
std::string RunBrowseForFolder(wxWindow* owner, const std::string& prompt, const std::string& initialFolder);
