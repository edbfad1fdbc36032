/*
 * Runs the print dialog as a view over a page selection object that holds the whole state. Create
 * loads the layout, checks that its controls exist, fills the list and binds the events. Each
 * choice, tick or select button changes the selection first and then calls ShowSelection, which
 * copies the state back to the controls, so the rules on what is enabled stay in the selection.
 * Print, PDF and preview record the action in the selection and then end the dialog; of these,
 * only Print ends it with wxID_OK.
 */
#include "ui/printing/CPrintDialogCustom.h"

#include "core/language/LoadResString.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>

namespace {
// The texts of the dialog.
constexpr UINT kSelectedPagesText = 8450;
constexpr UINT kPrintText = 8451;
constexpr UINT kPreviewText = 8452;
constexpr UINT kPdfText = 8453;
constexpr UINT kSelectAllText = 8454;
constexpr UINT kSelectNoneText = 8455;

// The control's caption from the string table; the layout's own when the table has none.
void Caption(wxWindow& dialog, int control, UINT text)
{
  const std::string caption = LoadResString(text);
  if (wxWindow* window = dialog.FindWindow(control); window && !caption.empty())
    window->SetLabel(wxString::FromUTF8(caption));
}

// Enables the control when it is not already as asked.
void EnableControl(wxWindow& dialog, int control, bool enabled)
{
  // IsThisEnabled reads the control's own flag. IsEnabled would also report false while a parent
  // is disabled, and the comparison would then be wrong.
  if (wxWindow* window = dialog.FindWindow(control); window && window->IsThisEnabled() != enabled)
    window->Enable(enabled);
}

// Does nothing when the control is missing or is not a radio button. Setting the value from code
// sends no radio event, so calling this from a handler does not start that handler again.
void SetChoice(wxWindow& dialog, int control, bool chosen)
{
  if (auto* choice = dynamic_cast<wxRadioButton*>(dialog.FindWindow(control)); choice && choice->GetValue() != chosen)
    choice->SetValue(chosen);
}
}  // namespace

bool CPrintDialogCustom::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_list = dynamic_cast<wxCheckListBox*>(FindWindow(kPageList));
  // Everything is checked before anything is filled or bound, so a layout lacking one of these
  // controls makes Create fail early. ShowSelection uses the list without a null check and relies
  // on this.
  for (const int control : {kAllChoice, kSelectedPagesChoice, kSelectAllButton, kSelectNoneButton, kPdfButton,
                            kPreviewButton, static_cast<int>(wxID_OK)})
    if (!FindWindow(control))
      return false;
  if (!m_list)
    return false;
  Caption(*this, kSelectedPagesChoice, kSelectedPagesText);
  Caption(*this, wxID_OK, kPrintText);
  Caption(*this, kPreviewButton, kPreviewText);
  Caption(*this, kPdfButton, kPdfText);
  Caption(*this, kSelectAllButton, kSelectAllText);
  Caption(*this, kSelectNoneButton, kSelectNoneText);

  // The selection has to be opened before its items are read. They are appended in order, so a
  // row's index in the list is also its index in the selection, which the tick handler and
  // ShowSelection depend on.
  m_selection.Open();
  for (const PrintPageSelection::Item& item : m_selection.Items())
    m_list->Append(wxString::FromUTF8(item.label));
  ShowSelection();

  Bind(
      wxEVT_RADIOBUTTON,
      [this](wxCommandEvent&) {
        m_selection.ChooseAll();
        ShowSelection();
      },
      kAllChoice);
  Bind(
      wxEVT_RADIOBUTTON,
      [this](wxCommandEvent&) {
        m_selection.ChooseSelectedPages();
        ShowSelection();
      },
      kSelectedPagesChoice);
  Bind(
      wxEVT_CHECKLISTBOX,
      [this](wxCommandEvent& event) {
        // The event carries the row that was toggled, and the list already shows its new state, so
        // that state is what gets stored.
        const auto index = static_cast<unsigned>(event.GetInt());
        m_selection.SetTicked(index, m_list->IsChecked(index));
        ShowSelection();
      },
      kPageList);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_selection.SelectAll();
        ShowSelection();
      },
      kSelectAllButton);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_selection.SelectNone();
        ShowSelection();
      },
      kSelectNoneButton);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The action is recorded before the modal loop ends, so it is in place when the caller
        // resumes. The event is not skipped, so the dialog's default OK handling does not run as
        // well.
        m_selection.Print();
        EndModal(wxID_OK);
      },
      wxID_OK);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_selection.CreatePdf();
        EndHandedOn();
      },
      kPdfButton);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_selection.Preview();
        EndHandedOn();
      },
      kPreviewButton);
  return true;
}

// Ends the dialog after a PDF or preview request with the cancel code, so the caller does not take
// it for a print. EndModal is valid only while the dialog is modal; otherwise just the return code
// is set.
void CPrintDialogCustom::EndHandedOn()
{
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    SetReturnCode(wxID_CANCEL);
}

void CPrintDialogCustom::ShowSelection()
{
  const bool selectedPages = m_selection.GetRange() == PrintPageSelection::Range::kSelectedPages;
  SetChoice(*this, kAllChoice, !selectedPages);
  SetChoice(*this, kSelectedPagesChoice, selectedPages);
  EnableControl(*this, kSelectedPagesChoice, m_selection.IsSelectedPagesEnabled());
  const std::vector<PrintPageSelection::Item>& items = m_selection.Items();
  // The loop stops at the shorter of the two lists and touches only rows whose tick differs, so
  // after a single click the other rows are left alone.
  for (unsigned index = 0; index < items.size() && index < m_list->GetCount(); ++index)
    if (m_list->IsChecked(index) != items[index].ticked)
      m_list->Check(index, items[index].ticked);
  EnableControl(*this, kPageList, m_selection.IsListEnabled());
  EnableControl(*this, kSelectAllButton, m_selection.IsSelectAllEnabled());
  EnableControl(*this, kSelectNoneButton, m_selection.IsSelectNoneEnabled());
  // Print, PDF and preview share one condition, so they are enabled and disabled together.
  for (const int action : {static_cast<int>(wxID_OK), kPdfButton, kPreviewButton})
    EnableControl(*this, action, m_selection.AreActionsEnabled());
}
