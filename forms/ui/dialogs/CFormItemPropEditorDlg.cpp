/*
 * Lets the user edit one page's form items as grid cells, then copies changed cells back into
 * them. Create takes the column choice, has m_grid build its own casebook, and binds m_entry to
 * that casebook's page. OK and Cancel then work from those cells and that casebook's modified
 * flag, so a build must come before Qry_MayCancel.
 */
#include "forms/ui/dialogs/CFormItemPropEditorDlg.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/seams/module/ServiceSlot.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/ui/dialogs/FormEditorPlacement.h"
#include "wx/WxResources.h"

#include <utility>

namespace {
ServiceSlot<GridColumnChooser> gGridColumnChooser;
}  // namespace

GridColumnChooser SetGridColumnChooser(GridColumnChooser services)
{
  return gGridColumnChooser.Exchange(std::move(services));
}

GridColumnChooser GetGridColumnChooser()
{
  return gGridColumnChooser.Get();
}

CFormItemPropEditorDlg::CFormItemPropEditorDlg(CCasebookDoc& document, kDrawing& form)
    : m_document(document), m_form(form)
{}

// Members are destroyed in reverse order of declaration, so m_grid takes its casebook down while
// m_entry still exists.
CFormItemPropEditorDlg::~CFormItemPropEditorDlg()
{
  // The window lets the grid's items go before the grid's casebook goes.
  m_entry.ClearFormDrawing();
}

bool CFormItemPropEditorDlg::Create(wxWindow* parent, int maxHeight)
{
  if (!LoadDialog(*this, parent, kDialog) || !form_editor_placement::CreateEntryWindow(*this, m_entry, true))
    return false;
  const std::vector<GridColumnSetting> settings = FormItemPropGrid::ReadSettings();
  std::vector<std::string> ticked;
  // Cancelling the chooser does not cancel the editor: whatever it left in ticked is dropped and
  // the fixed columns show.
  const GridColumnChooser choose = gGridColumnChooser.Get();
  if (!choose || !choose(kChooserTitle, FormItemPropGrid::OfferedCaptions(settings), ticked))
    ticked.clear();
  m_grid.Exec_Build(m_form, ticked, settings);
  m_entry.SetFormDrawing(&m_grid.Casebook(), "", m_grid.Qry_Page()->Qry_Id(), true, 0);
  form_editor_placement::PlaceEntryWindow(*this, m_entry, m_grid.Qry_Page(), 0.0, maxHeight);
  // Qry_MayCancel reads this flag as the sign of an edit, so it is cleared after binding and
  // placing.
  m_grid.Casebook().SetModifiedFlag(false);
  Bind(wxEVT_BUTTON, &CFormItemPropEditorDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CFormItemPropEditorDlg::OnCancel, this, wxID_CANCEL);
  return true;
}

bool CFormItemPropEditorDlg::Exec_WriteBack()
{
  // Text still being typed must reach its cell before the cells are compared with the items.
  m_entry.Exec_CommitTyping();
  if (!FormItemPropGrid::Exec_WriteBack(m_form, m_grid.Qry_CellValues()))
    return false;
  m_document.SetModifiedFlag(true);
  return true;
}

bool CFormItemPropEditorDlg::Qry_MayCancel()
{
  return form_editor_placement::MayCancel(m_grid.Casebook().IsModified());
}

void CFormItemPropEditorDlg::OnOk(wxCommandEvent&)
{
  Exec_WriteBack();
  EndModal(wxID_OK);
}

void CFormItemPropEditorDlg::OnCancel(wxCommandEvent&)
{
  // The event is not skipped, so wxDialog's own button handling does not close the dialog after a
  // No.
  if (Qry_MayCancel())
    EndModal(wxID_CANCEL);
}
