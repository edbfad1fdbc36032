#pragma once
// What the thumbnail list and the case file list share: a list of a folder's files (no folders) with
// the columns "Name", "Size", "Type" and "Date Modified", small type icons, sorting by a column, and
// the selected files read back as file entries. Each list decides which files it shows.

#include "images/ui/lists/FolderFiles.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

class kFileBrowseItem;

class ShellFileList : public wxListCtrl {
public:
  // Column indices.
  enum Column : int { kName = 0, kSize = 1, kType = 2, kDate = 3 };

  ShellFileList() = default;
  ~ShellFileList() override;

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // The folder last asked for and whether it is the desktop's folder.
  const std::string& Qry_Folder() const { return m_folder; }
  bool Qry_ShowsDesktop() const;

  // The item's file with its display and type names; null outside the items.
  std::shared_ptr<kFileBrowseItem> GetItemInfo(int index) const;
  // Appends one entry per selected item, in list order.
  void GetSelectedItems(std::vector<std::shared_ptr<kFileBrowseItem>>& items) const;
  // The item's file path; empty outside the items.
  std::string Qry_ItemPath(int index) const;

  // Orders the items by the column, ascending or descending.
  void Sort(int column, bool ascending);
  int Qry_SortColumn() const { return m_sortColumn; }
  bool Qry_SortAscending() const { return m_sortAscending; }

protected:
  using Entry = FolderFile;

  // Whether the list shows the file.
  virtual bool IncludeFile(const std::string& path) const = 0;
  // Called after the items were put in a new order (their images follow them).
  virtual void OnItemsReordered() {}

  // Empties the list and fills it with the folder's accepted files in the current order: S_OK, S_FALSE
  // for a folder with no files at all, or the error when it cannot be read (the list stays empty).
  HRESULT FillFromFolder(const std::string& folder);
  const std::vector<Entry>& Entries() const { return m_entries; }
  // Sets the column widths from the widest texts: column 0 at most half the window, + 24.
  void SizeColumns();
  // Switches to the report view, if the list is in another, with every column of every item filled.
  void ShowAsReport();

private:
  void SortEntries();
  void InsertEntries();

  std::string m_folder;
  std::vector<Entry> m_entries;
  wxImageList m_smallImages;
  int m_sortColumn = kName;
  bool m_sortAscending = true;
};
