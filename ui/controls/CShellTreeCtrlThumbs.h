#pragma once
// The folder tree beside a thumbnail list: the folders under a root folder, filled as they are
// expanded. When the user selects a folder the tree asks its related list to show it and, when the list
// could, sends kFolderShown to its parent. Owners that select items themselves set the suppress flag
// meanwhile, so that their own selection neither switches the list nor notifies anyone.

#include <string>
#include <wx/treectrl.h>

class IRelatedFolderList;

class CShellTreeCtrlThumbs : public wxTreeCtrl {
public:
  CShellTreeCtrlThumbs() = default;
  CShellTreeCtrlThumbs(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Rebuilds the tree under the folder `path`, its root item labelled `title` (the folder's name when
  // empty). False when the path is not a folder; the tree is then empty.
  bool SetRootFolder(const std::string& path, const std::string& title = {});

  // Selects the folder at `path`, expanding the folders above it; false when it lies outside the root
  // or does not exist.
  bool SelectPath(const std::string& path);

  // The item's folder; false for an item without one.
  bool GetItemPath(const wxTreeItemId& item, std::string& path) const;

  void SetRelatedList(IRelatedFolderList* list) { m_relatedList = list; }
  IRelatedFolderList* GetRelatedList() const { return m_relatedList; }
  void SetSuppressNotifications(bool suppress) { m_suppress = suppress; }
  bool Qry_SuppressNotifications() const { return m_suppress; }

private:
  wxTreeItemId AppendFolder(const wxTreeItemId& parent, const std::string& path, const wxString& text);
  void FillChildren(const wxTreeItemId& item);
  void OnExpanding(wxTreeEvent& event);
  void OnSelectionChanged(wxTreeEvent& event);

  IRelatedFolderList* m_relatedList = nullptr;
  bool m_suppress = false;
};
