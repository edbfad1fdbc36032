/*
 * Fills the forms list and the contents list from a CaseFormLists and reads the selected form
 * back. PrepareFormsList has to run once before the entries are written, since these go into its
 * two columns. Rows are kept in the order of the lists' vectors, so an index means the same entry
 * in the window and in the data.
 */
#include "exchange/ui/CaseFormListWindows.h"

#include "core/ui/CMFCPropertySheet.h"
#include "drawing/formgroups/kFormGroup.h"
#include "wx/WxResources.h"

#include <cstdint>
#include <utility>
#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

namespace case_forms {
namespace {

// Where the tab stop of the forms entries stands, in percent of the list's client width.
constexpr int kTabStopPercent = 85;

// The icon buttons that reorder and remove contents entries, the same in every form-list window.
constexpr int kMoveUpButton = 4955;
constexpr int kMoveDownButton = 4962;
constexpr int kDeleteButton = 4995;
constexpr std::uint32_t kIconMoveUp = 3039;
constexpr std::uint32_t kIconMoveDown = 3000;
constexpr std::uint32_t kIconDelete = 3034;
constexpr std::pair<int, std::uint32_t> kFormButtonIcons[] = {
    {kMoveUpButton, kIconMoveUp}, {kMoveDownButton, kIconMoveDown}, {kDeleteButton, kIconDelete}};

void WriteFormsEntry(wxListCtrl& forms, long row, const std::string& text)
{
  // "Label\t(3)" becomes "Label" and "(3)". Without a tab the whole text goes into the first
  // column and the second is cleared.
  const std::size_t tab = text.find('\t');
  forms.SetItem(row, 0, wxString::FromUTF8(text.substr(0, tab)));
  forms.SetItem(row, 1, tab == std::string::npos ? wxString() : wxString::FromUTF8(text.substr(tab + 1)));
}

}  // namespace

void EnableSheetOk(CMFCPropertyPage& page, bool enable)
{
  // The sheet may lack an OK button, so that is checked too.
  if (CMFCPropertySheet* sheet = page.GetSheet(); sheet != nullptr && sheet->GetButton(CMFCPropertySheet::kOkButton))
    sheet->EnableButton(CMFCPropertySheet::kOkButton, enable);
}

void PrepareFormsList(wxListCtrl& forms)
{
  const int width = forms.GetClientSize().GetWidth();
  // The second column takes the rest, so rounding loses no pixel: a width of 210 gives 178 and 32.
  const int tabStop = width * kTabStopPercent / 100;
  forms.InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, tabStop);
  forms.InsertColumn(1, wxString(), wxLIST_FORMAT_LEFT, width - tabStop);
}

void ShowFormsList(wxListCtrl& forms, const CaseFormLists& lists)
{
  forms.DeleteAllItems();
  for (std::size_t i = 0; i < lists.forms.size(); ++i) {
    const long row = forms.InsertItem(static_cast<long>(i), wxString());
    WriteFormsEntry(forms, row, lists.forms[i].text);
  }
  // A negative selection leaves no row selected.
  if (lists.formsSelection >= 0)
    forms.SetItemState(lists.formsSelection, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Changes texts in place, which keeps the rows and their selection. Indices outside the window's
// rows or the data are passed over.
void RewriteFormsEntries(wxListCtrl& forms, const CaseFormLists& lists, const std::vector<int>& indices)
{
  for (int index : indices)
    if (index >= 0 && index < forms.GetItemCount() && index < static_cast<int>(lists.forms.size()))
      WriteFormsEntry(forms, index, lists.forms[static_cast<std::size_t>(index)].text);
}

void ShowContentsList(wxListBox& contents, const CaseFormLists& lists)
{
  contents.Clear();
  for (const kFormGroup* group : lists.contents)
    contents.Append(wxString::FromUTF8(group->groupLabel));
  if (lists.contentsSelection >= 0)
    contents.SetSelection(lists.contentsSelection);
}

void ShowFormButtonIcons(wxWindow& window)
{
  for (const auto& [button, icon] : kFormButtonIcons)
    if (auto* bitmapButton = dynamic_cast<wxBitmapButton*>(window.FindWindow(button))) {
      // A button whose icon cannot be loaded keeps the picture it has.
      const wxIcon image = LoadIcon(icon);
      if (image.IsOk())
        bitmapButton->SetBitmap(image);
    }
}

int SelectedFormsEntry(const wxListCtrl& forms)
{
  // Starting from -1 includes row 0 in the search; the result is the first selected row, or -1.
  return static_cast<int>(forms.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

}  // namespace case_forms
