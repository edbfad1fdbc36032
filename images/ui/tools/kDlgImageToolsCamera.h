#pragma once
// The camera tool beside an open picture, while a camera is connected: takes a new picture into the
// casebook ("Capture New") or in place of the picture shown ("Recapture"), imports the pictures the
// camera holds as new attachments ("Import"), renames or discards the attachment shown, and sets the
// camera's flash mode and exposure program. The capture buttons are enabled only while a camera can
// take pictures. Its decisions are CameraCapture's; this window shows them.

#include "afx/MessageTarget.h"
#include "images/ui/tools/CameraCapture.h"

#include <memory>
#include <wx/panel.h>

class MessageEvent;
class WindowMessageTarget;
class wxCommandEvent;
class wxSizeEvent;

class kDlgImageToolsCamera : public wxPanel {
public:
  static constexpr unsigned kLayout = 1364;
  // The separator the buttons go under.
  static constexpr int kSeparator = 5005;
  // The buttons, made when the panel opens; their texts are the strings of the same numbers.
  static constexpr int kRename = 2690;
  static constexpr int kRecapture = 2691;
  static constexpr int kCaptureNew = 2692;
  static constexpr int kImport = 2689;
  static constexpr int kDiscard = 2693;
  static constexpr int kFlashMode = 2694;
  static constexpr int kExposureProgram = 2703;
  static constexpr int kFlashModeCaption = 2712;
  static constexpr int kExposureProgramCaption = 2713;

  // The manager may be null, the frame too (the tool then files nothing).
  kDlgImageToolsCamera(CWPDMgr* manager, std::unique_ptr<ICameraFrame> frame, CameraCapture::PageDrawing page);
  ~kDlgImageToolsCamera() override;

  // Loads the layout as a modeless child of the tools panel, makes the buttons and fills the boxes;
  // false when the layout lacks a control.
  bool Create(wxWindow* parent);
  // Where the camera manager posts the picture it transferred.
  TargetId Qry_Target() const;
  const CameraCapture& Capture() const { return m_capture; }

private:
  // Stacks the separator, the buttons and the captioned boxes from the top, across the client width.
  void LayOut();
  // Enables the capture buttons while a camera can take pictures, and Import while there is a camera.
  void EnableButtons();
  void OnButton(wxCommandEvent& event);
  void OnChoice(wxCommandEvent& event);
  void OnMessage(MessageEvent& event);

  std::unique_ptr<ICameraFrame> m_frame;
  CameraCapture m_capture;
  std::unique_ptr<WindowMessageTarget> m_target;
  int m_margin = 0;
};
