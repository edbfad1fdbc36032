// The attachment operations of the casebook document that attach files: any files, one image, a
// custom image and the logo of a zeruriz master. An image becomes an image page (type 10), any other file, or an image
// that does not read, a drawing that wraps its bytes (type 11).

#include "afx/MessageBox.h"
#include "casebook/attachments/AttachmentStorage.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/StorageHelpers.h"
#include "core/base/GuidText.h"
#include "core/base/Log.h"
#include "core/display/kFileBrowseItem.h"
#include "core/display/kImageConversionSettings.h"
#include "core/display/kOffscreen.h"
#include "core/display/kResourcePath.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/IProgressDialog.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ShapeProperties.h"
#include "geometry/kDgmScale.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace attachment_adding {

constexpr int kTypeImage = 10;
constexpr int kTypeFile = 11;
constexpr int kTypeCustomImage = 12;
constexpr int kThumbnailSide = 100;
constexpr UINT kStrAddingAttachments = 5451;
// The progress dialog shows only once adding has taken this long.
constexpr std::chrono::milliseconds kProgressDelay{500};
// The image shape's own flags of an attached picture.
constexpr DWORD kImageShapeFlags = 0x4000 | 0x8000 | 0x1000000;
constexpr char kLogoName[] = "logo";
constexpr char kWorkbookClass[] = "kWrkBk";

// Whether the file's extension names a picture format the imaging reads.
bool IsImageFile(const std::string& path)
{
  static constexpr std::array<const char*, 12> kImageExtensions = {"bmp", "wbmp", "wbm", "tga", "jpeg", "jpg",
                                                                   "tif", "tiff", "pcx", "gif", "png",  "psd"};
  const kResourcePath split(path);
  std::string extension = split.GetExtension();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) != kImageExtensions.end();
}

// The progress of an add: a wait cursor while it runs, and a dialog once it has taken longer than the
// delay.
class AddingProgress {
public:
  AddingProgress(bool wanted, std::size_t count)
      : m_wanted(wanted), m_count(static_cast<int>(count)), m_busy(wanted), m_start(std::chrono::steady_clock::now())
  {}

  void Step()
  {
    if (!m_wanted)
      return;
    if (!m_dialog && std::chrono::steady_clock::now() - m_start > kProgressDelay) {
      if (const auto make = g_ownerlessProgressDialog.Get())
        m_dialog = make(kStrAddingAttachments);
      if (m_dialog) {
        m_dialog->SetRange(0, m_count);
        m_dialog->SetStep(1);
        m_dialog->SetPos(m_done);
      }
    }
    ++m_done;
    if (m_dialog)
      m_dialog->StepIt();
  }

private:
  bool m_wanted;
  int m_count;
  int m_done = 0;
  ScopedBusyIndicator m_busy;
  std::chrono::steady_clock::time_point m_start;
  std::unique_ptr<IProgressDialog> m_dialog;
};

// The sizes of an attached picture on the attachment's inch page.
struct ImagePlacement {
  int inch = 0;
  int width = 0;

  // One inch right of and one inch below the origin, the full width and as tall as the picture's
  // aspect ratio gives.
  SRect Frame(int pixelWidth, int pixelHeight) const
  {
    // height = width / (pixel width / pixel height), truncated like the division it stands for.
    const auto height = static_cast<std::int32_t>(width / (static_cast<double>(pixelWidth) / pixelHeight));
    return SRect(inch, -inch, inch + width, -inch - height);
  }
  // The fallback square at the origin.
  SRect Square() const { return SRect(0, 0, width, -width); }
};

// An image shape of the file in the frame, converted by the settings when asked; null when none
// could be made, and null with the reason logged when the file does not read as an image.
std::unique_ptr<kShape> MakeImageShape(const std::string& path, const SRect& frame,
                                       const kImageConversionSettings* settings)
{
  const ImageShapeServices images = GetImageShapeServices();
  std::string error;
  std::unique_ptr<kShape> image;
  if (settings && images.fromFileConverted)
    image = images.fromFileConverted(path, frame, *settings, error);
  else if (!settings && images.fromFileInFrame)
    image = images.fromFileInFrame(path, frame, error);
  if (image && !error.empty()) {
    QLOG(kLogInfo) << "Attaching " << path << " as a file: " << error;
    image.reset();
  }
  return image;
}

// What adding one item makes before it is stored.
struct MadeAttachment {
  std::unique_ptr<IDrawing> drawing;
  // The image shape the drawing holds, for writing its bytes; null for a wrapped file.
  kShape* image = nullptr;
};

