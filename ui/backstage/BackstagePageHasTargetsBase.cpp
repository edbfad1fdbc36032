/*
 * Builds a page around a target list, with labels, a line and sub-dialogs that follow the chosen
 * entry. OnInitPage has to run before InitializePage, which needs the list. A selection goes
 * through OnTargetSelChange to the derived class's OnTargetChanged and then to a new layout.
 * RecalcLayout derives all positions from the list's rectangle, and PositionSubDialogs gives every
 * registered dialog with a window the same area. The controls are kept as bare pointers because
 * the page window destroys them.
 */
#include "ui/backstage/BackstagePageHasTargetsBase.h"

#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/documents/CDocManagerEx.h"
#include "ui/backstage/BackstageLook.h"
#include "ui/backstage/BackstagePageLayout.h"
#include "ui/backstage/BackstagePageSubDialog.h"

#include <algorithm>
#include <cerrno>

namespace {

// The application's prompt, through its document manager; false without one.
bool PromptThroughDocumentManager(std::string& fileName, UINT titleId, DWORD flags, bool openDialog,
                                  ICasebookDocTemplate* docTemplate)
{
  // Application and manager are looked up at the time of the prompt, so a page can be constructed
  // before either exists.
  CAppCommon* app = GetAppCommon();
  CDocManagerEx* manager = app ? app->GetDocManager() : nullptr;
  return manager && manager->DoPromptFileName(fileName, titleId, flags, openDialog, docTemplate);
}

}  // namespace

BackstagePageHasTargetsBase::BackstagePageHasTargetsBase(UINT templateId)
    : BackstagePageBase(templateId), m_prompt(PromptThroughDocumentManager)
{}

BackstagePageHasTargetsBase::~BackstagePageHasTargetsBase() = default;

bool BackstagePageHasTargetsBase::OnInitPage()
{
  // The layout holds a placeholder where the list goes; the list takes its rectangle and number.
  wxRect rect;
  if (wxWindow* placeholder = FindWindowByName(kTargetListName, this)) {
    rect = placeholder->GetRect();
    placeholder->Destroy();
  }
  m_targetList = new BackstageListBox(this, wxID_ANY, rect.GetPosition(), rect.GetSize());
  m_targetList->SetName(kTargetListName);
  Bind(wxEVT_SIZE, &BackstagePageHasTargetsBase::OnSize, this);
  // Bound to the list itself, so a choice made there takes the same path as the direct calls to
  // OnTargetSelChange.
  m_targetList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnTargetSelChange(); });
  return true;
}

bool BackstagePageHasTargetsBase::InitializePage(const std::string& title, const std::string& subTitle,
                                                 const std::vector<const BackstageListBoxItem*>& items)
{
  if (!m_targetList)
    return false;
  if (!MakeLabel(m_titleLabel, title) || !MakeLabel(m_subTitleLabel, subTitle))
    return false;
  auto line = std::make_unique<BackstageVerticalLine>();
  if (!line->CreateLine(this))
    return false;
  // Released only after CreateLine succeeded: until then the unique_ptr frees the line, afterwards
  // the parent window does.
  m_separatorLine = line.release();
  for (const BackstageListBoxItem* item : items)
    if (item)
      m_targetList->AddItem(*item, -1);
  if (m_targetList->Count() > 0)
    m_targetList->SetSelection(0);
  // Called directly, so showing the first entry does not depend on SetSelection raising an event.
  // With an empty list it returns -1 and changes nothing.
  OnTargetSelChange();
  return true;
}

// The member is assigned only on success; after a failure it keeps its former value and the
// unique_ptr frees the label.
template <class Label>
bool BackstagePageHasTargetsBase::MakeLabel(Label*& label, const std::string& text)
{
  auto made = std::make_unique<Label>();
  made->SetTextMeasurer(m_labelMeasurer);
  if (!made->CreateLabel(this, text, 0, 0, kNoControlNumber))
    return false;
  label = made.release();
  return true;
}

BackstagePageSubDialog* BackstagePageHasTargetsBase::InitializeSubDialog(std::unique_ptr<BackstagePageSubDialog> dialog,
                                                                         UINT templateId)
{
  if (!dialog)
    return nullptr;
  // Such a dialog is not added to m_subDialogs here, so the layout and ShowSubDialog reach it only
  // if it was registered earlier.
  if (dialog->GetHandle())
    return dialog.release();
  if (!dialog->CreateSubDialog(this, templateId)) {
    QLOG(kLogError) << "Failed to create dialog! Error: " << errno << ")";
    return nullptr;
  }
  // Registration is what makes PositionSubDialogs and ShowSubDialog include the dialog.
  m_subDialogs.push_back(dialog.get());
  return dialog.release();
}

