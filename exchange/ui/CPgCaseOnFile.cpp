/*
 * Shows a folder tree, the casebooks of the chosen folder and the notes of the chosen casebook,
 * with a model making the decisions. The layout only reserves places for the tree and the list;
 * the real controls are created there and wrapped in adapters through which the model works. A
 * tree selection sends a notice to the panel, which defers the work and merges repeated notices.
 * The model exists only once the window has been created, so code that can run earlier tests for
 * it.
 */
#include "exchange/ui/CPgCaseOnFile.h"

#include "control/firstuse/CaseDialogs.h"
#include "core/commands/WindowMessages.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "core/ui/CMFCPropertySheet.h"
#include "images/ui/lists/CShellListCtrlCase.h"
#include "images/ui/lists/ShellTreeFolders.h"
#include "ui/controls/CShellTreeCtrlThumbs.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

namespace {

constexpr UINT kStrItem = 8484;
constexpr UINT kStrValue = 8485;

// Takes the place the layout holds for a control: its rectangle and its id.
wxRect TakePlace(wxWindow& panel, int id)
{
  // The rectangle is read before the placeholder is destroyed. Destroying a child window takes
  // effect at once, which frees the id for the control that replaces it. Without a placeholder the
  // result is an empty rectangle at the origin.
  wxWindow* place = panel.FindWindow(id);
  const wxRect rect = place != nullptr ? place->GetRect() : wxRect();
  if (place != nullptr)
    place->Destroy();
  return rect;
}

}  // namespace

// The page's window: the tree's folder-shown notices reach the page through it.
class CPgCaseOnFile::Panel : public wxPanel {
public:
  explicit Panel(CPgCaseOnFile& page) : m_page(page)
  {
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      if (event.Message() != Messages::kFolderShown) {
        event.Skip();
        return;
      }
      // Notices that arrive before the first is handled collapse into it.
      const bool handling = m_page.m_model->Qry_FolderChangePending();
      // The pending state was read before this call, so that the first notice is not mistaken for
      // a later one. Of three quick notices, the first schedules the work and the other two are
      // only noted.
      m_page.m_model->NoteFolderChange();
      if (!handling)
        CallAfter([this] {
          // Taken first, because the notes and the OK state shown next come from the model.
          m_page.m_model->TakeFolderChange();
          m_page.ShowNotes();
          m_page.UpdateOk();
        });
    });
  }

private:
  CPgCaseOnFile& m_page;
};

// The casebook list as the page's decisions drive it.
class CPgCaseOnFile::CaseList final : public ICaseFileList {
public:
  // Keeps a reference, so the list control must exist for as long as the model uses this adapter.
  explicit CaseList(CShellListCtrlCase& list) : m_list(list) {}
  bool ShowFolder(const std::string& path) override { return SUCCEEDED(m_list.DisplayFolder(path)); }
  std::string Qry_Folder() const override { return m_list.Qry_Folder(); }
  int Qry_ItemCount() const override { return m_list.GetItemCount(); }
  int Qry_SelectedCount() const override { return m_list.GetSelectedItemCount(); }
  std::string Qry_ItemPath(int index) const override { return m_list.Qry_ItemPath(index); }
  void Sort(int column, bool ascending) override { m_list.Sort(column, ascending); }

private:
  CShellListCtrlCase& m_list;
};

// Only stores its arguments; the model is built in OnInitDialog, when the controls it works on
// exist.
CPgCaseOnFile::CPgCaseOnFile(CaseWizardResult* choice, std::string root) : m_choice(choice), m_root(std::move(root)) {}

// Members are destroyed in reverse order of declaration, so the model goes before the two adapters
// it was given. Keep m_model declared after them.
CPgCaseOnFile::~CPgCaseOnFile() = default;

wxWindow* CPgCaseOnFile::CreatePageWindow(wxWindow* parent)
{
  m_panel = new Panel(*this);
  if (!LoadPanel(*m_panel, parent, kTemplate))
    m_panel->Create(parent);
  const wxRect treePlace = TakePlace(*m_panel, kTree);
  const wxRect listPlace = TakePlace(*m_panel, kCasebooks);
  // The tree and the list are children of the panel, which deletes them; the page's pointers do
  // not own them.
  m_tree = new CShellTreeCtrlThumbs(m_panel, kTree, treePlace.GetPosition(), treePlace.GetSize());
  m_tree->SetRootFolder(m_root, FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder));
  m_casebooks = new CShellListCtrlCase();
  m_casebooks->Create(m_panel, kCasebooks, listPlace.GetPosition(), listPlace.GetSize());
  OnInitDialog();
  return m_panel;
}

