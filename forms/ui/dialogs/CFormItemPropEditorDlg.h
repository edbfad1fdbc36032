#pragma once
// The form item property editor: every form item of one form page as a row of a grid whose columns
// are the properties and flags the user ticks among the [ShapeProperties] grid settings, edited in an
// embedded form entry window over a casebook of the dialog's own (FormItemPropGrid). OK writes the
// changed cells into the items and marks the edited casebook modified only when something changed;
// Cancel after an edit asks first.

#include "forms/ui/dialogs/FormItemPropGrid.h"
#include "forms/ui/entry/kWndFormEntry.h"

#include <functional>
#include <string>
#include <vector>
#include <wx/dialog.h>

class CCasebookDoc;
class kDrawing;
class wxCommandEvent;

// The check-list dialog that picks the grid's columns: the title and the captions offered; true with
// the ticked captions in the list's order, false when the user cancelled. Installed by the dialog
// that lists checked choices; without it only the fixed columns show.
using GridColumnChooser = std::function<bool(const std::string& title, const std::vector<std::string>& captions,
                                             std::vector<std::string>& ticked)>;
// Installs the services and returns the ones they replace.
GridColumnChooser SetGridColumnChooser(GridColumnChooser services);
// The installed services; empty while none are.
GridColumnChooser GetGridColumnChooser();

class CFormItemPropEditorDlg : public wxDialog {
public:
  static constexpr std::uint32_t kDialog = 2419;
  static constexpr const char* kChooserTitle = "Select Grid Columns";

  CFormItemPropEditorDlg(CCasebookDoc& document, kDrawing& form);
  ~CFormItemPropEditorDlg() override;

  // Loads the layout, builds the grid with the chosen columns, binds the entry window to it and
  // places the dialog no taller than `maxHeight` pixels (when positive); false when the layout or
  // the entry window cannot be made.
  bool Create(wxWindow* parent, int maxHeight);

  FormItemPropGrid& Grid() { return m_grid; }
  kWndFormEntry& EntryWindow() { return m_entry; }
  // What OK does: the cells written back; true when an item changed.
  bool Exec_WriteBack();
  // What Cancel decides.
  bool Qry_MayCancel();

private:
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  CCasebookDoc& m_document;
  kDrawing& m_form;
  kWndFormEntry m_entry;
  FormItemPropGrid m_grid;
};
