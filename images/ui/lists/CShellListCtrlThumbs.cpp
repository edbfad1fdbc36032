#include "images/ui/lists/CShellListCtrlThumbs.h"

#include "com/interfaces/HResult.h"
#include "control/ui/views/PictureImage.h"
#include "core/display/kResourcePath.h"
#include "images/ui/lists/CThreadCreateThumbnails.h"
#include "imaging/kISImageExtended.h"

#include <algorithm>
#include <map>

// A made thumbnail on its way from the worker to the list's window.
wxDEFINE_EVENT(EVT_THUMBNAIL_READY, wxThreadEvent);

namespace {

using ReadyThumbnail = std::shared_ptr<kThumbnailReadyData>;

// A picture's bitmap for an image list; invalid when it has no pixels.
wxBitmap ThumbnailBitmap(const CISImageEx& picture)
{
  CBitmap bitmap;
  if (picture.ToBitmap(bitmap) != 0 || !bitmap.IsValid())
    return wxBitmap();
  return wxBitmap(ImageOfPicture(bitmap));
}

// What every item shows until its thumbnail arrives: white, with a grey one-pixel frame.
wxBitmap PlaceholderBitmap()
{
  kISImageExtended placeholder;
  if (placeholder.Create(kThumbnailSize, kThumbnailSize, 24) != 0 || placeholder.Fill(RGB(255, 255, 255)) != 0 ||
      placeholder.DrawBorder() != 0)
    return wxBitmap();
  return ThumbnailBitmap(placeholder);
}

}  // namespace

CShellListCtrlThumbs::CShellListCtrlThumbs() = default;

CShellListCtrlThumbs::~CShellListCtrlThumbs()
{
  // Results still on their way are dropped by the worker from here on; ending the worker waits for
  // the file in progress.
  if (m_mailbox)
    m_mailbox->Detach();
  m_worker.reset();
}

bool CShellListCtrlThumbs::DisplayFolder(const std::string& path)
{
  return SUCCEEDED(DisplayFolder(path, m_flags, m_thumbnails));
}

HRESULT CShellListCtrlThumbs::DisplayFolder(const std::string& path, int flags, bool thumbnails)
{
  m_flags = flags;
  m_thumbnails = thumbnails;
  m_groups = FileKindFilter::LoadExtensionGroups();
  const HRESULT result = FillFromFolder(path);
  StartThumbnails();
  return result;
}

bool CShellListCtrlThumbs::IncludeFile(const std::string& path) const
{
  return FileKindFilter::IncludeFile(path, m_flags, m_groups);
}

int CShellListCtrlThumbs::Qry_MadeCount() const
{
  return m_worker ? m_worker->Qry_MadeCount() : 0;
}

void CShellListCtrlThumbs::OnItemsReordered()
{
  StartThumbnails();
}

void CShellListCtrlThumbs::StartThumbnails()
{
  const int count = GetItemCount();
  m_largeImages.Create(kThumbnailSize, kThumbnailSize, false, m_thumbnails ? count : 0);
  ThumbnailRequest request;
  if (m_thumbnails) {
    const wxBitmap placeholder = PlaceholderBitmap();
    // Icons come from the desktop, which only this thread may ask: one per type, handed to the worker
    // as copies it owns.
    std::map<std::string, std::optional<IconImage>> iconsByType;
    for (int item = 0; item < count; ++item) {
      const std::string path = Qry_ItemPath(item);
      m_largeImages.Add(placeholder);
      const kResourcePath file(path);
      auto found = iconsByType.find(file.GetExtension());
      if (found == iconsByType.end())
        found = iconsByType.emplace(file.GetExtension(), file.Qry_FileIcon(kThumbnailSize)).first;
      std::optional<IconImage> icon;
      if (found->second)
        icon = IconImage{found->second->color.Clone(),
                         found->second->mask.IsValid() ? found->second->mask.Clone() : CBitmap()};
      request.push_back(ThumbnailRequestEntry{path, std::move(icon)});
    }
  }
  const bool anyPath =
      std::any_of(request.begin(), request.end(), [](const auto& entry) { return !entry.path.empty(); });
  if (m_thumbnails && anyPath && !m_worker) {
    if (!m_mailbox) {
      m_mailbox = std::make_shared<ThumbnailMailbox>([this](std::unique_ptr<kThumbnailReadyData> result) {
        auto* event = new wxThreadEvent(EVT_THUMBNAIL_READY);
        event->SetPayload(ReadyThumbnail(std::move(result)));
        wxQueueEvent(this, event);
      });
      Bind(EVT_THUMBNAIL_READY, &CShellListCtrlThumbs::OnThumbnailReady, this);
    }
    auto worker = std::make_unique<CThreadCreateThumbnails>(m_mailbox);
    if (worker->Start())
      m_worker = std::move(worker);
  }
  if (m_thumbnails && anyPath && m_worker) {
    SetImageList(&m_largeImages, wxIMAGE_LIST_NORMAL);
    if (InReportView())
      SetSingleStyle(wxLC_ICON);
    m_worker->Request(std::move(request));
  } else {
    ShowAsReport();
  }
  SetFocus();
}

void CShellListCtrlThumbs::OnThumbnailReady(wxThreadEvent& event)
{
  const ReadyThumbnail result = event.GetPayload<ReadyThumbnail>();
  if (result)
    TakeThumbnail(*result);
}

void CShellListCtrlThumbs::TakeThumbnail(const kThumbnailReadyData& result)
{
  const int index = result.index;
  if (index < 0 || index >= m_largeImages.GetImageCount() || index >= GetItemCount() ||
      Qry_ItemPath(index) != result.path || !result.picture || result.picture->GetHeight() <= 0)
    return;
  // The placeholder to replace is the image of the item that bears this item's display name.
  const long named = FindItem(-1, GetItemText(index));
  wxListItem item;
  item.SetId(named);
  item.SetMask(wxLIST_MASK_IMAGE);
  if (named < 0 || !GetItem(item) || item.GetImage() < 0 || item.GetImage() >= m_largeImages.GetImageCount())
    return;
  const wxBitmap bitmap = ThumbnailBitmap(*result.picture);
  if (bitmap.IsOk() && m_largeImages.Replace(item.GetImage(), bitmap))
    RefreshItem(index);
}
