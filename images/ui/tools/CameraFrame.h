#pragma once
// What the camera tool asks of the editor frame that shows the picture: its casebook, the attachment
// it shows and showing another, its image thumbnail form and its navigator bar.

#include <memory>
#include <string>

class CCasebookDoc;
class IFrameNavigatorBar;

class ICameraFrame {
public:
  virtual ~ICameraFrame() = default;
  // The frame's casebook; null without one.
  virtual CCasebookDoc* Qry_Casebook() = 0;
  // The GUID of the attachment the frame shows; empty when it shows none.
  virtual std::string Qry_AttachmentShown() = 0;
  virtual void ShowAttachment(const std::string& guid) = 0;
  virtual void RefillImageThumbnailForm() = 0;
  // The navigator bar; null while the frame has none.
  virtual IFrameNavigatorBar* NavigatorBar() = 0;
};

// The frame of the thread's main window, when that is an editor frame; null otherwise. The frame is
// not owned: once it is gone the result answers nothing and does nothing.
std::unique_ptr<ICameraFrame> MakeMainCameraFrame();
