// The camera tool's decisions over the real camera manager and scripted cameras: how a capture starts
// or fails, where the picture's message goes, how the picture is filed and when a recapture stops.
#include "images/ui/tools/CameraCapture.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/FrameParts.h"
#include "core/commands/WindowMessages.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "images/devices/CWPDMgr.h"
#include "images/devices/tests/FakeCameras.h"
#include "images/ui/tools/CameraFrame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace camera_capture_test {

using Calls = std::vector<std::string>;

// The navigator bar as the camera tool reaches it: each step noted.
class NotingNavigator : public IFrameNavigatorBar {
public:
  explicit NotingNavigator(Calls& calls) : m_calls(calls) {}
  wxWindow* Window() const override { return nullptr; }
  void Rebuild() override {}
  void Refresh(bool) override {}
  void RebuildAttachmentsView() override { m_calls.push_back("rebuild"); }
  void ScrollToAttachment(const std::string& key) override { m_calls.push_back("scroll " + key); }
  void RenameAttachmentShown() override { m_calls.push_back("rename"); }
  void DiscardAttachmentShown() override { m_calls.push_back("discard"); }

private:
  Calls& m_calls;
};

// The editor frame: the casebook it holds, the attachment it shows, each step noted.
class NotingFrame : public ICameraFrame {
public:
  CCasebookDoc* Qry_Casebook() override { return document; }
  std::string Qry_AttachmentShown() override { return shown; }
  void ShowAttachment(const std::string& guid) override
  {
    calls.push_back("show " + guid);
    shown = guid;
  }
  void RefillImageThumbnailForm() override { calls.push_back("thumbnails"); }
  IFrameNavigatorBar* NavigatorBar() override { return &navigator; }

  CCasebookDoc* document = nullptr;
  std::string shown;
  Calls calls;
  NotingNavigator navigator{calls};
};

class CameraCaptureTest : public ::testing::Test {
protected:
  CameraCaptureTest()
  {
    CWPDMgr::Options options;
    options.userFolder = [this] { return m_folder.Path().string(); };
    options.stopTimeout = std::chrono::milliseconds(200);
    options.eventWaitMilliseconds = 2;
    m_manager = std::make_unique<CWPDMgr>(fake_cameras::MakeBackend(m_world), options);
  }

  void SetCameras(std::vector<fake_cameras::Camera> cameras)
  {
    std::lock_guard lock(m_world.mutex);
    m_world.cameras = std::move(cameras);
  }

  CameraCapture MakeCapture(kDrawing* page = nullptr)
  {
    return CameraCapture(m_manager.get(), &m_frame, [page] { return page; });
  }

