#pragma once
// The attachment dialog's file list: a folder's files, filtered by kind, as a details list with small
// icons or as 100 x 100 thumbnails. The thumbnails start as white placeholders with a grey frame and
// are replaced one by one as the worker makes them; the folder tree beside the list shows its folders
// in it.

#include "images/files/FileKindFilter.h"
#include "images/ui/lists/ShellFileList.h"
#include "ui/controls/RelatedFolderList.h"

#include <memory>

class CThreadCreateThumbnails;
class ThumbnailMailbox;
struct kThumbnailReadyData;

class CShellListCtrlThumbs : public ShellFileList, public IRelatedFolderList {
public:
  // Made where the worker's class is complete, as the list owns its worker.
  CShellListCtrlThumbs();
  // Detaches the worker's results and ends the worker.
  ~CShellListCtrlThumbs() override;

  // Fills the list with the folder's files that `flags` lets through (FileKindFilter), as thumbnails
  // or details: S_OK, S_FALSE for a folder without files, or the error of a folder that cannot be read.
  HRESULT DisplayFolder(const std::string& path, int flags, bool thumbnails);
  // The folder tree's way in: the folder under the current filter and view; true unless it failed.
  bool DisplayFolder(const std::string& path) override;

  int Qry_Flags() const { return m_flags; }
  bool Qry_ThumbnailView() const { return m_thumbnails; }
  // Whether a worker runs (from the first thumbnail request on).
  bool Qry_HasWorker() const { return m_worker != nullptr; }
  // How many thumbnails the worker made so far.
  int Qry_MadeCount() const;
  const wxImageList& Qry_Thumbnails() const { return m_largeImages; }

  // Takes a finished thumbnail: it replaces the item's placeholder only while index, path and image
  // still match; anything else is dropped.
  void TakeThumbnail(const kThumbnailReadyData& result);

protected:
  bool IncludeFile(const std::string& path) const override;
  void OnItemsReordered() override;

private:
  void StartThumbnails();
  void OnThumbnailReady(wxThreadEvent& event);

  int m_flags = FileKindFilter::kEverything;
  bool m_thumbnails = false;
  FileKindFilter::ExtensionGroups m_groups;
  wxImageList m_largeImages;
  std::shared_ptr<ThumbnailMailbox> m_mailbox;
  std::unique_ptr<CThreadCreateThumbnails> m_worker;
};
