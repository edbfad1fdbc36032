/*
 * Lets the user choose a folder in a tree that takes the place of a control in the loaded layout.
 * Create builds the tree and binds the handlers before InitDialog sets the opening state. Each
 * selection change decides whether OK is enabled, and OK copies the selection into the chosen
 * strings before the modal loop ends, so that the caller can read them afterwards. Resizing works
 * by differences from m_lastClient, the client size last seen.
 */
#include "ui/dialogs/CDlgBrowseForFolder.h"

#include "core/files/FileUtil.h"
#include "ui/controls/CShellTreeCtrlThumbs.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/textctrl.h>

CDlgBrowseForFolder::CDlgBrowseForFolder(std::string prompt, std::string initialPath, std::string root)
    : m_prompt(std::move(prompt)), m_initialPath(std::move(initialPath)), m_root(std::move(root))
{}

bool CDlgBrowseForFolder::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout)) {
    return false;
  }
  // The layout holds a place for the tree; the tree takes its rectangle and its id.
  wxWindow* place = FindWindow(kTreeId);
  // The rectangle is copied before the place is destroyed. Destroying it also frees the id, so
  // that MoveBy later finds the tree under kTreeId.
  const wxRect rect = place != nullptr ? place->GetRect() : wxRect();
  if (place != nullptr) {
    place->Destroy();
  }
  m_tree = new CShellTreeCtrlThumbs(this, kTreeId, rect.GetPosition(), rect.GetSize());
  m_tree->SetRootFolder(m_root, FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder));
  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CDlgBrowseForFolder::OnSelectionChanged, this);
  Bind(wxEVT_SIZE, &CDlgBrowseForFolder::OnSize, this);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The choice is taken while the tree still has its selection and before ShowModal returns
        // to code that reads the path.
        TakeChoice();
        EndModal(wxID_OK);
      },
      wxID_OK);
  InitDialog();
  return true;
}

void CDlgBrowseForFolder::InitDialog()
{
  if (auto* prompt = dynamic_cast<wxTextCtrl*>(FindWindow(kPromptId))) {
    prompt->ChangeValue(wxString::FromUTF8(m_prompt));
  }
  // OK is disabled before the start folder is selected, so a selection event raised by SelectPath
  // can still enable it.
  if (wxWindow* ok = FindWindow(wxID_OK)) {
    ok->Disable();
  }
  if (!m_initialPath.empty()) {
    m_tree->SelectPath(m_initialPath);
  } else if (m_tree->GetRootItem().IsOk()) {
    m_tree->Expand(m_tree->GetRootItem());
  }
  // This size is the base for the first difference OnSize works out.
  m_lastClient = GetClientSize();
  SetMinSize(GetSize());
}

void CDlgBrowseForFolder::OnSelectionChanged(wxTreeEvent& event)
{
  event.Skip();
  std::string path;
  if (wxWindow* ok = FindWindow(wxID_OK)) {
    ok->Enable(m_tree->GetItemPath(event.GetItem(), path));
  }
}

void CDlgBrowseForFolder::TakeChoice()
{
  const wxTreeItemId selected = m_tree->GetSelection();
  const wxTreeItemId root = m_tree->GetRootItem();
  std::string display;
  // The root gets its display name here because the loop below stops at once when it starts on the
  // root. For folder b inside a below the root, the loop makes "b/" and then "a/b/".
  if (selected.IsOk() && selected == root) {
    display = FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder);
  }
  std::string path;
  if (m_tree->GetItemPath(selected, path)) {
    // The names from the folder up to, not including, the root, each followed by the separator.
    for (wxTreeItemId item = selected; item.IsOk() && item != root; item = m_tree->GetItemParent(item)) {
      display.insert(0, m_tree->GetItemText(item).utf8_string() + "/");
    }
  }
  m_chosenPath = path;
  m_chosenDisplayPath = display;
}

// The same dx and dy serve as a shift or as growth. With dx 30 and dy 20, a 200 by 100 control at
// 10,10 moves to 40,30 or grows to 230 by 120.
void CDlgBrowseForFolder::MoveBy(int id, int dx, int dy, bool move, bool grow)
{
  wxWindow* control = FindWindow(id);
  if (control == nullptr) {
    return;
  }
  wxRect rect = control->GetRect();
  if (move) {
    rect.Offset(dx, dy);
  }
  if (grow) {
    rect.width += dx;
    rect.height += dy;
  }
  // Left and top stay at 0 or more, and the size never turns negative.
  rect.x = std::max(rect.x, 0);
  rect.y = std::max(rect.y, 0);
  rect.width = std::max(rect.width, 0);
  rect.height = std::max(rect.height, 0);
  control->SetSize(rect);
  control->Refresh();
}

void CDlgBrowseForFolder::OnSize(wxSizeEvent& event)
{
  event.Skip();
  const wxSize client = GetClientSize();
  // A minimised or empty window leaves m_lastClient alone, so the difference after restoring is
  // taken from the last real size.
  if (IsIconized() || client.x == 0 || client.y == 0) {
    return;
  }
  // With no earlier size, the whole client area would count as growth, so the first event only
  // records it.
  if (m_lastClient.x != 0 || m_lastClient.y != 0) {
    const int dx = client.x - m_lastClient.x;
    const int dy = client.y - m_lastClient.y;
    MoveBy(kPromptId, dx, 0, false, true);
    MoveBy(kTreeId, dx, dy, false, true);
    MoveBy(wxID_OK, dx, dy, true, false);
    MoveBy(wxID_CANCEL, dx, dy, true, false);
  }
  m_lastClient = client;
}

// The result is also empty when the layout cannot be loaded.
std::string RunBrowseForFolder(wxWindow* owner, const std::string& prompt, const std::string& initialFolder)
{
  CDlgBrowseForFolder dialog(prompt, initialFolder);
  if (!dialog.Create(owner) || dialog.ShowModal() != wxID_OK)
    return {};
  return dialog.Qry_ChosenPath();
}
