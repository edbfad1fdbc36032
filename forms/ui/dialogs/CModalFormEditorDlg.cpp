/*
 * Fills a named form from XML, shows it for entry and writes its values back on OK. Create records
 * the form's command counter, loads the values and binds m_entry; Qry_MayCancel later compares the
 * counter with that record. The form is looked up by name at each step, not kept as a pointer.
 */
#include "forms/ui/dialogs/CModalFormEditorDlg.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/model/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/ui/dialogs/FormEditorPlacement.h"
#include "markup/XmlCursor.h"
#include "wx/WxResources.h"

#include <utility>

namespace {
// Directions of the exchange: 0 takes values from the XML into the form, 1 puts the form's values
// into the XML.
constexpr int kReadValues = 0;
constexpr int kWriteValues = 1;
}  // namespace

CModalFormEditorDlg::CModalFormEditorDlg(int mode, CCasebookDoc& document, std::string formName, XmlCursor& xml)
    : m_mode(mode), m_document(document), m_formName(std::move(formName)), m_xml(xml)
{}

CModalFormEditorDlg::~CModalFormEditorDlg()
{
  m_entry.ClearFormDrawing();
}

// Null when the document has no workbook, the name is not found, or what it finds is not a
// drawing.
kDrawing* CModalFormEditorDlg::Qry_Form() const
{
  IWorkbook* workbook = m_document.GetWrkBk();
  return workbook != nullptr ? dynamic_cast<kDrawing*>(workbook->LookupByName(m_formName)) : nullptr;
}

bool CModalFormEditorDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kDialog))
    return false;
  if (const kGlobals* globals = GetCurrentGlobals(); globals != nullptr && globals->IsLayoutRTL())
    SetLayoutDirection(wxLayout_RightToLeft);
  if (!form_editor_placement::CreateEntryWindow(*this, m_entry, false))
    return false;
  kDrawing* form = Qry_Form();
  if (form != nullptr) {
    // Taken before the values are loaded, so it is the state Cancel measures against.
    m_changeCount = form->Qry_CommandCounter();
    form->Exec_ExchangeXmlPathValues(m_xml, kReadValues);
    m_entry.SetFormDrawing(&m_document, "", form->Qry_Id(), true, m_mode);
  }
  form_editor_placement::PlaceEntryWindow(*this, m_entry, form, kExtraInches, 0);
  SetTitle(wxString::FromUTF8(m_formName));
  Bind(wxEVT_BUTTON, &CModalFormEditorDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CModalFormEditorDlg::OnCancel, this, wxID_CANCEL);
  return true;
}

void CModalFormEditorDlg::Exec_WriteBack()
{
  // Commits pending typing first, or the exchange would write the value from before it.
  m_entry.Exec_CommitTyping();
  // The XML lives in memory only: it always starts empty.
  m_xml.Clear();
  // With an unknown form the XML stays empty, since it has already been cleared.
  if (kDrawing* form = Qry_Form())
    form->Exec_ExchangeXmlPathValues(m_xml, kWriteValues);
}

bool CModalFormEditorDlg::Qry_MayCancel()
{
  // Without a form there is nothing to lose, so Cancel closes without asking.
  const kDrawing* form = Qry_Form();
  return form_editor_placement::MayCancel(form != nullptr && form->Qry_CommandCounter() != m_changeCount);
}

void CModalFormEditorDlg::OnOk(wxCommandEvent&)
{
  Exec_WriteBack();
  EndModal(wxID_OK);
}

void CModalFormEditorDlg::OnCancel(wxCommandEvent&)
{
  if (Qry_MayCancel())
    EndModal(wxID_CANCEL);
}