int BackstagePageHasTargetsBase::RecalcLayout()
{
  if (!m_targetList || !m_targetList->GetHandle())
    return 0;
  const wxRect list = m_targetList->GetRect();
  const wxSize client = GetClientSize();
  const int lineWidth = m_separatorLine ? m_separatorLine->GetSize().x : 1;
  const int subTitleHeight = m_subTitleLabel ? m_subTitleLabel->GetSize().y : 0;
  // GetRight and GetBottom name the last pixel inside, while a RECT ends one past it: a list at x
  // 10 and 200 wide has GetRight 209 and needs right 210.
  const BackstagePageLayout layout =
      LayOutBackstagePage(RECT{list.x, list.y, list.GetRight() + 1, list.GetBottom() + 1}, lineWidth, subTitleHeight,
                          SIZE{client.x, client.y});
  if (m_titleLabel)
    m_titleLabel->Move(layout.title.x, layout.title.y);
  if (m_separatorLine)
    m_separatorLine->SetSize(layout.line.left, layout.line.top, lineWidth, layout.line.bottom - layout.line.top);
  if (m_subTitleLabel)
    m_subTitleLabel->Move(layout.subTitle.x, layout.subTitle.y);
  PositionSubDialogs(layout.subDialogArea.left, layout.subDialogArea.top);
  return 1;
}

void BackstagePageHasTargetsBase::PositionSubDialogs(int x, int y)
{
  const wxSize client = GetClientSize();
  const RECT area = SubDialogArea(POINT{x, y}, SIZE{client.x, client.y});
  for (BackstagePageSubDialog* dialog : m_subDialogs)
    if (dialog->GetHandle())
      // A page not laid out yet has no room left: the dialogs get none rather than a negative size.
      dialog->SetSize(area.left, area.top, std::max(0, area.right - area.left), std::max(0, area.bottom - area.top));
}

void BackstagePageHasTargetsBase::ShowSubDialog(BackstagePageSubDialog* dialog)
{
  // A pointer that matches no registered dialog, null included, hides them all.
  for (BackstagePageSubDialog* each : m_subDialogs) {
    if (!each->GetHandle())
      continue;
    if (each == dialog) {
      each->Show();
      each->SetFocus();
    } else {
      each->Hide();
    }
  }
}

// Gives -1, with the layout untouched, when there is no list or no selection, and 0 otherwise.
int BackstagePageHasTargetsBase::OnTargetSelChange()
{
  if (!m_targetList)
    return -1;
  const int selection = m_targetList->GetSelection();
  if (selection == wxNOT_FOUND)
    return -1;
  if (BackstageListBoxItem* item = m_targetList->GetItem(selection)) {
    OnTargetChanged(*item);
    // The sub-title may have changed its size.
    RecalcLayoutFromClient();
  }
  return 0;
}

bool BackstagePageHasTargetsBase::OnSetActive()
{
  // A page with fixed targets inherits the PopulateTargets that gives 0, so it keeps its selection
  // when its tab is shown again.
  if (PopulateTargets() == 0)
    return BackstagePageBase::OnSetActive();
  if (m_targetList && m_targetList->Count() > 0)
    m_targetList->SetSelection(0);
  OnTargetSelChange();
  return true;
}

bool BackstagePageHasTargetsBase::ClearTargets()
{
  if (!m_targetList || m_targetList->Count() <= 0)
    return false;
  // The list's entries own their target records: emptying it frees both.
  m_targetList->DeleteAllItems();
  return true;
}

bool BackstagePageHasTargetsBase::PromptFileName(std::string& fileName, bool openDialog)
{
  // An empty prompt function counts as a refusal and leaves fileName as it was.
  if (!m_prompt)
    return false;
  return m_prompt(fileName, openDialog ? kStrOpenFileTitle : kStrSaveFileTitle, kFileMustExist, openDialog, nullptr);
}

void BackstagePageHasTargetsBase::OnSize(wxSizeEvent& event)
{
  RecalcLayout();
  // Skipped so that other size handling still runs.
  event.Skip();
}
