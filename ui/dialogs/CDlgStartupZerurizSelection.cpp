/*
 * Lets the user tick zerurizs in a tree of groups and stores the ones left out. Fill reads the
 * hidden list, builds m_items from it and appends tree items in the same order; from then on the
 * two are matched by position only. Clicks and the two select buttons change just the state images
 * in the tree. Accept reads these back through ShownTree, so tree items must not be added, removed
 * or sorted without the same change to m_items.
 */
#include "ui/dialogs/CDlgStartupZerurizSelection.h"

#include "afx/MessageBox.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/ui/TreeCheckBoxes.h"
#include "wx/WxResources.h"

#include <wx/stattext.h>
#include <wx/treectrl.h>

bool CDlgStartupZerurizSelection::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_tree = dynamic_cast<wxTreeCtrl*>(FindWindow(kTree));
  auto* label = dynamic_cast<wxStaticText*>(FindWindow(kLabel));
  if (m_tree == nullptr || label == nullptr)
    return false;
  label->SetLabel(wxString::FromUTF8(LoadResString(kStrSelectZerurizs) + " " + LoadResString(kStrChangeLater)));
  label->Wrap(label->GetSize().GetWidth());
  // The tree takes ownership of the image list, so nothing here deletes it.
  m_tree->AssignStateImageList(MakeTreeCheckBoxImages(*m_tree));
  Fill();
  m_tree->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CDlgStartupZerurizSelection::OnBoxClick, this);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { CheckEveryItem(true); }, kSelectAll);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { CheckEveryItem(false); }, kSelectNone);
  Bind(wxEVT_BUTTON, &CDlgStartupZerurizSelection::OnOk, this, wxID_OK);
  return true;
}

void CDlgStartupZerurizSelection::Fill()
{
  m_hiddenList = zeruriz_selection::ReadHiddenList();
  // The groups are kept in a member because Accept needs them again to turn the ticked tree into a
  // hidden list.
  m_groups = zeruriz_selection::GroupZerurizs(zeruriz_selection::LoadedZerurizs(), LoadResString(kStrMiscellaneous));
  m_items = zeruriz_selection::BuildTree(m_groups, m_hiddenList);
  m_tree->DeleteAllItems();
  const wxTreeItemId root = m_tree->AddRoot(wxString());
  // The items go in already sorted, so the tree's items stand in the order of m_items.
  for (const zeruriz_selection::TreeItem& group : m_items) {
    const wxTreeItemId groupItem = m_tree->AppendItem(root, wxString::FromUTF8(group.text));
    SetChecked(groupItem, group.checked);
    for (const zeruriz_selection::TreeItem& child : group.children)
      SetChecked(m_tree->AppendItem(groupItem, wxString::FromUTF8(child.text)), child.checked);
  }
}

bool CDlgStartupZerurizSelection::IsChecked(const wxTreeItemId& item) const
{
  // The tick is the item's state index, so any state other than kTreeChecked counts as unticked.
  return m_tree->GetItemState(item) == kTreeChecked;
}

void CDlgStartupZerurizSelection::SetChecked(const wxTreeItemId& item, bool checked)
{
  m_tree->SetItemState(item, checked ? kTreeChecked : kTreeUnchecked);
}

std::vector<wxTreeItemId> CDlgStartupZerurizSelection::Groups() const
{
  std::vector<wxTreeItemId> groups;
  wxTreeItemIdValue cookie;
  // The cookie holds the place in the walk, so GetNextChild must get the one GetFirstChild filled.
  for (wxTreeItemId group = m_tree->GetFirstChild(m_tree->GetRootItem(), cookie); group.IsOk();
       group = m_tree->GetNextChild(m_tree->GetRootItem(), cookie))
    groups.push_back(group);
  return groups;
}

