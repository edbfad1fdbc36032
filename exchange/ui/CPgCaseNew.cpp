/*
 * Builds and drives a two-step wizard page over a model that holds the state: first a zeruriz is
 * picked, then its form groups are composed into a case. Control events are bound once, when the
 * window is made. Each handler passes the input to the model and, where something changed, calls
 * ShowModel, which copies the model's state back into the controls. The page and its window can
 * die in either order, so m_panel is the shared sign that a window exists, and control lookups
 * give null without it.
 */
#include "exchange/ui/CPgCaseNew.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/commands/WindowMessages.h"
#include "exchange/ui/CaseFormListWindows.h"
#include "exchange/ui/FormPreviewWindow.h"
#include "exchange/ui/WizardPagePanel.h"
#include "profile/ProfileFile.h"
#include "wx/WxResources.h"

#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

namespace page_case_new {
namespace {

constexpr const char* kPageCaption = "New Case";
constexpr const char* kHiddenSection = "ZerurizCustomSettings";
constexpr const char* kHiddenKey = "HideZerurizFileNames";
// The instruction of the forms step is red.
const wxColour kInstructionColour(255, 0, 0);

// ShowStep shows these in the first step and hides them in the other; the next array is its
// opposite. The step text, the change button and the library button stand in neither array,
// because the step alone does not decide whether they are shown.
constexpr int kZerurizStepControls[] = {CPgCaseNew::kZerurizList, CPgCaseNew::kNext, CPgCaseNew::kOfferedGroups,
                                        CPgCaseNew::kZerurizBox, CPgCaseNew::kContentsBox};
constexpr int kFormsStepControls[] = {CPgCaseNew::kInstruction, CPgCaseNew::kFormsList, CPgCaseNew::kContentsList,
                                      CPgCaseNew::kAdd,         CPgCaseNew::kMoveUp,    CPgCaseNew::kMoveDown,
                                      CPgCaseNew::kDelete,      CPgCaseNew::kFormsBox,  CPgCaseNew::kCaseContentsBox,
                                      CPgCaseNew::kPreviewBox,  CPgCaseNew::kPreview};

// Control() and the binding of the library button both go through this, so they agree on the id
// under which the layout created the control.
int ControlId(UINT number)
{
  return LayoutControlId(number);
}

// Read whole: the settings reader's 4095-character cut would show zerurizs hidden past it.
std::string HiddenZerurizs()
{
  // A missing entry gives an empty string, so the model gets a string in either case.
  return profile::ReadString(profile::ApplicationProfile(), kHiddenSection, kHiddenKey).value_or(std::string());
}

}  // namespace
}  // namespace page_case_new

using namespace page_case_new;

// The choice is dereferenced here for the model, so it must not be null.
CPgCaseNew::CPgCaseNew(CaseWizardResult* choice, case_wizard::NewCaseModel::GroupReader readGroups,
                       case_wizard::NewCaseModel::DrawingLoader loadPreview)
    : CMFCPropertyPage(kPageCaption),
      m_preview(std::make_unique<FormPreviewWindow>()),
      m_model(std::make_unique<case_wizard::NewCaseModel>(*choice, std::move(readGroups), std::move(loadPreview)))
{}

// Covers the page dying before its window: the panel's two callbacks capture this page and must
// not reach it afterwards. If the window went first, WindowGone has already cleared m_panel and
// nothing is left to do.
CPgCaseNew::~CPgCaseNew()
{
  if (m_panel != nullptr)
    m_panel->ForgetPage();
}

// Called by the panel. Once m_panel is null, Control() finds nothing, MessageTargetId() gives 0
// and the destructor leaves the panel alone.
void CPgCaseNew::WindowGone()
{
  m_preview->Detach();
  m_panel = nullptr;
}

TargetId CPgCaseNew::MessageTargetId() const
{
  return m_panel != nullptr ? m_panel->TargetIdOf() : 0;
}

wxWindow* CPgCaseNew::Control(UINT number) const
{
  return m_panel != nullptr ? m_panel->FindWindow(ControlId(number)) : nullptr;
}

// If the layout cannot be loaded, a bare panel is created so that the page still has a window. Its
// controls are then missing, which is why the code below tests its lookups for null. OnInitDialog
// needs the finished panel and so runs last.
wxWindow* CPgCaseNew::CreatePageWindow(wxWindow* parent)
{
  m_panel = new WizardPagePanel([this](UINT message, WPARAM, LPARAM) { OnPrivateMessage(message); },
                                [this] { WindowGone(); });
  if (!LoadPanel(*m_panel, parent, kTemplate))
    m_panel->Create(parent);
  OnInitDialog();
  return m_panel;
}

