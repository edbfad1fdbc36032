/*
 * Moves values between the dialog's controls and a controller that holds the rules. Create finds
 * the controls, initialises the controller and fills the controls from it; each later action first
 * copies the user's edits back, then calls the controller, then redraws what may have changed.
 * Accept stores a result only when the controller returns one, and that also ends the dialog. The
 * free functions at the end turn a request into the controller's input, run the dialog and copy
 * its result out.
 */
#include "templates/ui/kTemplatePropertiesDlg.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/manager/CTemplateMgr.h"
#include "templates/properties/EditorTemplatePropertiesServices.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/ui/TemplateDialogParent.h"
#include "wx/TextLengthLimit.h"
#include "wx/WxResources.h"

#include <utility>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace template_properties_dlg {
namespace {

// The item of the sizer tree below `sizer` that holds the static box's sizer; null when none does.
wxSizerItem* ItemOfBox(wxSizer& sizer, const wxStaticBox& box)
{
  // Searches depth first and compares boxes by address, so a box nested several sizers deep is
  // found and another box with the same label is not mistaken for it.
  for (wxSizerItem* item : sizer.GetChildren()) {
    wxSizer* inner = item->GetSizer();
    if (inner == nullptr)
      continue;
    if (const auto* boxSizer = dynamic_cast<wxStaticBoxSizer*>(inner); boxSizer && boxSizer->GetStaticBox() == &box)
      return item;
    if (wxSizerItem* found = ItemOfBox(*inner, box))
      return found;
  }
  return nullptr;
}

}  // namespace
}  // namespace template_properties_dlg

kTemplatePropertiesDlg::kTemplatePropertiesDlg(template_properties::TemplatePropertiesInput input,
                                               template_properties::ITemplatePropertiesServices& services)
    : m_controller(std::move(input), services)
{}

bool kTemplatePropertiesDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_label = dynamic_cast<wxTextCtrl*>(FindWindow(kLabelEdit));
  m_description = dynamic_cast<wxTextCtrl*>(FindWindow(kDescriptionEdit));
  m_tags = dynamic_cast<wxTextCtrl*>(FindWindow(kTagsEdit));
  m_layers = dynamic_cast<wxCheckListBox*>(FindWindow(kLayerList));
  m_groups = dynamic_cast<wxListBox*>(FindWindow(kGroupList));
  m_newGroup = dynamic_cast<wxTextCtrl*>(FindWindow(kNewGroupEdit));
  m_folders = dynamic_cast<wxChoice*>(FindWindow(LayoutControlId(kFolderChoice)));
  m_folderBox = dynamic_cast<wxStaticBox*>(FindWindow(LayoutControlId(kFolderBox)));
  // One missing control fails the whole creation, so the later methods use these pointers without
  // testing them. The Add button is only checked for presence, as its events are bound by id.
  if (!m_label || !m_description || !m_tags || !m_layers || !m_groups || !m_newGroup || !m_folders || !m_folderBox ||
      !FindWindow(LayoutControlId(kAddGroupButton)))
    return false;
  m_label->SetMaxLength(template_properties::kLabelLimit);
  LimitTextLength(*m_description, template_properties::kDescriptionLimit);

  Bind(wxEVT_BUTTON, &kTemplatePropertiesDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &kTemplatePropertiesDlg::OnAddGroup, this, LayoutControlId(kAddGroupButton));
  Bind(wxEVT_CHOICE, &kTemplatePropertiesDlg::OnFolderChanged, this, LayoutControlId(kFolderChoice));

  // ShowFields copies whatever the controller holds, so Initialise has to run before it.
  m_controller.Initialise();
  ShowFields();
  Layout();
  // The folder area is hidden after Layout because the shrinking is measured from the box's
  // laid-out height. That path centres the dialog itself, over the application's top window
  // instead of the parent.
  if (!m_controller.saveMode())
    HideFolderArea();
  else if (parent != nullptr)
    CentreOnParent();
  return true;
}

