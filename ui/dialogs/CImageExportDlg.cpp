/*
 * Edits the options of an image export as text and lets OK through only when the sizes and
 * resolution pass the check. RunImageExportDialog copies the caller's texts into the members,
 * Create shows them in the controls, and Accept reads the controls back and checks them. The
 * caller's texts are written only after an accepted OK, so Cancel leaves them unchanged.
 */
#include "ui/dialogs/CImageExportDlg.h"

#include "afx/MessageBox.h"
#include "core/display/ImageExportFormats.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/rendering/ExportFileRules.h"
#include "wx/WxResources.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace {
// Gives null both for an unknown id and for a control of another class.
wxTextCtrl* Edit(wxWindow& dialog, int id)
{
  return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

wxString Text(const std::string& text)
{
  return wxString::FromUTF8(text);
}
}  // namespace

bool CImageExportDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  auto* palettes = dynamic_cast<wxChoice*>(FindWindow(kPaletteChoice));
  auto* resolution = dynamic_cast<wxComboBox*>(FindWindow(kPixelsPerInchCombo));
  auto* compressBox = dynamic_cast<wxCheckBox*>(FindWindow(kCompressCheck));
  wxTextCtrl* widthEdit = Edit(*this, kWidthEdit);
  wxTextCtrl* heightEdit = Edit(*this, kHeightEdit);
  wxTextCtrl* marginsEdit = Edit(*this, kMarginsEdit);
  // ReadFields uses these controls without testing them, so Create has to refuse the dialog when
  // one is missing or of the wrong class.
  if (!palettes || !resolution || !compressBox || !widthEdit || !heightEdit || !marginsEdit)
    return false;
  palettes->Clear();
  for (const std::string& name : paletteNames)
    palettes->Append(Text(name));
  // The names must be in the list before one can be selected. A palette that is not among them
  // leaves the choice without a selection.
  palettes->SetStringSelection(Text(palette));
  widthEdit->ChangeValue(Text(width));
  heightEdit->ChangeValue(Text(height));
  marginsEdit->ChangeValue(Text(margins));
  resolution->SetValue(Text(pixelsPerInch));
  compressBox->SetValue(compress);
  Bind(wxEVT_BUTTON, &CImageExportDlg::OnOk, this, wxID_OK);
  return true;
}

// The members take whatever was typed, even if the check then refuses it; the caller's texts are
// not touched here.
void CImageExportDlg::ReadFields()
{
  palette = dynamic_cast<wxChoice*>(FindWindow(kPaletteChoice))->GetStringSelection().utf8_string();
  width = Edit(*this, kWidthEdit)->GetValue().utf8_string();
  height = Edit(*this, kHeightEdit)->GetValue().utf8_string();
  margins = Edit(*this, kMarginsEdit)->GetValue().utf8_string();
  pixelsPerInch = dynamic_cast<wxComboBox*>(FindWindow(kPixelsPerInchCombo))->GetValue().utf8_string();
  compress = dynamic_cast<wxCheckBox*>(FindWindow(kCompressCheck))->GetValue();
}

wxWindow* CImageExportDlg::FieldWindow(image_export_check::Field field)
{
  using image_export_check::Field;
  switch (field) {
  case Field::kWidth:
    return FindWindow(kWidthEdit);
  case Field::kHeight:
    return FindWindow(kHeightEdit);
  case Field::kMargins:
    return FindWindow(kMarginsEdit);
  case Field::kPixelsPerInch:
    return FindWindow(kPixelsPerInchCombo);
  // No field to correct gives null, and Accept then leaves the focus where it is.
  case Field::kNone:
    break;
  }
  return nullptr;
}

image_export_check::Verdict CImageExportDlg::Accept()
{
  ReadFields();
  // The palette and compression are not part of the check.
  const image_export_check::Verdict verdict = image_export_check::Check(width, height, margins, pixelsPerInch);
  // The message comes before SetFocus, so the focus goes to the field after the message box has
  // closed. With messages off, the moved focus is the only sign of a refusal.
  if (verdict.message != 0 && IsMessageDisplayOn())
    AfxMessageBox(LoadResString(verdict.message), MB_OK);
  if (wxWindow* field = FieldWindow(verdict.focus))
    field->SetFocus();
  return verdict;
}

void CImageExportDlg::OnOk(wxCommandEvent&)
{
  // The focus field decides, not the message. As the event is not skipped, a refused OK keeps the
  // dialog open.
  if (Accept().focus == image_export_check::Field::kNone)
    EndModal(wxID_OK);
}

bool RunImageExportDialog(void* owner, ExportOptionTexts& texts, const std::vector<imageColorBits>& palettes)
{
  CImageExportDlg dialog;
  // The members are filled before Create, which copies them into the controls once. The palette is
  // handled by its description, so texts.palette has to match one of these.
  for (const imageColorBits& entry : palettes)
    dialog.paletteNames.push_back(entry.description);
  dialog.palette = texts.palette;
  dialog.width = texts.width;
  dialog.height = texts.height;
  dialog.margins = texts.margin;
  dialog.pixelsPerInch = texts.resolution;
  dialog.compress = texts.compress;
  // The cast from void* is valid only if the owner was passed as a wxWindow pointer.
  if (!dialog.Create(static_cast<wxWindow*>(owner)) || dialog.ShowModal() != wxID_OK)
    return false;
  texts.palette = dialog.palette;
  texts.width = dialog.width;
  texts.height = dialog.height;
  texts.margin = dialog.margins;
  texts.resolution = dialog.pixelsPerInch;
  texts.compress = dialog.compress;
  return true;
}
