/*
 * Moves texts between the controls and a controller that owns the editing rules. Create fills the
 * controls from the controller; Accept and AddGroup read every field back, run the controller's
 * action and redraw the group list from its answer. ShowTemplateEditDialog wraps this in one modal
 * run and copies the result out. Create must succeed first, since the other methods use the
 * control pointers unchecked.
 */
#include "ui/dialogs/CTemplateEditDlg.h"

#include "templates/library/CTemplateDictionary.h"
#include "templates/properties/LibraryTemplateEditServices.h"
#include "templates/records/CTemplateInfo.h"
#include "wx/TextLengthLimit.h"
#include "wx/WxResources.h"

#include <set>
#include <utility>
#include <wx/listbox.h>
#include <wx/textctrl.h>

CTemplateEditDlg::CTemplateEditDlg(const CTemplateInfo& info, std::vector<std::string> groups,
                                   template_properties::ITemplateEditServices& services)
    : m_controller(info, std::move(groups), services)
{}

bool CTemplateEditDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_label = dynamic_cast<wxTextCtrl*>(FindWindow(kLabelEdit));
  m_description = dynamic_cast<wxTextCtrl*>(FindWindow(kDescriptionEdit));
  m_tags = dynamic_cast<wxTextCtrl*>(FindWindow(kTagsEdit));
  m_groups = dynamic_cast<wxListBox*>(FindWindow(kGroupList));
  m_newGroup = dynamic_cast<wxTextCtrl*>(FindWindow(kNewGroupEdit));
  // A layout lacking one of these controls, or with one of another type, fails here, which is what
  // lets the other methods skip null checks.
  if (!m_label || !m_description || !m_tags || !m_groups || !m_newGroup ||
      !FindWindow(LayoutControlId(kAddGroupButton)))
    return false;
  m_label->SetMaxLength(template_properties::kLabelLimit);
  LimitTextLength(*m_description, template_properties::kDescriptionLimit);

  // The handlers do not call Skip, so the default OK handling of wxDialog does not run and the
  // dialog stays open until Accept ends it.
  Bind(wxEVT_BUTTON, &CTemplateEditDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CTemplateEditDlg::OnAddGroup, this, LayoutControlId(kAddGroupButton));

  m_controller.Initialise();
  // ChangeValue, unlike SetValue, sends no text event while the fields are being filled.
  m_label->ChangeValue(wxString::FromUTF8(m_controller.label));
  m_description->ChangeValue(wxString::FromUTF8(m_controller.description));
  m_tags->ChangeValue(wxString::FromUTF8(m_controller.tags));
  ShowGroups();
  if (parent != nullptr)
    CentreOnParent();
  return true;
}

void CTemplateEditDlg::ShowGroups()
{
  m_groups->Clear();
  for (const std::string& group : m_controller.groups.entries)
    m_groups->Append(wxString::FromUTF8(group));
  // A negative index means no group is selected, matching the -1 that GetSelection gives
  // ReadFields for an empty selection.
  if (m_controller.groups.selected >= 0)
    m_groups->SetSelection(m_controller.groups.selected);
}

void CTemplateEditDlg::ReadFields()
{
  m_controller.label = m_label->GetValue().utf8_string();
  // Cut to the limit again on reading, so the controller gets no longer text whatever the control
  // let through.
  m_controller.description = template_properties::FirstCharacters(m_description->GetValue().utf8_string(),
                                                                  template_properties::kDescriptionLimit);
  m_controller.tags = m_tags->GetValue().utf8_string();
  m_controller.newGroupName = m_newGroup->GetValue().utf8_string();
  m_controller.groups.selected = m_groups->GetSelection();
}

void CTemplateEditDlg::Accept()
{
  ReadFields();
  const template_properties::TemplateEditOk outcome = m_controller.Ok();
  // A New Group Name of an existing group has selected that group.
  ShowGroups();
  switch (outcome.focus) {
  case template_properties::FocusTarget::kLabel:
    m_label->SetFocus();
    break;
  case template_properties::FocusTarget::kFolder:
  case template_properties::FocusTarget::kNone:
    break;
  }
  // Without a result the dialog stays open with the user's texts, and m_result is left as it was.
  if (!outcome.result)
    return;
  m_result = outcome.result;
  // EndModal may only be called during ShowModal; a dialog shown another way just records the
  // code.
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

void CTemplateEditDlg::AddGroup()
{
  ReadFields();
  m_controller.AddGroup();
  ShowGroups();
}

void CTemplateEditDlg::OnOk(wxCommandEvent& /*event*/)
{
  Accept();
}

void CTemplateEditDlg::OnAddGroup(wxCommandEvent& /*event*/)
{
  AddGroup();
}

bool ShowTemplateEditDialog(wxWindow* parent, const CTemplateInfo& info, CTemplateDictionary& dictionary,
                            TemplateEditOutcome& outcome)
{
  const std::set<std::string> known = dictionary.GetGroups();
  // Declared before the dialog, which is handed a reference to it, so that it is destroyed after
  // the dialog.
  template_properties::LibraryTemplateEditServices services(dictionary);
  CTemplateEditDlg dialog(info, std::vector<std::string>(known.begin(), known.end()), services);
  // On failure or cancel the caller's outcome is not touched.
  if (!dialog.Create(parent) || dialog.ShowModal() != wxID_OK || !dialog.GetResult())
    return false;
  outcome.newGroup = dialog.GetResult()->newGroup;
  outcome.label = dialog.GetResult()->label;
  return true;
}
