#pragma once
// The one-line command dialog: a read-only prompt line over an entry line, OK and Cancel. The drawing
// and the layer run the typed line as a keyword command; the settings console reads its commands
// through it too.

#include <cstdint>
#include <string>
#include <wx/dialog.h>

class wxCommandEvent;

class kCommandDlg : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 1356;
  static constexpr int kPromptEdit = 4248;
  static constexpr int kEntryEdit = 4043;

  // Loads the layout over the parent and shows the prompt and the entry; false when the layout or
  // one of its lines is missing.
  bool Create(wxWindow* parent);

  std::string prompt;
  // The line shown at the start, and the line typed once the dialog ends with OK (empty lines too).
  std::string entry;

private:
  void OnOk(wxCommandEvent& event);
};

// Runs the dialog modally over the parent; true with the typed line in `text` on OK, false on Cancel
// or when the dialog cannot be shown.
bool RunCommandDialog(wxWindow* parent, const std::string& prompt, std::string& text);
