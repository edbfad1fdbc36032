#pragma once
// The windows of the case composing lists, shared by the new case page and the case manager: they
// show what the lists' rules decided. The forms list is a report view without a header whose first
// column ends at 85 percent of its width (the tab stop of its "label\t(n)" texts); the contents list
// is a plain list box.

#include "exchange/wizard/CaseFormLists.h"

#include <vector>

class CMFCPropertyPage;
class wxListBox;
class wxListCtrl;
class wxWindow;

namespace case_forms {

// Enables or disables OK of the page's sheet; nothing for a page outside a sheet.
void EnableSheetOk(CMFCPropertyPage& page, bool enable);

// Gives the forms list its two columns (the label and the count).
void PrepareFormsList(wxListCtrl& forms);
// Lists every forms entry again with the lists' selection.
void ShowFormsList(wxListCtrl& forms, const CaseFormLists& lists);
// Writes the texts of the entries at these indices only.
void RewriteFormsEntries(wxListCtrl& forms, const CaseFormLists& lists, const std::vector<int>& indices);
// Lists every contents entry (its group's label) again with the lists' selection.
void ShowContentsList(wxListBox& contents, const CaseFormLists& lists);

// Puts the icons on the window's Move Up, Move Down and Delete buttons (4955, 4962, 4995).
void ShowFormButtonIcons(wxWindow& window);

// The index of the forms list's selected entry; -1 for none.
int SelectedFormsEntry(const wxListCtrl& forms);

}  // namespace case_forms