// Works downwards from a group and upwards from a child, reading the state the item already has,
// so the caller must set that first. In a group of three, ticking one child ticks the group, and
// the group is cleared only when the last ticked child is cleared. SetChecked raises no click
// event, so the changes made here do not call back into OnBoxClick.
void CDlgStartupZerurizSelection::SyncRelatives(const wxTreeItemId& item)
{
  wxTreeItemIdValue cookie;
  if (m_tree->ItemHasChildren(item)) {
    const bool checked = IsChecked(item);
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetNextChild(item, cookie))
      SetChecked(child, checked);
    m_tree->Expand(item);
    return;
  }
  // A group item without zeruriz items hangs from the hidden root and has no group to follow it.
  const wxTreeItemId parent = m_tree->GetItemParent(item);
  if (!parent.IsOk() || parent == m_tree->GetRootItem())
    return;
  bool anyChecked = false;
  for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk() && !anyChecked;
       child = m_tree->GetNextChild(parent, cookie))
    anyChecked = IsChecked(child);
  SetChecked(parent, anyChecked);
}

void CDlgStartupZerurizSelection::CheckEveryItem(bool checked)
{
  // Only the member is cleared. The stored setting stays as it is until Accept writes it, so
  // Cancel still changes nothing.
  if (checked)
    m_hiddenList.clear();
  const std::vector<wxTreeItemId> groups = Groups();
  for (const wxTreeItemId& group : groups) {
    // The group is set first because SyncRelatives copies its state to the children.
    SetChecked(group, checked);
    SyncRelatives(group);
  }
  // SyncRelatives has opened the groups, so the view goes back to the first one. The empty test
  // guards front().
  if (checked && !groups.empty())
    m_tree->ScrollTo(groups.front());
}

void CDlgStartupZerurizSelection::OnBoxClick(wxTreeEvent& event)
{
  const wxTreeItemId item = event.GetItem();
  if (!item.IsOk())
    return;
  // The click does not change the box by itself, so it is flipped here. The item is captured by
  // value below because the event is gone by the time the deferred call runs.
  SetChecked(item, !IsChecked(item));
  // The relatives follow once the click has been handled, as they would after the toolkit's own toggle.
  CallAfter([this, item] { SyncRelatives(item); });
}

std::vector<zeruriz_selection::TreeItem> CDlgStartupZerurizSelection::ShownTree() const
{
  // The items as filled, with the check marks the tree shows now; the texts stay as the zerurizs
  // gave them, whatever the toolkit made of them.
  std::vector<zeruriz_selection::TreeItem> tree = m_items;
  const std::vector<wxTreeItemId> groups = Groups();
  // Both sizes bound the walk. An entry without a tree item keeps the mark it was filled with.
  for (std::size_t g = 0; g < tree.size() && g < groups.size(); ++g) {
    tree[g].checked = IsChecked(groups[g]);
    wxTreeItemIdValue cookie;
    wxTreeItemId child = m_tree->GetFirstChild(groups[g], cookie);
    for (zeruriz_selection::TreeItem& shown : tree[g].children) {
      if (!child.IsOk())
        break;
      shown.checked = IsChecked(child);
      child = m_tree->GetNextChild(groups[g], cookie);
    }
  }
  return tree;
}

bool CDlgStartupZerurizSelection::Accept()
{
  const std::vector<zeruriz_selection::TreeItem> tree = ShownTree();
  // Asking the groups is enough after a click, since SyncRelatives keeps a group ticked while any
  // of its children is. A refusal returns before m_hiddenList or the stored setting is touched.
  if (!zeruriz_selection::AnyGroupChecked(tree)) {
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kStrSelectOne), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  m_hiddenList = zeruriz_selection::HiddenListOf(tree, m_groups);
  zeruriz_selection::WriteHiddenList(m_hiddenList);
  return true;
}

void CDlgStartupZerurizSelection::OnOk(wxCommandEvent&)
{
  // The event is not skipped, so the toolkit's own OK handling does not close the dialog after a
  // refusal.
  if (Accept())
    EndModal(wxID_OK);
}

bool RunStartupZerurizSelection(wxWindow* parent)
{
  CDlgStartupZerurizSelection dialog;
  // A layout that fails to load gives the same false as Cancel, and ShowModal is then not called.
  return dialog.Create(parent) && dialog.ShowModal() == wxID_OK;
}
