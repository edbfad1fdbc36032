/*
 * Runs the case manager: the model is filled from the zeruriz's groups and the caller's instances,
 * the layout's controls show it, and OK writes the instances back. Create must succeed before
 * ShowModal. A user action changes m_model first and the controls are then redrawn from it, by
 * ShowLists when the contents may have changed and by UpdateButtons when only a selection did.
 * InstallCaseManager puts an opener for the dialog into the global g_caseDialogs.
 */
#include "exchange/ui/kCaseManageDlg.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/language/MessageTexts.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/formgroups/kFormGroup.h"
#include "exchange/ui/CaseFormListWindows.h"
#include "exchange/ui/CaseManagerInstall.h"
#include "wx/WxResources.h"

#include <numeric>
#include <wx/app.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>

namespace case_manage_dialog {
namespace {

constexpr UINT kStrActiveZeruriz = 5828;

// The case manager behind the frame's command, modal over the application's top window.
struct OpenCaseManager {
  bool operator()(CCasebookDoc& document, std::vector<std::unique_ptr<kActiveFormGroup>>& groups) const
  {
    kCaseManageDlg dialog(document, groups);
    // A layout that cannot be built and a cancelled dialog both give false, so the caller sees one
    // "nothing changed" result.
    return dialog.Create(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr) && dialog.ShowModal() == wxID_OK;
  }
};

}  // namespace
}  // namespace case_manage_dialog

using namespace case_manage_dialog;

kCaseManageDlg::kCaseManageDlg(CCasebookDoc& document, std::vector<std::unique_ptr<kActiveFormGroup>>& groups)
    : m_document(document), m_groups(groups)
{}

kCaseManageDlg::~kCaseManageDlg()
{
  // The preview control is still there: it lets go of the form before the model deletes it.
  m_preview.Detach();
}

bool kCaseManageDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kTemplate))
    return false;
  // The handlers are bound after the lists are filled, so events that the filling raises at once
  // do not reach the model.
  OnInitDialog();
  BindControls();
  return true;
}

void kCaseManageDlg::OnInitDialog()
{
  // The zeruriz's groups; none when the casebook's zeruriz is not loaded.
  std::vector<kFormGroup*> offered;
  ZerurizCache* zerurizs = CurrentZerurizList();
  const ZerurizCache::ZerurizPtr zeruriz = zerurizs != nullptr ? zerurizs->Qry_ZerurizForDoc(m_document) : nullptr;
  if (auto* zerurizDoc = dynamic_cast<CCasebookDoc*>(zeruriz.get())) {
    zerurizDoc->GetActiveFormGroups(m_zerurizGroups);
    // The offered pointers are borrowed; m_zerurizGroups owns the groups for as long as the dialog
    // lives.
    for (const auto& group : m_zerurizGroups)
      if (auto* formGroup = dynamic_cast<kFormGroup*>(group.get()))
        offered.push_back(formGroup);
  }
  m_model.Fill(offered, m_groups);

  if (zeruriz != nullptr)
    if (wxWindow* text = FindWindow(kZeruriz))
      text->SetLabel(wxString::FromUTF8(
          FormatNumberedMessage(kStrActiveZeruriz, {zeruriz->GetDocProperty(CCasebookDoc::kPropFsDescription),
                                                    zeruriz->GetDocProperty(CCasebookDoc::kPropFsVersion)})));
  m_preview.AttachInPlace(*this, kPreview, kPreviewBox);
  // The control is attached before the model is told of the window, so a preview has somewhere to
  // go.
  m_model.SetPreviewWindow(&m_preview);
  case_forms::ShowFormButtonIcons(*this);
  // The rows are made once here; later changes go through ShowLists, which rewrites the existing
  // rows.
  if (auto* forms = dynamic_cast<wxListCtrl*>(FindWindow(kForms))) {
    case_forms::PrepareFormsList(*forms);
    case_forms::ShowFormsList(*forms, m_model.lists);
  }
  ShowLists();
}

void kCaseManageDlg::BindControls()
{
  Bind(
      wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { OnGroupSelected(static_cast<int>(event.GetIndex())); },
      kForms);
  Bind(
      wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnGroupSelected(-1); }, kForms);
  Bind(
      wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnAdd(); }, kForms);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAdd);
  Bind(
      wxEVT_LISTBOX, [this](wxCommandEvent& event) { OnContentSelected(event.GetSelection()); }, kContents);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(-1); }, kMoveUp);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(1); }, kMoveDown);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kDelete);
  // The event is not skipped, so Accept takes the place of wxDialog's own OK handling; Cancel is
  // left to wxDialog.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
}

void kCaseManageDlg::OnGroupSelected(int index)
{
  if (index == m_model.lists.formsSelection)
    return;
  m_model.SelectGroup(index, &m_document);
  UpdateButtons();
}

void kCaseManageDlg::OnAdd()
{
  // A double click on a row also arrives here, even while the Add button is disabled, so the
  // button's rule is asked again. A negative result from Add leaves the lists as shown.
  if (m_model.Buttons().add && m_model.Add() >= 0)
    ShowLists();
}

void kCaseManageDlg::OnContentSelected(int index)
{
  // An index outside the contents means no selection: with two entries 0 and 1 are kept, while 2
  // and wxNOT_FOUND become -1.
  m_model.lists.contentsSelection = index >= 0 && index < static_cast<int>(m_model.lists.contents.size()) ? index : -1;
  UpdateButtons();
}

void kCaseManageDlg::OnMove(int step)
{
  if (m_model.Move(step))
    ShowLists();
}

void kCaseManageDlg::OnDelete()
{
  if (m_model.Delete())
    ShowLists();
}

void kCaseManageDlg::ShowLists()
{
  // The offered entries stay where they are (and selected); only their counts change.
  if (auto* forms = dynamic_cast<wxListCtrl*>(FindWindow(kForms))) {
    std::vector<int> all(m_model.lists.forms.size());
    std::iota(all.begin(), all.end(), 0);
    case_forms::RewriteFormsEntries(*forms, m_model.lists, all);
  }
  if (auto* contents = dynamic_cast<wxListBox*>(FindWindow(kContents)))
    case_forms::ShowContentsList(*contents, m_model.lists);
  UpdateButtons();
}

void kCaseManageDlg::UpdateButtons()
{
  const case_forms::FormButtons buttons = m_model.Buttons();
  // The braced entries take their type from the first pair; the cast makes its number an int
  // instead of the dialog's enum, so wxID_OK fits too.
  for (const auto& [control, enabled] : {std::pair{static_cast<int>(kAdd), buttons.add},
                                         {kMoveUp, buttons.moveUp},
                                         {kMoveDown, buttons.moveDown},
                                         {kDelete, buttons.remove},
                                         {wxID_OK, m_model.OkEnabled()}})
    if (wxWindow* window = FindWindow(control))
      window->Enable(enabled);
}

void kCaseManageDlg::Accept()
{
  if (!m_model.OkEnabled())
    return;
  m_model.Apply(m_groups);
  EndModal(wxID_OK);
}

void InstallCaseManager()
{
  // The whole set is read, changed and written back, so the other dialogs stay installed.
  CaseDialogs dialogs = g_caseDialogs.Get();
  dialogs.caseManager = OpenCaseManager{};
  g_caseDialogs.Set(std::move(dialogs));
}

bool IsCaseManagerInstalled()
{
  // target returns null unless the stored callable is exactly an OpenCaseManager, so another case
  // manager does not count.
  return g_caseDialogs.Get().caseManager.target<OpenCaseManager>() != nullptr;
}