void CPgCaseNew::OnInitDialog()
{
  m_preview->AttachInPlace(*m_panel, kPreview, kPreviewBox);
  // Kept before the model first runs, because the frame's label can be changed later; ShowStep
  // puts this text back.
  m_previewCaption = Control(kPreviewBox) != nullptr ? Control(kPreviewBox)->GetLabel().ToStdString(wxConvUTF8) : "";
  if (auto* instruction = dynamic_cast<wxStaticText*>(Control(kInstruction)))
    instruction->SetForegroundColour(kInstructionColour);
  if (auto* forms = dynamic_cast<wxListCtrl*>(Control(kFormsList)))
    case_forms::PrepareFormsList(*forms);
  case_forms::ShowFormButtonIcons(*m_panel);
  // The zeruriz list reaches down as far as the forms list.
  wxWindow* zerurizs = Control(kZerurizList);
  wxWindow* forms = Control(kFormsList);
  if (zerurizs != nullptr && forms != nullptr) {
    // GetBottom is the last row inside the rectangle, hence the + 1: a forms list ending at 299
    // and a zeruriz list starting at 50 give 299 - 50 + 1 = 250. The list is only ever made
    // taller, not shorter.
    const int height = forms->GetRect().GetBottom() - zerurizs->GetRect().GetTop() + 1;
    if (height > zerurizs->GetSize().GetHeight())
      zerurizs->SetSize(wxSize(zerurizs->GetSize().GetWidth(), height));
  }
  // The model gets its preview window before Initialize, and ShowModel follows last because it
  // displays what Initialize has set.
  m_model->SetPreviewWindow(m_preview.get());
  BindControls();
  m_model->Initialize(CurrentZerurizList(), HiddenZerurizs());
  ShowModel();
}

void CPgCaseNew::BindControls()
{
  // Command and list events travel up from the controls to the panel, so they are bound here by
  // control id. A control missing from the layout needs no test: its handler just never runs.
  m_panel->Bind(
      wxEVT_LISTBOX, [this](wxCommandEvent& event) { OnZerurizSelected(event.GetSelection()); }, kZerurizList);
  m_panel->Bind(
      wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnNext(); }, kZerurizList);
  // The offered groups are only shown: nothing stays selected.
  m_panel->Bind(
      wxEVT_LISTBOX,
      [this](wxCommandEvent&) {
        // SetSelection sends no event of its own, so this does not call itself again.
        if (auto* offered = dynamic_cast<wxListBox*>(Control(kOfferedGroups)))
          offered->SetSelection(wxNOT_FOUND);
      },
      kOfferedGroups);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnNext(); }, kNext);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeZeruriz(); }, kChangeZeruriz);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnZerurizLibrary(true); }, ControlId(kZerurizLibraryButton));
  m_panel->Bind(
      wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { OnGroupSelected(static_cast<int>(event.GetIndex())); },
      kFormsList);
  // -1 stands for no selected row.
  m_panel->Bind(
      wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnGroupSelected(-1); }, kFormsList);
  m_panel->Bind(
      wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnAdd(); }, kFormsList);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAdd);
  m_panel->Bind(
      wxEVT_LISTBOX, [this](wxCommandEvent& event) { OnContentSelected(event.GetSelection()); }, kContentsList);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveUp(); }, kMoveUp);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveDown(); }, kMoveDown);
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kDelete);
}

// The model is told even when there is no window yet; only the display depends on the panel.
bool CPgCaseNew::OnSetActive()
{
  m_model->OnSetActive();
  if (m_panel != nullptr)
    ShowModel();
  return true;
}

void CPgCaseNew::OnOK()
{
  m_model->OnOK();
}

void CPgCaseNew::OnZerurizSelected(int index)
{
  m_model->SelectZeruriz(index);
  ShowModel();
}

// When Next reports false the controls are left as they are.
void CPgCaseNew::OnNext()
{
  if (m_model->Next())
    ShowModel();
}

void CPgCaseNew::OnChangeZeruriz()
{
  m_model->ShowZerurizStep();
  ShowModel();
}

// Reads both the zeruriz list and the hidden names anew, so a change to either shows up.
void CPgCaseNew::Refresh()
{
  m_model->Refresh(CurrentZerurizList(), HiddenZerurizs());
  ShowModel();
}

// The dialog is a callback that may not be set; a missing one counts like a cancelled one. The
// step is changed before Refresh, whose closing ShowModel then shows the new step and the new list
// together. With false the current step stays.
void CPgCaseNew::OnZerurizLibrary(bool backToZerurizStep)
{
  const CaseDialogs dialogs = g_caseDialogs.Get();
  if (!dialogs.startupZerurizSelection || !dialogs.startupZerurizSelection())
    return;
  if (backToZerurizStep)
    m_model->ShowZerurizStep();
  Refresh();
}

void CPgCaseNew::OnPrivateMessage(UINT message)
{
  switch (message) {
  case Messages::kLinkClicked:
    OnZerurizLibrary(false);
    break;
  case Messages::kCaseWizardZerurizStep:
    m_model->ShowZerurizStep();
    Refresh();
    break;
  default:
    break;
  }
}

// A wxListCtrl can report selections made by code as well as by the user. An index the model
// already holds stops here, so a redraw cannot start another: with row 3 selected, a second event
// for 3 does nothing, while -1 clears it.
void CPgCaseNew::OnGroupSelected(int index)
{
  if (index == m_model->lists.formsSelection)
    return;
  m_model->SelectGroup(index);
  ShowModel();
}

