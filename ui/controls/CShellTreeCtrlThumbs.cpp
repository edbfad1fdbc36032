/*
 * Shows a folder tree that reads the disk one level at a time. Each item carries its folder's path
 * and a flag telling whether its children were read; expanding an item, by hand or through
 * SelectPath, runs FillChildren, which adds them once. A selection goes from the item's path to
 * the related list and, if that list could show the folder, on to the parent window as an event.
 * SetRootFolder has to succeed before SelectPath can find anything.
 */
#include "ui/controls/CShellTreeCtrlThumbs.h"

#include "core/commands/WindowMessages.h"
#include "ui/controls/RelatedFolderList.h"
#include "wx/MessageEvent.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder an item stands for; items still waiting for their children have none of these below them.
class FolderData : public wxTreeItemData {
public:
  FolderData(std::string path, bool filled) : path(std::move(path)), filled(filled) {}
  std::string path;
  // Stays set even when no subfolder was found, so folders created later under this item appear
  // only after SetRootFolder rebuilds the tree.
  bool filled;
};

// The visible subfolders of a folder, by name; hidden ones (a leading dot) and unreadable ones are
// left out.
std::vector<fs::path> Subfolders(const fs::path& folder)
{
  std::vector<fs::path> folders;
  // The error-code overloads keep the iteration from throwing: a failure to open or advance ends
  // the loop, and the folders found so far are kept.
  std::error_code error;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error))
  {
    const std::string name = it->path().filename().string();
    // When is_directory fails only this entry is left out, because the increment sets `error` anew
    // before the loop tests it.
    if (!name.empty() && name.front() != '.' && it->is_directory(error)) {
      folders.push_back(it->path());
    }
  }
  // Directory iteration has no defined order. Paths compare by character code, so "Zoo" comes
  // before "alpha".
  std::sort(folders.begin(), folders.end());
  return folders;
}

// Applies the same test as Subfolders but stops at the first match; the two must agree, or an item
// would offer to expand with nothing below it.
bool HasSubfolders(const fs::path& folder)
{
  std::error_code error;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error))
  {
    const std::string name = it->path().filename().string();
    if (!name.empty() && name.front() != '.' && it->is_directory(error)) {
      return true;
    }
  }
  return false;
}

}  // namespace

CShellTreeCtrlThumbs::CShellTreeCtrlThumbs(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  Create(parent, id, position, size);
}

bool CShellTreeCtrlThumbs::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  if (!wxTreeCtrl::Create(parent, id, position, size, wxTR_DEFAULT_STYLE | wxTR_SINGLE)) {
    return false;
  }
  Bind(wxEVT_TREE_ITEM_EXPANDING, &CShellTreeCtrlThumbs::OnExpanding, this);
  Bind(wxEVT_TREE_SEL_CHANGED, &CShellTreeCtrlThumbs::OnSelectionChanged, this);
  return true;
}

bool CShellTreeCtrlThumbs::SetRootFolder(const std::string& path, const std::string& title)
{
  DeleteAllItems();
  std::error_code error;
  if (!fs::is_directory(path, error)) {
    return false;
  }
  // SelectPath compares paths by their text alone, so the root is stored without "." and ".."
  // steps.
  const fs::path folder = fs::path(path).lexically_normal();
  std::string text = title;
  if (text.empty()) {
    // A path such as "/" or "/data/" has no last name, so the whole path becomes the label.
    text = folder.has_filename() ? folder.filename().string() : folder.string();
  }
  const wxTreeItemId root = AddRoot(wxString::FromUTF8(text), -1, -1, new FolderData(folder.string(), false));
  SetItemHasChildren(root, HasSubfolders(folder));
  return true;
}

wxTreeItemId CShellTreeCtrlThumbs::AppendFolder(const wxTreeItemId& parent, const std::string& path,
                                                const wxString& text)
{
  const wxTreeItemId item = AppendItem(parent, text, -1, -1, new FolderData(path, false));
  SetItemHasChildren(item, HasSubfolders(path));
  return item;
}

void CShellTreeCtrlThumbs::FillChildren(const wxTreeItemId& item)
{
  auto* data = dynamic_cast<FolderData*>(GetItemData(item));
  if (data == nullptr || data->filled) {
    return;
  }
  // SelectPath fills an item and then expands it, which comes back here through OnExpanding; the
  // flag keeps the children from being added twice.
  data->filled = true;
  for (const fs::path& folder : Subfolders(data->path)) {
    AppendFolder(item, folder.string(), wxString::FromUTF8(folder.filename().string()));
  }
  // Corrects the expand button if the subfolders have gone since HasSubfolders looked.
  SetItemHasChildren(item, GetChildrenCount(item, false) > 0);
}

bool CShellTreeCtrlThumbs::SelectPath(const std::string& path)
{
  const wxTreeItemId root = GetRootItem();
  auto* rootData = root.IsOk() ? dynamic_cast<FolderData*>(GetItemData(root)) : nullptr;
  std::error_code error;
  if (rootData == nullptr || !fs::is_directory(path, error)) {
    return false;
  }
  // The steps from the root down to the folder; a folder outside the root has a step "..".
  const fs::path relative = fs::path(path).lexically_normal().lexically_relative(rootData->path);
  // With the root /a/b, the folder /a/c gives "../c" and is refused.
  if (relative.empty() || *relative.begin() == "..") {
    return false;
  }
  wxTreeItemId item = root;
  for (const fs::path& step : relative) {
    // The root itself gives "."; a trailing slash gives an empty last step, as in "b", "c", "" for
    // /a/b/c/ under /a.
    if (step == "." || step.empty()) {
      continue;
    }
    // The children must exist before the search below, which matches a step against the item
    // texts, that is the folder names.
    FillChildren(item);
    Expand(item);
    wxTreeItemIdValue cookie;
    wxTreeItemId child = GetFirstChild(item, cookie);
    while (child.IsOk() && GetItemText(child) != wxString::FromUTF8(step.string())) {
      child = GetNextChild(item, cookie);
    }
    if (!child.IsOk()) {
      // A hidden folder ends here, as it has no item; the folders above it stay expanded.
      return false;
    }
    item = child;
  }
  // This raises the same selection event as a click, so the list switches too unless the suppress
  // flag is set.
  SelectItem(item);
  EnsureVisible(item);
  return true;
}

bool CShellTreeCtrlThumbs::GetItemPath(const wxTreeItemId& item, std::string& path) const
{
  const auto* data = item.IsOk() ? dynamic_cast<const FolderData*>(GetItemData(item)) : nullptr;
  if (data == nullptr || data->path.empty()) {
    return false;
  }
  path = data->path;
  return true;
}

void CShellTreeCtrlThumbs::OnExpanding(wxTreeEvent& event)
{
  FillChildren(event.GetItem());
  event.Skip();
}

void CShellTreeCtrlThumbs::OnSelectionChanged(wxTreeEvent& event)
{
  // The owner's window sees the selection too (a folder chooser enables its OK button by it).
  event.Skip();
  std::string path;
  if (m_suppress || m_relatedList == nullptr || !GetItemPath(event.GetItem(), path)) {
    return;
  }
  if (m_relatedList->DisplayFolder(path) && GetParent() != nullptr) {
    // ProcessEvent runs the parent's handler before it returns, so the event can live on the
    // stack.
    MessageEvent shown(Messages::kFolderShown, 0, 0);
    shown.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(shown);
  }
}
