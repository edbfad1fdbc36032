#include "images/ui/tools/CameraCapture.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "com/interfaces/HResult.h"
#include "control/ui/frame/FrameParts.h"
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "images/devices/CWPDMgr.h"
#include "images/shape/kImage.h"
#include "images/ui/tools/CameraFrame.h"
#include "imaging/CISImageEx.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr const char* kCameraLogSource = "image";
constexpr const char* kCameraMetadataDrawing = "Image Metadata";
// The property an image shape keeps its picture's link in: the shapes that have it are the picture.
constexpr WORD kCameraPictureLink = 2301;

// The page's active layer by its name; a page no window has shown yet has none active, and its
// first layer, which holds its picture, stands in.
kLayer* CameraActiveLayer(kDrawing& drawing)
{
  if (kLayer* active = drawing.Qry_Layer(drawing.Qry_ActiveLayerName()))
    return active;
  const auto& layers = drawing.Qry_Layers().Qry_Members();
  return layers.empty() ? nullptr : dynamic_cast<kLayer*>(layers.front().get());
}

// The attachment's workbook by its GUID; null without it.
kWrkBk* CameraAttachmentWorkbook(CCasebookDoc* document, const std::string& guid)
{
  kAttachColl* attachments = document && !guid.empty() ? document->GetAttachments() : nullptr;
  kWrkBk* workbook = nullptr;
  if (attachments)
    attachments->Qry_ByProperty(kPropGuid, guid, workbook);
  return workbook;
}

}  // namespace

CameraCapture::CameraCapture(CWPDMgr* manager, ICameraFrame* frame, PageDrawing page)
    : m_manager(manager), m_frame(frame), m_page(std::move(page))
{}

bool CameraCapture::EnsureCamera(CWPDMgr::Category category)
{
  if (!m_manager)
    return false;
  if (m_manager->GetDevice() && (category == CWPDMgr::Category::kAny || m_manager->CurrentCanCaptureStills()))
    return true;
  // Nothing else picks a camera here: the first that can do what is asked becomes the current one.
  std::vector<std::string> ids;
  m_manager->EnumerateAllDevices(ids, category);
  return !ids.empty() && m_manager->GetDeviceForIdAndSet(ids.front()) != nullptr;
}

bool CameraCapture::Qry_CanImport() const
{
  return m_manager && m_manager->GetDeviceCount(CWPDMgr::Category::kAny) > 0;
}

bool CameraCapture::Qry_CanCapture() const
{
  return m_manager && m_manager->GetDeviceCount(CWPDMgr::Category::kStillCapture) > 0;
}

bool CameraCapture::Exec_Capture(CaptureMode mode, TargetId self)
{
  m_mode = mode;
  if (!EnsureCamera(CWPDMgr::Category::kStillCapture)) {
    QLOG_SRC(kLogError, kCameraLogSource) << "ImageCapture was attempted but there were no portable devices detected.";
    AfxMessageBox(LoadResString(kNoCameraText));
    return false;
  }
  // Only one capture is pending: this one's window and message replace those of any earlier one.
  m_manager->SetResponse(
      self, mode == CaptureMode::kRecapture ? Messages::kRecapturedPicture : Messages::kCapturedNewPicture);
  if (SUCCEEDED(m_manager->InitiateStillCapture()))
    return true;
  QLOG_SRC(kLogError, kCameraLogSource) << "ImageCapture was attempted but failed.";
  AfxMessageBox(LoadResString(kCaptureFailedText));
  return false;
}

