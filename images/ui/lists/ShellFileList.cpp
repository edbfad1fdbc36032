#include "images/ui/lists/ShellFileList.h"

#include "com/interfaces/HResult.h"
#include "control/ui/views/PictureImage.h"
#include "core/base/GlobalUtil.h"
#include "core/display/FolderTreePath.h"
#include "core/display/kFileBrowseItem.h"
#include "core/display/kOffscreen.h"
#include "core/display/kResourcePath.h"
#include "core/language/FileListHeaders.h"
#include "wx/ScrollBars.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <wx/busyinfo.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace {

namespace fs = std::filesystem;

// Room beside each column's widest text, as the vertical scroll bar takes it.
int ScrollBarWidth()
{
  return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
}

// Whether entry a comes before entry b under the column, names deciding ties.
bool EntryBefore(const auto& a, const auto& b, int column)
{
  const auto byName = [](const auto& x, const auto& y) {
    return GlobalUtil::ToLowerCopy(x.displayName) < GlobalUtil::ToLowerCopy(y.displayName);
  };
  switch (column) {
  case ShellFileList::kSize:
    if (a.bytes != b.bytes)
      return a.bytes < b.bytes;
    break;
  case ShellFileList::kType:
    if (a.typeName != b.typeName)
      return GlobalUtil::ToLowerCopy(a.typeName) < GlobalUtil::ToLowerCopy(b.typeName);
    break;
  case ShellFileList::kDate:
    if (a.lastWrite != b.lastWrite)
      return a.lastWrite < b.lastWrite;
    break;
  default:
    break;
  }
  return byName(a, b);
}

// The file's small type icon on white (kResourcePath's) drawn on the surface, or a white square when it
// has none or the surface could not be made.
wxBitmap SmallFileIcon(kOffscreen& surface, const std::string& path)
{
  CBitmap bitmap;
  if (!kResourcePath(path).MakeIconBitmap(surface, bitmap) || !bitmap.IsValid()) {
    wxImage white(kSystemSmallIconSize, kSystemSmallIconSize);
    white.SetRGB(wxRect(0, 0, kSystemSmallIconSize, kSystemSmallIconSize), 255, 255, 255);
    return wxBitmap(white);
  }
  return wxBitmap(ImageOfPicture(bitmap));
}

}  // namespace

ShellFileList::~ShellFileList() = default;

bool ShellFileList::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  if (!wxListCtrl::Create(parent, id, position, size, wxLC_REPORT))
    return false;
  // The thumbnails run sideways past the list's edge: the bar that reaches them must be seen.
  ShowScrollBarsBesideContent(*this);
  std::string name;
  std::string type;
  std::string date;
  std::string sizeTitle;
  LoadFileListHeaders(name, type, date, sizeTitle);
  InsertColumn(kName, wxString::FromUTF8(name), wxLIST_FORMAT_LEFT, 100);
  InsertColumn(kSize, wxString::FromUTF8(sizeTitle), wxLIST_FORMAT_RIGHT, 100);
  InsertColumn(kType, wxString::FromUTF8(type), wxLIST_FORMAT_LEFT, 100);
  InsertColumn(kDate, wxString::FromUTF8(date), wxLIST_FORMAT_LEFT, 100);
  m_smallImages.Create(kSystemSmallIconSize, kSystemSmallIconSize, false, 10);
  SetImageList(&m_smallImages, wxIMAGE_LIST_SMALL);
  return true;
}

bool ShellFileList::Qry_ShowsDesktop() const
{
  return !m_folder.empty() && fs::path(m_folder).lexically_normal() == fs::path(DesktopFolderPath()).lexically_normal();
}

HRESULT ShellFileList::FillFromFolder(const std::string& folder)
{
  m_folder = folder;
  wxBusyCursor wait;
  const HRESULT result = ReadFolderFiles(
      folder, [this](const std::string& path) { return IncludeFile(path); }, m_entries);
  SortEntries();
  Freeze();
  InsertEntries();
  SizeColumns();
  Thaw();
  return result;
}

void ShellFileList::InsertEntries()
{
  DeleteAllItems();
  m_smallImages.RemoveAll();
  // One surface draws every icon, each on white from corner to corner.
  kOffscreen surface;
  surface.Create(kSystemSmallIconSize, kSystemSmallIconSize);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& entry = m_entries[i];
    // Every item has its image at its own index, in the small list and in a thumbnail list alike.
    m_smallImages.Add(SmallFileIcon(surface, entry.path));
    const long item = InsertItem(static_cast<long>(i), wxString::FromUTF8(entry.displayName), static_cast<int>(i));
    // The other views keep no column texts; ShowAsReport inserts the items again.
    if (!InReportView())
      continue;
    SetItem(item, kSize, wxString::FromUTF8(entry.sizeText));
    SetItem(item, kType, wxString::FromUTF8(entry.typeName));
    SetItem(item, kDate, wxString::FromUTF8(entry.dateText));
  }
}

void ShellFileList::SizeColumns()
{
  if (!InReportView())
    return;
  const int scrollBar = ScrollBarWidth();
  for (int column = kName; column <= kDate; ++column) {
    // Each column starts as wide as its title and grows to its widest text.
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    GetColumn(column, header);
    int width = GetTextExtent(header.GetText()).GetWidth() + scrollBar;
    for (long item = 0; item < GetItemCount(); ++item)
      width = std::max(width, GetTextExtent(GetItemText(item, column)).GetWidth());
    if (column == kName)
      width = std::min(width, GetClientSize().GetWidth() / 2) + 24;
    SetColumnWidth(column, width + scrollBar);
  }
}

void ShellFileList::ShowAsReport()
{
  if (InReportView())
    return;
  // Items inserted in another view keep their names only: the toolkit drops the other columns' texts,
  // so the items are inserted again.
  SetSingleStyle(wxLC_REPORT);
  Freeze();
  InsertEntries();
  SizeColumns();
  Thaw();
}

std::string ShellFileList::Qry_ItemPath(int index) const
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
    return {};
  return m_entries[static_cast<std::size_t>(index)].path;
}

std::shared_ptr<kFileBrowseItem> ShellFileList::GetItemInfo(int index) const
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
    return nullptr;
  const Entry& entry = m_entries[static_cast<std::size_t>(index)];
  return kFileBrowseItem::CreateShared(entry.path, entry.displayName, entry.typeName, 0);
}

void ShellFileList::GetSelectedItems(std::vector<std::shared_ptr<kFileBrowseItem>>& items) const
{
  for (long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
       item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
  {
    if (std::shared_ptr<kFileBrowseItem> info = GetItemInfo(static_cast<int>(item)))
      items.push_back(std::move(info));
  }
}

void ShellFileList::Sort(int column, bool ascending)
{
  m_sortColumn = column;
  m_sortAscending = ascending;
  SortEntries();
  Freeze();
  InsertEntries();
  Thaw();
  OnItemsReordered();
}

void ShellFileList::SortEntries()
{
  std::stable_sort(m_entries.begin(), m_entries.end(), [this](const Entry& a, const Entry& b) {
    return m_sortAscending ? EntryBefore(a, b, m_sortColumn) : EntryBefore(b, a, m_sortColumn);
  });
}