void CPgCaseNew::OnAdd()
{
  if (m_model->Add())
    ShowModel();
}

void CPgCaseNew::OnContentSelected(int index)
{
  m_model->SelectContent(index);
  ShowModel();
}

void CPgCaseNew::OnMoveUp()
{
  m_model->MoveUp();
  ShowModel();
}

void CPgCaseNew::OnMoveDown()
{
  m_model->MoveDown();
  ShowModel();
}

void CPgCaseNew::OnDelete()
{
  m_model->Delete();
  ShowModel();
}

// Safe to repeat at any time, as it works from the model's whole state; the handlers therefore
// need not say what changed.
void CPgCaseNew::ShowModel()
{
  const case_wizard::NewCaseModel& model = *m_model;
  if (wxWindow* text = Control(kStepText))
    text->SetLabel(wxString::FromUTF8(model.stepText));
  if (wxWindow* caption = Control(kContentsBox))
    caption->SetLabel(wxString::FromUTF8(model.contentsCaption));
  if (auto* instruction = dynamic_cast<wxStaticText*>(Control(kInstruction)); instruction != nullptr) {
    instruction->SetLabel(wxString::FromUTF8(model.instruction));
    // Wrap puts line breaks into the label itself, so the unbroken text is set first each time.
    instruction->Wrap(instruction->GetSize().GetWidth());
  }
  if (auto* offered = dynamic_cast<wxListBox*>(Control(kOfferedGroups))) {
    offered->Clear();
    for (const std::string& label : model.offeredLabels)
      offered->Append(wxString::FromUTF8(label));
  }
  ShowZerurizList();
  if (wxWindow* next = Control(kNext))
    next->Enable(model.nextEnabled);
  ShowStep();
  ShowFormsLists();
  case_forms::EnableSheetOk(*this, model.okEnabled);
}

// Compares the listed documents by address and in order, and refills the list only when they
// differ. The stored pointers serve for this comparison alone and are not dereferenced.
void CPgCaseNew::ShowZerurizList()
{
  auto* list = dynamic_cast<wxListBox*>(Control(kZerurizList));
  if (list == nullptr)
    return;
  std::vector<const ICasebookDocument*> listed;
  for (const case_wizard::ZerurizEntry& entry : m_model->zerurizs)
    listed.push_back(entry.zeruriz.get());
  if (listed != m_shownZerurizs) {
    list->Clear();
    for (const case_wizard::ZerurizEntry& entry : m_model->zerurizs)
      list->Append(wxString::FromUTF8(entry.text));
    m_shownZerurizs = std::move(listed);
  }
  // Comes after the refill, because Clear drops the selection; an equal selection is not set
  // again.
  if (m_model->zerurizSelection != list->GetSelection())
    list->SetSelection(m_model->zerurizSelection);
}

void CPgCaseNew::ShowStep()
{
  const bool forms = m_model->step == case_wizard::NewCaseStep::kForms;
  for (int control : kZerurizStepControls)
    if (wxWindow* window = Control(static_cast<UINT>(control)))
      window->Show(!forms);
  for (int control : kFormsStepControls)
    if (wxWindow* window = Control(static_cast<UINT>(control)))
      window->Show(forms);
  if (wxWindow* change = Control(kChangeZeruriz))
    change->Show(forms && m_model->changeZerurizShown);
  if (wxWindow* library = Control(kZerurizLibraryButton))
    library->Show(m_model->libraryShown);
  // Entering the forms step, the preview frame has its own caption back.
  if (forms && m_shownStep != case_wizard::NewCaseStep::kForms)
    m_preview->SetCaption(m_previewCaption);
  // Updated last, since the test above needs the previous step. While the page stays in the forms
  // step the caption is not touched.
  m_shownStep = m_model->step;
}

void CPgCaseNew::ShowFormsLists()
{
  const case_forms::CaseFormLists& lists = m_model->lists;
  if (auto* forms = dynamic_cast<wxListCtrl*>(Control(kFormsList))) {
    std::vector<kFormGroup*> groups;
    for (const case_forms::FormsEntry& entry : lists.forms)
      groups.push_back(entry.group);
    // A changed set or order of groups rebuilds the list; otherwise only the entries the model
    // names as rewritten are updated in place.
    if (groups != m_shownForms) {
      case_forms::ShowFormsList(*forms, lists);
      m_shownForms = std::move(groups);
    } else {
      case_forms::RewriteFormsEntries(*forms, lists, m_model->rewrittenForms);
    }
  }
  if (auto* contents = dynamic_cast<wxListBox*>(Control(kContentsList)))
    case_forms::ShowContentsList(*contents, lists);
  const case_forms::FormButtons& buttons = m_model->buttons;
  // The first entry spells out std::pair so that the element type can be deduced for the braced
  // entries after it.
  for (const auto& [control, enabled] : {std::pair{kAdd, buttons.add},
                                         {kMoveUp, buttons.moveUp},
                                         {kMoveDown, buttons.moveDown},
                                         {kDelete, buttons.remove}})
    if (wxWindow* window = Control(static_cast<UINT>(control)))
      window->Enable(enabled);
}