std::vector<std::string> CameraCapture::Exec_Import()
{
  m_mode = CaptureMode::kCaptureNew;
  std::vector<std::string> added;
  if (!EnsureCamera(CWPDMgr::Category::kAny)) {
    QLOG_SRC(kLogError, kCameraLogSource) << "ImageImport was attempted but there were no portable devices detected.";
    AfxMessageBox(LoadResString(kNoCameraText));
    return added;
  }
  std::vector<std::string> paths;
  // Pictures by their names' type: a camera's folders also hold clips, sounds and its own index files.
  const HRESULT result = m_manager->TransferAllFromDevice(
      [](const std::string& name) { return CISImageEx::GetFileTypeFromExtension(name) != 0; }, paths);
  // The pictures copied before a failure are filed all the same.
  for (const std::string& path : paths) {
    if (std::string guid = AddPicture(path, -1); !guid.empty())
      added.push_back(std::move(guid));
  }
  if (!added.empty()) {
    IFrameNavigatorBar* navigator = m_frame->NavigatorBar();
    if (navigator) {
      navigator->RebuildAttachmentsView();
      navigator->ScrollToAttachment(added.front());
    }
    m_frame->RefillImageThumbnailForm();
  }
  if (FAILED(result)) {
    QLOG_SRC(kLogError, kCameraLogSource)
        << "ImageImport failed after " << paths.size() << " pictures - hr: " << result;
    AfxMessageBox(LoadResString(kImportFailedText));
  } else if (paths.empty()) {
    AfxMessageBox(LoadResString(kNoPicturesText));
  }
  return added;
}

std::string CameraCapture::AddPicture(const std::string& path, int position)
{
  std::string guid;
  CCasebookDoc* document = m_frame ? m_frame->Qry_Casebook() : nullptr;
  if (!document || document->Attachments_AddImage(path, guid, position) != 1) {
    guid.clear();
    QLOG_SRC(kLogError, kCameraLogSource) << "Failure adding captured image";
  }
  FileUtil::Remove(path, true);
  return guid;
}

std::string CameraCapture::Ntfy_CapturedNewImage(const std::string& path)
{
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    QLOG_SRC(kLogError, kCameraLogSource) << "ImageFilepath was empty or no file exists: " << path;
    if (!path.empty())
      FileUtil::Remove(path, true);
    return {};
  }
  CCasebookDoc* document = m_frame ? m_frame->Qry_Casebook() : nullptr;
  int position = -1;
  if (m_mode == CaptureMode::kRecapture && document && document->GetAttachments())
    document->GetAttachments()->Qry_ExhibitIndex(kAttachColl::kTypePhoto, m_frame->Qry_AttachmentShown(), position);
  const std::string guid = AddPicture(path, position);
  if (guid.empty())
    return guid;
  IFrameNavigatorBar* navigator = m_frame->NavigatorBar();
  if (navigator)
    navigator->RebuildAttachmentsView();
  m_frame->RefillImageThumbnailForm();
  m_frame->ShowAttachment(guid);
  if (navigator)
    navigator->ScrollToAttachment(guid);
  return guid;
}

bool CameraCapture::Ntfy_RecapturedImage(const std::string& path)
{
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    QLOG_SRC(kLogError, kCameraLogSource) << "ImageFilepath was empty or no file exists: " << path;
    return false;
  }
  const kDrawing* metadata = Qry_ImageMetadataDrawing();
  if (!metadata) {
    QLOG_SRC(kLogError, kCameraLogSource) << "Unable to obtain a drawing for the image to be recaptured";
    return false;
  }
  // The old metadata is kept apart: filing the new picture may change what the page shows.
  const kDrawing remembered = *metadata;
  const std::string oldGuid = m_frame ? m_frame->Qry_AttachmentShown() : std::string();
  const std::string newGuid = Ntfy_CapturedNewImage(path);
  // Only a picture that was added and is now shown replaces the old one; otherwise the old attachment,
  // the only copy of its photograph, stays as it is.
  if (newGuid.empty() || oldGuid.empty() || m_frame->Qry_AttachmentShown() != newGuid) {
    QLOG_SRC(kLogError, kCameraLogSource) << "The recaptured image was not filed; the image shown is kept";
    AfxMessageBox(LoadResString(kCaptureFailedText));
    return false;
  }
  ReplaceRecapturedImage(oldGuid, newGuid, remembered);
  return true;
}

