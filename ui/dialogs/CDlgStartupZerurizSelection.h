#pragma once
// The start-up zeruriz selection: the loaded zerurizs as a tree of check boxes grouped by their group
// names. OK stores the zerurizs left unchecked as [ZerurizCustomSettings] HideZerurizFileNames, so
// that new casebooks are offered only the checked ones; Cancel stores nothing. The editor frame shows
// it once at start-up and the new-casebook page on demand.

#include "casebook/zeruriz/ZerurizSelection.h"

#include <cstdint>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/treebase.h>

class wxCommandEvent;
class wxTreeCtrl;
class wxTreeEvent;

class CDlgStartupZerurizSelection : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 40522;
  static constexpr int kLabel = 2770;
  static constexpr int kTree = 2771;
  static constexpr int kSelectAll = 5000;
  static constexpr int kSelectNone = 5001;
  static constexpr unsigned kStrSelectZerurizs = 2654;
  static constexpr unsigned kStrChangeLater = 2653;
  static constexpr unsigned kStrMiscellaneous = 40524;
  static constexpr unsigned kStrSelectOne = 40525;

  // Loads the layout over the parent, writes the label and fills the tree from the globals' zerurizs
  // and the stored hidden list; false when the layout or its tree is missing.
  bool Create(wxWindow* parent);

  wxTreeCtrl& Tree() { return *m_tree; }
  // Whether the item's box is ticked.
  bool IsChecked(const wxTreeItemId& item) const;
  // The group items, in tree order.
  std::vector<wxTreeItemId> Groups() const;
  // What OK does: with a group ticked, the hidden list stored (true); otherwise 40525 while messages
  // are on, and nothing stored.
  bool Accept();

private:
  void Fill();
  void SetChecked(const wxTreeItemId& item, bool checked);
  // A group item's children take its state and it opens; a zeruriz item's group is ticked while any
  // of its zerurizs is.
  void SyncRelatives(const wxTreeItemId& item);
  void CheckEveryItem(bool checked);
  std::vector<zeruriz_selection::TreeItem> ShownTree() const;
  void OnBoxClick(wxTreeEvent& event);
  void OnOk(wxCommandEvent& event);

  zeruriz_selection::GroupMap m_groups;
  std::vector<zeruriz_selection::TreeItem> m_items;
  std::string m_hiddenList;
  wxTreeCtrl* m_tree = nullptr;
};

// Runs the dialog modally over the parent; true when it ended with OK.
bool RunStartupZerurizSelection(wxWindow* parent);
