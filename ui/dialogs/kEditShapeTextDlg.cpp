/*
 * Edits one shape's text and writes it to the shape's text component on OK. Create must succeed
 * before the text is stored, since it sets the edit and component pointers that StoreAndClose
 * follows untested. The component is obtained as the dialog opens, so Cancel skips storing the
 * text but not that step.
 */
#include "ui/dialogs/kEditShapeTextDlg.h"

#include "core/ui/CSpellEditCtrl.h"
#include "drawing/drawings/kDrawing.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"
#include "ui/dialogs/ShapeTextEntry.h"
#include "wx/WxResources.h"

#include <utility>

kEditShapeTextDlg::kEditShapeTextDlg(kDrawing& drawing, kShape& shape, std::vector<DWORD> path)
    : m_drawing(drawing), m_shape(shape), m_path(std::move(path))
{}

bool kEditShapeTextDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_edit = dynamic_cast<CSpellEditCtrl*>(FindWindow(kEdit));
  m_text = m_shape.Exec_EnsureTextComponent(&m_drawing, m_path);
  if (m_edit == nullptr || m_text == nullptr)
    return false;
  m_edit->ChangeValue(wxString::FromUTF8(m_text->Qry_String()));
  // The caret at the start, the first line in view.
  m_edit->SetInsertionPoint(0);
  m_edit->ShowPosition(0);
  m_edit->SetFocus();
  Bind(wxEVT_BUTTON, &kEditShapeTextDlg::OnOk, this, wxID_OK);
  return true;
}

void kEditShapeTextDlg::StoreAndClose()
{
  // Leading white space is kept; text of nothing but white space is stored as empty.
  m_text->SetText(TrimmedShapeText(m_edit->GetValue().utf8_string()));
  // EndModal is valid only in a modal loop; otherwise just the result code is set and the window
  // is not closed here.
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

void kEditShapeTextDlg::OnOk(wxCommandEvent&)
{
  StoreAndClose();
}

bool RunEditShapeTextDialog(wxWindow* parent, kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path)
{
  kEditShapeTextDlg dialog(drawing, shape, path);
  // The && keeps ShowModal from running after a failed Create.
  return dialog.Create(parent) && dialog.ShowModal() == wxID_OK;
}