  std::filesystem::path WriteFile(const std::string& name, const std::string& bytes)
  {
    const std::filesystem::path path = m_folder.Path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  LogCapture m_log;
  TempFolder m_folder;
  MessageBoxRecorder m_boxes;
  fake_cameras::World m_world;
  NotingFrame m_frame;
  std::unique_ptr<CWPDMgr> m_manager;
};

fake_cameras::Camera Camera(const char* id, bool captures, int triggerResult = devices::kOk)
{
  fake_cameras::Camera camera;
  camera.id = id;
  camera.name = id;
  camera.captures = captures;
  camera.triggerResult = triggerResult;
  camera.settings = {{"flashmode", 0}, {"expprogram", 0}};
  return camera;
}

TEST_F(CameraCaptureTest, ACaptureStartsOnTheCameraOrSaysWhyNot)
{
  struct Case {
    const char* name;
    std::vector<fake_cameras::Camera> cameras;
    CaptureMode mode;
    bool started;
    Calls boxes;
    const char* record;
    UINT message;
  } const cases[] = {
      {"no camera",
       {},
       CaptureMode::kCaptureNew,
       false,
       {"No attached camera is detected"},
       "ImageCapture was attempted but there were no portable devices detected.",
       0},
      {"only a camera that takes no pictures",
       {Camera("Scanner|usb:1", false)},
       CaptureMode::kCaptureNew,
       false,
       {"No attached camera is detected"},
       "ImageCapture was attempted but there were no portable devices detected.",
       0},
      {"the capture command fails",
       {Camera("Camera|usb:2", true, -7)},
       CaptureMode::kRecapture,
       false,
       {"Image capture operation failed"},
       "ImageCapture was attempted but failed.",
       0},
      {"capture new",
       {Camera("Scanner|usb:1", false), Camera("Camera|usb:2", true)},
       CaptureMode::kCaptureNew,
       true,
       {},
       nullptr,
       Messages::kCapturedNewPicture},
      {"recapture",
       {Camera("Camera|usb:2", true)},
       CaptureMode::kRecapture,
       true,
       {},
       nullptr,
       Messages::kRecapturedPicture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_manager->SetDevice(nullptr);
    m_boxes.shown.clear();
    SetCameras(c.cameras);
    std::vector<UINT> heard;
    QueuedMessageTarget dialog([&heard](UINT msg, WPARAM, LPARAM lParam) {
      heard.push_back(msg);
      delete reinterpret_cast<std::string*>(lParam);
    });
    CameraCapture capture = MakeCapture();
    EXPECT_EQ(capture.Exec_Capture(c.mode, dialog.Id()), c.started);
    EXPECT_EQ(capture.Qry_Mode(), c.mode);
    EXPECT_EQ(m_boxes.Texts(), c.boxes);
    if (c.record)
      EXPECT_NE(m_log.Text().find(c.record), std::string::npos) << m_log.Text();
    if (!c.started)
      continue;
    {
      std::lock_guard lock(m_world.mutex);
      fake_cameras::Camera& camera = m_world.Find("Camera|usb:2");
      EXPECT_EQ(camera.triggers, 1);
      // The camera's new picture reaches the dialog as the message of the capture's kind.
      camera.files["/store/IMG_1.JPG"] = "picture";
      camera.originalNames["/store/IMG_1.JPG"] = "IMG_1.JPG";
      camera.events.push_back({devices::EventKind::kFileAdded, "/store/IMG_1.JPG"});
    }
    dialog.WaitAndPump(std::chrono::seconds(10));
    EXPECT_EQ(heard, std::vector<UINT>{c.message});
  }
}

TEST_F(CameraCaptureTest, TheBoxesItemIndexIsTheCamerasSetting)
{
  SetCameras({Camera("Camera|usb:2", true)});
  CameraCapture capture = MakeCapture();
  capture.Exec_SetFlashMode(5);
  capture.Exec_SetExposureProgram(7);
  std::lock_guard lock(m_world.mutex);
  const fake_cameras::Camera& camera = m_world.Find("Camera|usb:2");
  EXPECT_EQ(camera.settings.at("flashmode"), 5u);
  EXPECT_EQ(camera.settings.at("expprogram"), 7u);
}

TEST_F(CameraCaptureTest, AMissingPictureIsLoggedAndNothingIsFiled)
{
  CCasebookDoc document;
  m_frame.document = &document;
  CameraCapture capture = MakeCapture();
  const std::string missing = (m_folder.Path() / "gone.jpg").string();
  EXPECT_EQ(capture.Ntfy_CapturedNewImage(missing), "");
  EXPECT_EQ(capture.Ntfy_CapturedNewImage(""), "");
  EXPECT_NE(m_log.Text().find("ImageFilepath was empty or no file exists: " + missing), std::string::npos);
  EXPECT_TRUE(m_frame.calls.empty());
  EXPECT_TRUE(m_boxes.shown.empty()) << "after the capture command, only the log hears of problems";
}

TEST_F(CameraCaptureTest, APictureThatCannotBeAddedIsLoggedAndItsFileStillDeleted)
{
  CameraCapture capture = MakeCapture();
  // No casebook to add it to.
  const std::filesystem::path picture = WriteFile("IMG_2.JPG", "picture");
  EXPECT_EQ(capture.Ntfy_CapturedNewImage(picture.string()), "");
  EXPECT_NE(m_log.Text().find("Failure adding captured image"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(picture));
  EXPECT_TRUE(m_frame.calls.empty());
}

TEST(CameraCaptureNames, AGuidLikeNameHasThirtySixCharactersAndThirtyTwoWithoutHyphens)
{
  struct Case {
    const char* name;
    bool guidLike;
  } const cases[] = {
      {"0A1B2C3D-0000-4000-8000-000000000001", true},
      {"0A1B2C3D00004000800000000000000001AB", false},
      {"0A1B2C3D-0000-4000-8000-00000000001", false},
      {"Photo 1", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsGuidLikeName(c.name), c.guidLike) << c.name;
}

}  // namespace camera_capture_test
