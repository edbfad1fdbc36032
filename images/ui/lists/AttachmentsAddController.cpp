/*
 * Turns the dialog's events into calls on the folder tree and the file list, which it reaches only
 * through interfaces. A folder change goes through OnFolderShown, which fills the list and tells
 * the caller whether to lay out again; a changed box goes through Refresh, which sets the filter
 * mask that later folder changes reuse.
 */
#include "images/ui/lists/AttachmentsAddController.h"

#include "core/display/kFileBrowseItem.h"
#include "core/settings/ProfileAccess.h"
#include "images/files/FileKindFilter.h"

int AttachmentsAddController::FilterMask(const Kinds& kinds)
{
  int mask = 0;
  if (kinds.images)
    mask |= FileKindFilter::kPictures;
  if (kinds.pdf)
    mask |= FileKindFilter::kPdf;
  if (kinds.audio)
    mask |= FileKindFilter::kAudio;
  if (kinds.video)
    mask |= FileKindFilter::kVideo;
  return mask == 0 ? FileKindFilter::kEverything : mask;
}

AttachmentsAddController::Layout AttachmentsAddController::Classify(const std::string& path)
{
  if (path.empty())
    return Layout::kNone;
  return path.find("Camera") != std::string::npos ? Layout::kCamera : Layout::kFile;
}

bool AttachmentsAddController::LoadThumbnailSetting()
{
  // The stored key keeps its historic spelling.
  return IniReadInt("Attachments", "ShowThumnails", 0) != 0;
}

void AttachmentsAddController::StoreThumbnailSetting(bool thumbnails)
{
  IniWriteString("Attachments", "ShowThumnails", thumbnails ? "1" : "0");
}

bool AttachmentsAddController::SelectRememberedFolder()
{
  // The global function of the same name does the selecting; any result but a folder path leaves
  // the list untouched. `m_lastItem` is not set here, so an OnFolderShown that follows still
  // handles the item and settles the layout.
  if (::SelectRememberedFolder(m_tree) != RememberedFolder::kFolderPath)
    return false;
  m_list.DisplayFolder(m_tree.Path(m_tree.Selected()), m_filterMask, LoadThumbnailSetting());
  return true;
}

bool AttachmentsAddController::OnFolderShown(bool thumbnailView)
{
  const IFolderTree::Item item = m_tree.Selected();
  // A repeated notice for the same item would only fill the list again.
  if (item == m_lastItem)
    return false;
  m_lastItem = item;
  const std::string path = item ? m_tree.Path(item) : std::string();
  const Layout layout = Classify(path);
  const bool thumbnails = thumbnailView || layout == Layout::kCamera;
  // Without a path the layout is kNone, yet the list still gets the root's folder.
  const std::string folder = path.empty() ? m_tree.Path(m_tree.Root()) : path;
  if (!folder.empty())
    m_list.DisplayFolder(folder, m_filterMask, thumbnails);
  if (layout == m_layout)
    return false;
  m_layout = layout;
  return true;
}

void AttachmentsAddController::Refresh(const Kinds& kinds, bool thumbnailView)
{
  m_filterMask = FilterMask(kinds);
  std::string folder = m_list.Qry_Folder();
  // For the desktop the path is looked up afresh; the folder the list reported stays in use when
  // that lookup gives nothing.
  if (m_list.Qry_ShowsDesktop()) {
    const std::string desktop = DesktopFolderPath();
    if (!desktop.empty())
      folder = desktop;
  }
  if (!folder.empty())
    m_list.DisplayFolder(folder, m_filterMask, thumbnailView);
}

void AttachmentsAddController::RememberFolder()
{
  ::RememberFolder(m_tree);
}

void AttachmentsAddController::OnColumnClick(int column)
{
  // Compared before `m_sortColumn` is overwritten. From the start state (column 0, ascending),
  // clicks on 0, 2, 2 give descending, ascending, descending.
  m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
  m_sortColumn = column;
  m_list.Sort(m_sortColumn, m_sortAscending);
}

bool AttachmentsAddController::Accept(IAttachmentsTarget& target)
{
  std::vector<std::shared_ptr<kFileBrowseItem>> items;
  m_list.GetSelectedItems(items);
  // An empty selection never reaches the target, and SetModified follows only an AddFiles that
  // returned true.
  if (items.empty() || !target.AddFiles(items))
    return false;
  target.SetModified();
  return true;
}