void CPgCaseOnFile::OnInitDialog()
{
  // The adapters come first, since the model is constructed from them.
  m_folders = std::make_unique<ShellTreeFolders>(*m_tree);
  m_list = std::make_unique<CaseList>(*m_casebooks);
  m_model = std::make_unique<CaseOnFileModel>(*m_folders, *m_list, *m_choice);
  m_tree->Expand(m_tree->GetRootItem());
  // The tree has no list attached to drive directly; a new folder is announced by the notice bound
  // below.
  m_tree->SetRelatedList(nullptr);
  m_casebooks->Sort(0, true);
  if (auto* notes = dynamic_cast<wxListCtrl*>(m_panel->FindWindow(kNotes))) {
    notes->InsertColumn(0, wxString::FromUTF8(LoadResString(kStrItem)), wxLIST_FORMAT_LEFT, 100);
    notes->InsertColumn(1, wxString::FromUTF8(LoadResString(kStrValue)), wxLIST_FORMAT_LEFT, 200);
  }
  // The tree's selection shows its folder in the list and tells the page.
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
    // Skip lets the tree's own handling go on. The notice is processed at once rather than queued,
    // and the panel's handler does the deferring.
    event.Skip();
    MessageEvent shown(Messages::kFolderShown, 0, 0);
    m_panel->GetEventHandler()->ProcessEvent(shown);
  });
  m_casebooks->Bind(wxEVT_LIST_ITEM_SELECTED,
                    [this](wxListEvent& event) { OnSelectionChanged(static_cast<int>(event.GetIndex())); });
  m_casebooks->Bind(wxEVT_LIST_ITEM_DESELECTED,
                    [this](wxListEvent& event) { OnSelectionChanged(static_cast<int>(event.GetIndex())); });
  m_casebooks->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnActivated(); });
  m_casebooks->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { m_model->OnColumnClick(event.GetColumn()); });
  m_panel->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_model->RememberFolder(); }, kRemember);
  // The remembered folder, once the page is up.
  m_panel->CallAfter([this] {
    if (m_model->Restore()) {
      m_model->TakeFolderChange();
      ShowNotes();
    }
  });
}

// Runs for both selecting and deselecting. OK follows at once, while the notes wait in the queue:
// moving from row 2 to row 5 can queue a call for each, and each keeps its own index.
void CPgCaseOnFile::OnSelectionChanged(int index)
{
  UpdateOk();
  // The notes load once the selection has settled.
  m_panel->CallAfter([this, index] {
    m_model->OnCaseSelected(index);
    ShowNotes();
  });
}

// Rewrites the whole list, so rows of the previous casebook cannot remain.
void CPgCaseOnFile::ShowNotes()
{
  auto* notes = dynamic_cast<wxListCtrl*>(m_panel->FindWindow(kNotes));
  if (notes == nullptr)
    return;
  notes->DeleteAllItems();
  for (const CaseNoteRow& row : m_model->Qry_Notes()) {
    const long item = notes->InsertItem(notes->GetItemCount(), wxString::FromUTF8(row.item));
    notes->SetItem(item, 1, wxString::FromUTF8(row.value));
  }
}

void CPgCaseOnFile::UpdateOk()
{
  // Without a sheet there is no button to set.
  if (CMFCPropertySheet* sheet = GetSheet())
    sheet->EnableButton(CMFCPropertySheet::kOkButton, m_model->Qry_OkEnabled());
}

bool CPgCaseOnFile::OnSetActive()
{
  // Before the window exists there is no model, so the page enters itself in the wizard's record
  // directly.
  if (m_model == nullptr) {
    m_choice->pageId = CaseOnFileModel::kPageId;
    m_choice->flag = 0;
    return true;
  }
  m_model->OnSetActive();
  UpdateOk();
  return true;
}

// If the page was never shown, there is nothing to take.
void CPgCaseOnFile::OnOK()
{
  if (m_model != nullptr)
    m_model->Take();
}

// Needs the model, so it may run only after OnInitDialog. The casebook is taken before PressOk,
// which ends the sheet.
void CPgCaseOnFile::OnActivated()
{
  m_model->Take();
  if (CMFCPropertySheet* sheet = GetSheet())
    sheet->PressOk();
}