// The image page of a picture file; no drawing when the file does not read as an image.
MadeAttachment MakeImageAttachment(const kFileBrowseItem& item, ICasebookDocument& document, const kDgmScale& scale,
                                   const ImagePlacement& placement, const kImageConversionSettings& settings,
                                   bool convertImages)
{
  const ImageShapeServices images = GetImageShapeServices();
  const auto makeImageDrawing = GetAttachmentDrawingServices().makeImageDrawing;
  std::unique_ptr<IThumbnailImage> thumbnailImage = MakeThumbnailImage();
  CBitmap thumbnail;
  std::unique_ptr<kShape> image;
  SIZE size{};
  if (thumbnailImage && thumbnailImage->LoadThumbnail(item.path, size, 0) == 0) {
    thumbnailImage->ToBitmap(thumbnail);
    if (size.cx > 0 && size.cy > 0)
      image = MakeImageShape(item.path, placement.Frame(size.cx, size.cy),
                             settings.IsActive() && convertImages ? &settings : nullptr);
  }
  if (!image) {
    // Without a thumbnail the picture is read whole; the caller's conversion wish is not asked here.
    image = MakeImageShape(item.path, placement.Square(), settings.IsActive() ? &settings : nullptr);
    int width = 0;
    int height = 0;
    std::string error;
    if (!image)
      thumbnail = CBitmap();
    else if (images.imageSize && images.imageSize(*image, &document, width, height, error) && width > 0 && height > 0 &&
             images.placeInFrame)
      images.placeInFrame(*image, placement.Frame(width, height));
  }
  MadeAttachment made;
  if (!image || !makeImageDrawing)
    return made;
  image->SetFlag(1, kImageShapeFlags, true);
  kShape* shape = image.get();
  made.drawing =
      makeImageDrawing(item.name, scale, std::move(image), thumbnail.IsValid() ? &thumbnail : nullptr, document);
  if (made.drawing)
    made.image = shape;
  return made;
}

// The drawing that wraps the file; none, its failure shown when progress is wanted, when it cannot be
// made.
MadeAttachment MakeFileAttachment(const kFileBrowseItem& item, const kDgmScale& scale, bool showProgress)
{
  std::string failure;
  MadeAttachment made;
  made.drawing = MakeFileWrappingDrawing(item.name, item.path, scale, failure);
  if (made.drawing)
    made.drawing->SetProperty(kPropSceneType, std::to_string(kTypeFile));
  else if (showProgress && !failure.empty() && IsMessageDisplayOn())
    AfxMessageBox(failure, MB_OK);
  return made;
}

// Writes the attachment's bytes into a new sub-storage of the working file's "Attachments" whose class
// identifier is the GUID: an image's file into "Contents", a wrapped file by its drawing. False, with
// no sub-storage left behind, when no free name is left or creating or writing fails.
bool StoreAttachmentBytes(const std::string& path, const std::string& guid, storage::Storage* saved,
                          storage::Storage* temporary, const MadeAttachment& made, IDrawing& drawing)
{
  if (!temporary)
    return false;
  const auto takenIn = [](storage::Storage* attachments) {
    return [attachments](const std::string& name) { return attachments && StorageHasElement(*attachments, name); };
  };
  const std::optional<std::string> name = MakeAttachmentElementName(path, takenIn(saved), takenIn(temporary));
  if (!name) {
    QLOG(kLogWarning) << "No free attachment name is left for " << path;
    return false;
  }
  std::string error;
  std::unique_ptr<storage::Storage> sub = CreateSubStorage(*temporary, *name, error);
  if (!sub) {
    QLOG(kLogWarning) << error;
    return false;
  }
  const std::optional<storage::Clsid> clsid = storage::Clsid::Parse(guid);
  bool written = clsid && storage::Succeeded(sub->SetClass(*clsid));
  if (written && made.image) {
    written = WriteImageToStorage(*made.image, *sub, guid, kAttachmentContentsStream);
  } else if (written) {
    written = WriteWrappedFile(drawing, *sub, guid);
  }
  sub.reset();
  if (!written)
    temporary->DestroyElement(*name);
  return written;
}

}  // namespace attachment_adding

