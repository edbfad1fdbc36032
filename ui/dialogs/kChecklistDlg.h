#pragma once
// The check-list dialog: a prompt over a list of texts to tick, Select All and Select None. On OK the
// caller's list is replaced by the ticked texts in list order; Cancel leaves it as it was.

#include <cstdint>
#include <string>
#include <vector>
#include <wx/dialog.h>

class wxCheckListBox;
class wxCommandEvent;

class kChecklistDlg : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 2435;
  static constexpr int kPromptEdit = 4248;
  static constexpr int kList = 5120;
  static constexpr int kSelectAll = 5000;
  static constexpr int kSelectNone = 5001;

  // The texts offered, not owned; they replace nothing until OK.
  explicit kChecklistDlg(std::vector<std::string>* items) : m_items(items) {}

  // Loads the layout over the parent and lists every text unticked; false when the layout or its
  // list is missing.
  bool Create(wxWindow* parent);

  std::string prompt;

private:
  void TickAll(bool ticked);
  void OnOk(wxCommandEvent& event);

  std::vector<std::string>* m_items;
  wxCheckListBox* m_list = nullptr;
};

// Runs the dialog modally over the parent with the prompt and the texts; true with the ticked texts
// in `ticked` on OK, false on Cancel or when the dialog cannot be shown.
bool RunChecklistDialog(wxWindow* parent, const std::string& prompt, const std::vector<std::string>& texts,
                        std::vector<std::string>& ticked);
