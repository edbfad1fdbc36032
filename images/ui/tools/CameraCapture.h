#pragma once
// What the camera tool decides, without its window: starting a capture on the module's camera
// manager, importing the pictures a camera holds, filing each picture that arrives as a new attachment
// or in place of the picture shown, and the camera's flash mode and exposure program.

#include "afx/MessageTarget.h"
#include "images/devices/CWPDMgr.h"

#include <functional>
#include <string>
#include <vector>

class CCasebookDoc;
class ICameraFrame;
class kDrawing;

enum class CaptureMode { kNone, kCaptureNew, kRecapture };

class CameraCapture {
public:
  // The still-capture values are the index of the box's item.
  static constexpr unsigned kFlashModeProperty = 12;
  static constexpr unsigned kExposureProgramProperty = 14;
  // The message boxes of a capture that could not start.
  static constexpr unsigned kCaptureFailedText = 1367;
  static constexpr unsigned kNoCameraText = 1368;
  // The message boxes of an import that found nothing or failed.
  static constexpr unsigned kNoPicturesText = 2687;
  static constexpr unsigned kImportFailedText = 2688;

  // The page the picture window shows now; null without one.
  using PageDrawing = std::function<kDrawing*()>;

  // The manager and the frame may be null; neither is owned.
  CameraCapture(CWPDMgr* manager, ICameraFrame* frame, PageDrawing page);

  // Starts a capture whose picture is posted to `self`: Messages::kCapturedNewPicture for a new
  // attachment, kRecapturedPicture to replace the picture shown. False, after the message box, when
  // it could not start.
  bool Exec_Capture(CaptureMode mode, TargetId self);
  // Copies every picture the camera holds (by its file name's type) and adds each as a new attachment,
  // at the tail in the camera's order; a camera that takes no pictures (a phone, a folder of
  // photographs) is reached too. The navigator shows the first one added; the picture shown stays, as
  // showing another would replace this tool. The GUIDs of the attachments added; a message box when
  // there was no camera, no picture or a failure.
  std::vector<std::string> Exec_Import();
  // The picture at the path arrived for a new attachment (in recapture mode at the exhibit place of
  // the attachment shown); the file is deleted in every case. The new attachment's GUID; empty when
  // nothing was added.
  std::string Ntfy_CapturedNewImage(const std::string& path);
  // The picture at the path arrived to replace the picture shown: filed at its place, with its
  // metadata, annotations, exhibit number and name, and the old attachment discarded. False when it
  // was abandoned (the old attachment untouched).
  bool Ntfy_RecapturedImage(const std::string& path);
  // Has Messages::kDeviceChange posted to `self` when a camera arrives or leaves.
  void Exec_FollowDevices(TargetId self);
  // Sends the box's item index to the current camera.
  void Exec_SetFlashMode(unsigned index);
  void Exec_SetExposureProgram(unsigned index);

  CaptureMode Qry_Mode() const { return m_mode; }
  // Whether a camera is there to import from, and whether one can take pictures.
  bool Qry_CanImport() const;
  bool Qry_CanCapture() const;
  // The "Image Metadata" drawing of the attachment whose picture the page shows; null (logged) when
  // the page, its picture or its attachment cannot be found.
  kDrawing* Qry_ImageMetadataDrawing() const;

private:
  // Adds the picture at the path as an image attachment at the position (-1: the tail) and deletes
  // the file in every case; the new attachment's GUID, empty (logged) when nothing was added.
  std::string AddPicture(const std::string& path, int position);
  // The manager's current camera when it can do what is asked, else the first that can made current;
  // false without.
  bool EnsureCamera(CWPDMgr::Category category);
  void SetStillProperty(unsigned property, unsigned value);
  // Carries the old picture's metadata, annotations, exhibit number and name over to the new one,
  // discards the old attachment and shows the new one.
  void ReplaceRecapturedImage(const std::string& oldGuid, const std::string& newGuid, const kDrawing& metadata);

  CWPDMgr* m_manager;
  ICameraFrame* m_frame;
  PageDrawing m_page;
  CaptureMode m_mode = CaptureMode::kNone;
};