bool CCasebookDoc::Attachments_AddFiles(const std::vector<std::shared_ptr<kFileBrowseItem>>& items, bool showProgress,
                                        bool convertImages, bool append, int position)
{
  using namespace attachment_adding;
  kOffscreen surface;
  if (!surface.Create(kThumbnailSide, kThumbnailSide))
    return false;
  // The attachment pages measure in inches at scale 1.
  kDgmScale scale;
  scale.SetPageUnit(kDgmScale::kPageInch);
  scale.SetWorldUnit(kDgmScale::kInch);
  scale.SetRatio(1.0);
  const ImagePlacement placement{scale.TwipsToLogical(1440), scale.TwipsToLogical(9360)};
  kImageConversionSettings settings;
  settings.Load(kImageConversionSettings::kOnAttachSection, "", 0, 24);
  if (!m_attachments)
    m_attachments = MakeAttachmentColl();

  AddingProgress progress(showProgress, items.size());
  std::string ignored;
  std::unique_ptr<storage::Storage> temporary;
  if (m_tempStorage) {
    temporary = OpenSubStorage(*m_tempStorage, kAttachmentsStorageName, ignored, storage::Access::ReadWrite);
    if (!temporary)
      temporary = CreateSubStorage(*m_tempStorage, kAttachmentsStorageName, ignored);
  }
  std::unique_ptr<storage::Storage> saved =
      m_savedStorage ? OpenSubStorage(*m_savedStorage, kAttachmentsStorageName, ignored, storage::Access::Read)
                     : nullptr;

  const bool casebook = GetDocType() == kDocTypeCasebook;
  int added = 0;
  int insertAt = position;
  for (const std::shared_ptr<kFileBrowseItem>& item : items) {
    progress.Step();
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(kWorkbookClass));
    auto* workbook = dynamic_cast<IWorkbook*>(object.get());
    if (!item || !workbook || !m_attachments)
      continue;
    const std::string created = CreateGuidString();
    const std::string guid = created.empty() ? item->path : created;
    MadeAttachment made;
    if (IsImageFile(item->path))
      made = MakeImageAttachment(*item, *this, scale, placement, settings, convertImages);
    if (!made.drawing)
      made = MakeFileAttachment(*item, scale, showProgress);
    if (!made.drawing)
      continue;

    IDrawing& drawing = *made.drawing;
    workbook->SetProperty(kPropAttachmentFile, item->path);
    workbook->SetProperty(kPropName, item->name);
    workbook->SetProperty(kPropAttachmentGuid, guid);
    workbook->SetProperty(kPropSceneType, std::to_string(std::atoi(drawing.Qry_Property(kPropSceneType).c_str())));
    workbook->AddDrawing(std::move(made.drawing));
    if (casebook)
      workbook->Exec_AddMetadataForm(*this);

    // With a working file the attachment's bytes go there; an attachment whose bytes cannot be stored
    // would vanish at the next save, so it is not attached.
    if (m_tempStorage && !StoreAttachmentBytes(item->path, guid, saved.get(), temporary.get(), made, drawing)) {
      const std::string failure = "Unable to store the attachment " + item->path + " in the working file";
      QLOG(kLogError) << failure;
      if (showProgress && IsMessageDisplayOn())
        AfxMessageBox(failure, MB_OK);
      continue;
    }
    if (made.image)
      ReleaseImageData(*made.image);

    if (append)
      m_attachments->InsertTail(std::move(object));
    else if (insertAt == -1)
      m_attachments->InsertHead(std::move(object));
    else
      m_attachments->InsertAt(insertAt++, std::move(object));
    ++added;
    item->guid = guid;
  }
  SetModifiedFlag(true);
  // The script manager hears that the attachments changed.
  if (added > 0 && GetScriptMgr())
    m_docFlags |= kFlagCasebookChanged;
  return added > 0;
}

int CCasebookDoc::Attachments_AddImage(const std::string& path, std::string& guid, int position)
{
  using namespace attachment_adding;
  std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::CreateForFile(path);
  if (!item) {
    QLOG(kLogError) << "Invalid image specified: " << path;
    return 0;
  }
  if (!Attachments_AddFiles({item}, true, true, position == -1, position)) {
    QLOG(kLogError) << "Unable to add image to casebook: " << path;
    return 0;
  }
  guid = item->guid;
  return 1;
}

bool CCasebookDoc::Attachments_AddCustomImage(const std::string& path, bool showProgress, std::string& guid)
{
  using namespace attachment_adding;
  std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::CreateForFile(path);
  if (!item || !Attachments_AddFiles({item}, showProgress, false, false, -1))
    return false;
  guid = item->guid;
  if (IWorkbook* workbook = m_attachments->Qry_ByProperty(kPropAttachmentGuid, guid))
    workbook->SetProperty(kPropSceneType, std::to_string(kTypeCustomImage));
  return true;
}

bool CCasebookDoc::Attachments_SetLogo(const std::string& imagePath)
{
  using namespace attachment_adding;
  if (m_savedStorage || m_tempStorage)
    return false;
  // The file is checked before the old logo goes, so that a missing file leaves the logo in place.
  if (imagePath.empty() || !kResourcePath().SetPath(imagePath) || !FileExists(imagePath))
    return false;
  // The first attachment is the logo: the new one takes its name.
  std::string logoName;
  if (m_attachments && m_attachments->GetCount() > 0) {
    logoName = m_attachments->GetAt(0)->Qry_Property(kPropName);
    m_attachments->Remove(m_attachments->Qry_ByProperty(kPropName, logoName));
  }
  return Attachments_AddFiles({kFileBrowseItem::CreateForFile(imagePath, logoName.empty() ? kLogoName : logoName)},
                              true, false, true, -1);
}
