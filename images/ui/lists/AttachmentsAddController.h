#pragma once
// What the add-attachments dialog decides, apart from its window: the kind filter, which folder the
// list shows and in which layout, the remembered folder in the settings, the sort order, and what OK
// attaches. The dialog hands it the tree, the list and the casebook through the small interfaces below.

#include "com/interfaces/HResult.h"
#include "core/display/FolderTreePath.h"

#include <memory>
#include <string>
#include <vector>

class kFileBrowseItem;

// The thumbnail list as the dialog drives it.
class IAttachmentFileList {
public:
  virtual ~IAttachmentFileList() = default;
  virtual HRESULT DisplayFolder(const std::string& path, int flags, bool thumbnails) = 0;
  // The folder the list shows, and whether it is the desktop's.
  virtual std::string Qry_Folder() const = 0;
  virtual bool Qry_ShowsDesktop() const = 0;
  virtual void GetSelectedItems(std::vector<std::shared_ptr<kFileBrowseItem>>& items) const = 0;
  virtual void Sort(int column, bool ascending) = 0;
};

// The casebook that receives the files.
class IAttachmentsTarget {
public:
  virtual ~IAttachmentsTarget() = default;
  // Attaches the items (each gets its attachment's GUID); true when the casebook changed.
  virtual bool AddFiles(const std::vector<std::shared_ptr<kFileBrowseItem>>& items) = 0;
  virtual void SetModified() = 0;
};

class AttachmentsAddController {
public:
  // The dialog's two arrangements; kNone until a folder was shown.
  enum class Layout : int { kFile = 0, kCamera = 1, kNone = 2 };
  // The kind boxes of the "Show" group.
  struct Kinds {
    bool images = false;
    bool pdf = false;
    bool audio = false;
    bool video = false;
  };

  AttachmentsAddController(IFolderTree& tree, IAttachmentFileList& list) : m_tree(tree), m_list(list) {}

  // The filter of the ticked kinds; every file when none is ticked.
  static int FilterMask(const Kinds& kinds);
  // kCamera for a path holding "Camera" (that case only), kFile for any other path, kNone without one.
  static Layout Classify(const std::string& path);
  // [Attachments] ShowThumnails.
  static bool LoadThumbnailSetting();
  static void StoreThumbnailSetting(bool thumbnails);

  // Selects the remembered folder; true when the list shows it now and the dialog should take the
  // folder change.
  bool SelectRememberedFolder();
  // The tree's folder was shown: fills the list with the selected item's folder (the root's without
  // one), thumbnails when `thumbnailView` or a camera folder. True when the layout changed; nothing
  // for the item handled last.
  bool OnFolderShown(bool thumbnailView);
  // The kind boxes or "Thumbnail View" changed: the list shows its folder again under the new filter.
  void Refresh(const Kinds& kinds, bool thumbnailView);
  // "Remember this Folder": [Folders] EvidenceQuick and EvidencePath of the selected folder.
  void RememberFolder();
  // A click on a column header: the same column again reverses the order, another sorts ascending.
  void OnColumnClick(int column);
  // OK: attaches the selected files, if any; the casebook is marked modified when it changed. True
  // when files were attached.
  bool Accept(IAttachmentsTarget& target);

  Layout Qry_Layout() const { return m_layout; }
  int Qry_FilterMask() const { return m_filterMask; }
  int Qry_SortColumn() const { return m_sortColumn; }
  bool Qry_SortAscending() const { return m_sortAscending; }

private:
  IFolderTree& m_tree;
  IAttachmentFileList& m_list;
  int m_filterMask = 0xFFFF;
  IFolderTree::Item m_lastItem = nullptr;
  Layout m_layout = Layout::kNone;
  int m_sortColumn = 0;
  bool m_sortAscending = true;
};