void kTemplatePropertiesDlg::ShowFields()
{
  // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not look like
  // typing.
  m_label->ChangeValue(wxString::FromUTF8(m_controller.label));
  m_description->ChangeValue(wxString::FromUTF8(m_controller.description));
  m_tags->ChangeValue(wxString::FromUTF8(m_controller.tags));
  m_layers->Clear();
  // ReadFields pairs row i with layers[i], so the rows have to keep the controller's order.
  for (const template_properties::LayerEntry& entry : m_controller.layers) {
    const unsigned int index = static_cast<unsigned int>(m_layers->Append(wxString::FromUTF8(entry.text)));
    m_layers->Check(index, entry.checked);
  }
  ShowGroups();
  // The controller keeps the folders in their sorted order; the box shows them as given.
  m_folders->Clear();
  for (const std::string& folder : m_controller.folders.entries)
    m_folders->Append(wxString::FromUTF8(folder));
  m_folders->SetSelection(m_controller.folders.selected);
}

void kTemplatePropertiesDlg::ShowGroups()
{
  m_groups->Clear();
  for (const std::string& group : m_controller.groups.entries)
    m_groups->Append(wxString::FromUTF8(group));
  // Clear has already dropped the old selection, so a negative index leaves the list with none.
  if (m_controller.groups.selected >= 0)
    m_groups->SetSelection(m_controller.groups.selected);
}

void kTemplatePropertiesDlg::ReadFields()
{
  m_controller.label = m_label->GetValue().utf8_string();
  m_controller.description = m_description->GetValue().utf8_string();
  m_controller.tags = m_tags->GetValue().utf8_string();
  m_controller.newGroupName = m_newGroup->GetValue().utf8_string();
  // Both bounds are tested, so a list and a controller of different lengths never index past the
  // shorter one. With 3 layers and 2 rows, the third layer keeps its earlier check.
  for (std::size_t i = 0; i < m_controller.layers.size() && i < m_layers->GetCount(); ++i)
    m_controller.layers[i].checked = m_layers->IsChecked(static_cast<unsigned int>(i));
  // Without a selection this is wxNOT_FOUND, -1, which ShowGroups in turn shows as no selection.
  // The folder is not read here; FolderChanged hands it over.
  m_controller.groups.selected = m_groups->GetSelection();
}

void kTemplatePropertiesDlg::HideFolderArea()
{
  wxSizerItem* area = GetSizer() != nullptr ? template_properties_dlg::ItemOfBox(*GetSizer(), *m_folderBox) : nullptr;
  // An area already hidden ends the call, so a second one cannot shrink the dialog twice.
  if (area == nullptr || !area->IsShown())
    return;
  // A box 60 pixels high with the gap of 10 gives 70, so a dialog 400 high becomes 330.
  const int shrink = m_folderBox->GetSize().GetHeight() + kFolderAreaGap;
  const wxSize size = GetSize();
  area->Show(false);
  // The top edge stays; the sizer moves OK and Cancel up by what the area and its gap took.
  SetMinSize(wxSize(size.GetWidth(), size.GetHeight() - shrink));
  // The minimum is lowered first, since the old one could hold the dialog at its former height.
  SetSize(wxSize(size.GetWidth(), size.GetHeight() - shrink));
  Layout();
  wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  if (main != nullptr && main != this) {
    const wxRect around = main->GetScreenRect();
    // Half the difference of the sizes is added to the main window's corner: left 100, width 1000
    // and a dialog 400 wide give 100 + 300 = 400.
    Move(around.GetLeft() + (around.GetWidth() - GetSize().GetWidth()) / 2,
         around.GetTop() + (around.GetHeight() - GetSize().GetHeight()) / 2);
  }
}