void CameraCapture::ReplaceRecapturedImage(const std::string& oldGuid, const std::string& newGuid,
                                           const kDrawing& metadata)
{
  CCasebookDoc* document = m_frame->Qry_Casebook();
  kWrkBk* oldBook = CameraAttachmentWorkbook(document, oldGuid);
  kWrkBk* newBook = CameraAttachmentWorkbook(document, newGuid);
  kDrawing* newPage = newBook ? newBook->Qry_Diagram(0) : nullptr;
  if (!oldBook || !newPage) {
    QLOG_SRC(kLogError, kCameraLogSource) << "Unable to obtain the pages of the recaptured image";
    return;
  }
  // The new picture's metadata becomes a copy of the old one's.
  if (kDrawing* newMetadata = newBook->Qry_DrawingByName(kCameraMetadataDrawing))
    *newMetadata = metadata;

  // The old page's annotations are cloned around the new picture in their stacking order: those behind
  // the old picture behind the new one, those in front of it in front.
  kLayer* newLayer = CameraActiveLayer(*newPage);
  m_frame->ShowAttachment(oldGuid);
  kDrawing* oldPage = oldBook->Qry_Diagram(0);
  kLayer* oldLayer = oldPage ? CameraActiveLayer(*oldPage) : nullptr;
  if (newLayer && oldLayer) {
    std::vector<std::unique_ptr<kShape>> behind;
    bool pictureSeen = false;
    for (const std::unique_ptr<kShape>& shape : oldLayer->Qry_Shapes().Qry_Members()) {
      if (!shape->Qry_Property(kCameraPictureLink).empty()) {
        pictureSeen = true;
        continue;
      }
      std::unique_ptr<kShape> clone = shape->Clone();
      if (!clone)
        continue;
      if (pictureSeen)
        newLayer->Exec_AddShape(std::move(clone), false);
      else
        behind.push_back(std::move(clone));
    }
    // Each goes to the very back, the nearest to the picture first.
    for (auto shape = behind.rbegin(); shape != behind.rend(); ++shape)
      newLayer->Exec_AddShapeAtBack(std::move(*shape), false);
  }

  // The exhibit number and the page's name go over.
  if (const std::string order = oldBook->Qry_Property(kAttachColl::kPropOrder); !order.empty())
    newBook->SetPropertyInt(kAttachColl::kPropOrder, std::atoi(order.c_str()));
  // Renaming also marks whether the name reads as a GUID.
  if (oldPage)
    newPage->Exec_SetName(oldPage->GetName());

  // The old attachment, shown again, is discarded; then the new one is shown.
  IFrameNavigatorBar* navigator = m_frame->NavigatorBar();
  if (navigator)
    navigator->DiscardAttachmentShown();
  m_frame->ShowAttachment(newGuid);
  if (navigator) {
    navigator->ScrollToAttachment(newGuid);
    navigator->RebuildAttachmentsView();
  }
  m_frame->RefillImageThumbnailForm();
}

kDrawing* CameraCapture::Qry_ImageMetadataDrawing() const
{
  kDrawing* page = m_page ? m_page() : nullptr;
  kLayer* layer = page ? CameraActiveLayer(*page) : nullptr;
  if (!layer) {
    QLOG_SRC(kLogError, kCameraLogSource) << "Unable to obtain a layer for the active image";
    return nullptr;
  }
  const kImage* image = nullptr;
  for (const std::unique_ptr<kShape>& shape : layer->Qry_Shapes().Qry_Members()) {
    if ((image = dynamic_cast<const kImage*>(shape.get())))
      break;
  }
  if (!image) {
    QLOG_SRC(kLogError, kCameraLogSource) << "Unable to obtain an image from the active layer";
    return nullptr;
  }
  kWrkBk* workbook = CameraAttachmentWorkbook(m_frame ? m_frame->Qry_Casebook() : nullptr, image->Qry_AttachmentGuid());
  if (!workbook) {
    QLOG_SRC(kLogError, kCameraLogSource) << "Unable to obtain a workbook for the active image";
    return nullptr;
  }
  return workbook->Qry_DrawingByName(kCameraMetadataDrawing);
}

void CameraCapture::Exec_FollowDevices(TargetId self)
{
  if (m_manager)
    m_manager->RegisterForDeviceNotifications(self);
}

void CameraCapture::SetStillProperty(unsigned property, unsigned value)
{
  if (EnsureCamera(CWPDMgr::Category::kStillCapture))
    m_manager->SetDevicePropertyUnsignedInt(property, value);
}

void CameraCapture::Exec_SetFlashMode(unsigned index)
{
  SetStillProperty(kFlashModeProperty, index);
}

void CameraCapture::Exec_SetExposureProgram(unsigned index)
{
  SetStillProperty(kExposureProgramProperty, index);
}
