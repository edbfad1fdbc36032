#pragma once
// The print dialog's page selection window: the print range ("All" or "Selected Pages" with the
// check list of the job's pages under it), Select All and Select None, and Print, Create PDF, Preview
// and Cancel. It shows what PrintPageSelection decides and passes the user's clicks to it; Print ends
// it accepted, Create PDF and Preview end it cancelled with the job's mode set.

#include "afx/WinTypes.h"
#include "ui/printing/PrintPageSelection.h"

#include <cstdint>
#include <wx/dialog.h>

class kPrintContext;
class wxCheckListBox;

class CPrintDialogCustom : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 1538;
  static constexpr int kAllChoice = 1056;
  static constexpr int kSelectedPagesChoice = 1057;
  static constexpr int kRangeBox = 1072;
  static constexpr int kPageList = 1793;
  static constexpr int kPreviewButton = 1794;
  static constexpr int kPdfButton = 1795;
  static constexpr int kSelectAllButton = 1796;
  static constexpr int kSelectNoneButton = 1797;

  // Works on the job, which outlives the dialog.
  explicit CPrintDialogCustom(kPrintContext& context) : m_selection(context) {}

  // Loads the layout over the parent, takes the texts from the string table and opens the selection
  // on the job; false when the layout or one of its controls is missing (the job is left as it was).
  bool Create(wxWindow* parent);

  const PrintPageSelection& Selection() const { return m_selection; }

private:
  // Brings every control in line with the selection, writing only what differs.
  void ShowSelection();
  // Ends the dialog the way Cancel does: the job goes on as the mode says.
  void EndHandedOn();

  PrintPageSelection m_selection;
  wxCheckListBox* m_list = nullptr;
};