void kTemplatePropertiesDlg::Accept()
{
  ReadFields();
  const template_properties::OkOutcome outcome = m_controller.Ok();
  // A New Group Name that begins a group's name has selected that group.
  ShowGroups();
  switch (outcome.focus) {
  case template_properties::FocusTarget::kLabel:
    m_label->SetFocus();
    break;
  case template_properties::FocusTarget::kFolder:
    m_folders->SetFocus();
    break;
  case template_properties::FocusTarget::kNone:
    break;
  }
  // Without a result the dialog stays open, with the focus already on the field the controller
  // named.
  if (!outcome.result)
    return;
  // Stored before the dialog ends, because the caller reads it as soon as ShowModal returns.
  // EndModal is valid only in a modal loop, so a dialog shown otherwise just gets the return code.
  m_result = outcome.result;
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
}

void kTemplatePropertiesDlg::AddGroup()
{
  // All fields are read, not only the new name, so the controller works on what the user sees.
  // Only the group list is redrawn, and the typed name stays in its box.
  ReadFields();
  m_controller.AddGroup();
  ShowGroups();
}

void kTemplatePropertiesDlg::FolderChanged()
{
  // The selection is stored first, so that FolderChosen works with the new folder.
  m_controller.folders.selected = m_folders->GetSelection();
  m_controller.FolderChosen();
}

void kTemplatePropertiesDlg::OnOk(wxCommandEvent& /*event*/)
{
  Accept();
}

void kTemplatePropertiesDlg::OnAddGroup(wxCommandEvent& /*event*/)
{
  AddGroup();
}

void kTemplatePropertiesDlg::OnFolderChanged(wxCommandEvent& /*event*/)
{
  FolderChanged();
}

template_properties::TemplatePropertiesInput TemplatePropertiesInputOf(const TemplatePropertiesRequest& request,
                                                                       const std::set<std::string>& groups)
{
  template_properties::TemplatePropertiesInput input;
  input.metadata = request.metadata;
  input.saveMode = request.newTemplate;
  // The set hands its names over sorted and without duplicates.
  input.groups.assign(groups.begin(), groups.end());
  // A null entry, or one of another type, fails the cast and leaves the template fields at their
  // defaults.
  if (const auto info = std::dynamic_pointer_cast<CTemplateInfo>(request.entry)) {
    input.hasTemplateInfo = true;
    input.templateDiagram = info->GetDiagram();
    input.templateFilename = info->GetFilename();
  }
  // A drawing of another class adds no layers and leaves the scene type at its default.
  if (const auto* drawing = dynamic_cast<const kDrawing*>(request.drawing)) {
    // Only read: the layer list expands its stored form on the first look, which needs no const.
    for (const auto& layer : const_cast<kDrawing*>(drawing)->Qry_Layers().Qry_Layers())
      input.layers.push_back({GetLayerName(*layer), !layer->Qry_Bounds().IsEmpty()});
    input.sceneType = drawing->Qry_SceneType();
  }
  return input;
}

std::optional<TemplatePropertiesChoice> RunTemplatePropertiesDialog(const TemplatePropertiesRequest& request,
                                                                    CTemplateMgr* manager)
{
  if (request.drawing == nullptr)
    return std::nullopt;
  const std::set<std::string> groups = manager ? manager->GetTemplateDictionary().GetGroups() : std::set<std::string>();
  // Declared before the dialog, which takes it by reference, so it is destroyed after the dialog.
  template_properties::EditorTemplatePropertiesServices services;
  kTemplatePropertiesDlg dialog(TemplatePropertiesInputOf(request, groups), services);
  wxWindow* parent = TemplateDialogParent();
  // The order matters: the dialog is run only once its controls exist, and the result is looked at
  // only after OK.
  if (!dialog.Create(parent) || dialog.ShowModal() != wxID_OK || !dialog.GetResult())
    return std::nullopt;
  const template_properties::TemplatePropertiesResult& result = *dialog.GetResult();
  // The values are copied into the choice here, as the result belongs to the dialog and goes with
  // it on return.
  return TemplatePropertiesChoice{result.folder, result.label, result.metadata, result.layerNames};
}
