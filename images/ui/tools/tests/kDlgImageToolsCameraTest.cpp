// The camera tool as a window over the real camera manager and a scripted camera: its layout, its
// boxes' items and what choosing one sends, its buttons, and the picture's message filed when it
// arrives.
#include "images/ui/tools/kDlgImageToolsCamera.h"

#include "control/ui/frame/FrameParts.h"
#include "core/commands/WindowMessages.h"
#include "images/devices/CWPDMgr.h"
#include "images/devices/tests/FakeCameras.h"
#include "images/ui/tools/CameraFrame.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace camera_window_test {

// GoogleTest takes ownership of the environment and deletes it. Registering it from a
// namespace-scope initializer puts it in place before the tests run.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using Texts = std::vector<std::string>;

// The navigator bar: its rename and discard noted.
class NavigatorSteps : public IFrameNavigatorBar {
public:
  wxWindow* Window() const override { return nullptr; }
  void Rebuild() override {}
  void Refresh(bool) override {}
  void RenameAttachmentShown() override { steps.push_back("rename"); }
  void DiscardAttachmentShown() override { steps.push_back("discard"); }
  // The calls in the order they came, so a test can check their order as well.
  Texts steps;
};

// A frame without a casebook: pictures that arrive cannot be filed.
class FrameWithoutCasebook : public ICameraFrame {
public:
  explicit FrameWithoutCasebook(NavigatorSteps& navigator) : m_navigator(navigator) {}
  CCasebookDoc* Qry_Casebook() override { return nullptr; }
  std::string Qry_AttachmentShown() override { return {}; }
  void ShowAttachment(const std::string&) override {}
  void RefillImageThumbnailForm() override {}
  IFrameNavigatorBar* NavigatorBar() override { return &m_navigator; }

private:
  // The fixture's navigator, held by reference, so it must outlive this frame, which is handed to
  // the dialog.
  NavigatorSteps& m_navigator;
};

// A fatal GoogleTest assertion cannot be used in a constructor, so the constructor only records in
// m_made whether Create succeeded, and each test asserts m_made before it touches the dialog.
class CameraWindowTest : public ::testing::Test {
protected:
  CameraWindowTest()
  {
    fake_cameras::Camera camera;
    camera.id = camera.name = "Camera|usb:1";
    // Both settings start at 0, so a nonzero number read back later shows that a choice in the
    // dialog reached the camera.
    camera.settings = {{"flashmode", 0}, {"expprogram", 0}};
    m_world.cameras = {camera};
    CWPDMgr::Options options;
    // Transferred pictures land in this temporary folder, which is where the capture test looks
    // for them.
    options.userFolder = [this] { return m_folder.Path().string(); };
    options.stopTimeout = std::chrono::milliseconds(200);
    options.eventWaitMilliseconds = 2;
    m_manager = std::make_unique<CWPDMgr>(fake_cameras::MakeBackend(m_world), options);
    m_frame = new wxFrame(nullptr, wxID_ANY, "tools", wxDefaultPosition, wxSize(300, 700));
    // The manager is lent as a plain pointer and stays with the fixture, while the frame is handed
    // over in a unique_ptr.
    m_dialog = new kDlgImageToolsCamera(m_manager.get(), std::make_unique<FrameWithoutCasebook>(m_navigator),
                                        [] { return nullptr; });
    m_made = m_dialog->Create(m_frame);
    m_dialog->SetSize(0, 0, 180, 600);
    m_frame->Show();
  }
  ~CameraWindowTest() override
  {
    // Destroying a top-level window only schedules its deletion. Pending events are dispatched
    // here, in the destructor's body, because the manager and the navigator that the dialog refers
    // to are destroyed right after it.
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  void Click(int id)
  {
    // The event goes straight to the button's handler and, being a command event, travels up to
    // the dialog if the button leaves it unhandled. The handlers have run by the time Click
    // returns.
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(m_dialog->FindWindow(id));
    m_dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
  }
  void Choose(int box, const wxString& text)
  {
    auto* choice = dynamic_cast<wxChoice*>(m_dialog->FindWindow(box));
    ASSERT_NE(choice, nullptr);
    const int index = choice->FindString(text);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    // SetSelection sends no event of its own, so the choice event is built by hand with the same
    // index. The assertions above leave only this helper when they fail, not the calling test.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, box);
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
  }
  unsigned Setting(const char* name)
  {
    // The manager's backend works on the same world, so it is read under the world's mutex. A
    // setting name the camera lacks makes at() throw.
    std::lock_guard lock(m_world.mutex);
    return m_world.Find("Camera|usb:1").settings.at(name);
  }
  static Texts Items(wxWindow* box)
  {
    Texts items;
    for (const wxString& item : dynamic_cast<wxChoice&>(*box).GetStrings())
      items.push_back(item.utf8_string());
    return items;
  }

  LogCapture m_log;
  TempFolder m_folder;
  MessageBoxRecorder m_boxes;
  fake_cameras::World m_world;
  // Declared after the folder and the world, and so destroyed before them: its options and its
  // backend refer to both.
  std::unique_ptr<CWPDMgr> m_manager;
  NavigatorSteps m_navigator;
  wxFrame* m_frame = nullptr;
  kDlgImageToolsCamera* m_dialog = nullptr;
  bool m_made = false;
};

TEST_F(CameraWindowTest, TheLayoutStacksFiveButtonsAndTwoCaptionedBoxes)
{
  ASSERT_TRUE(m_made);
  EXPECT_EQ(m_dialog->GetLabel(), "kDlgImageToolsCamera");
  auto* title = dynamic_cast<wxStaticText*>(m_dialog->FindWindow(4977));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetLabel(), "Camera");
  EXPECT_FALSE(title->IsShown());

  const int order[] = {kDlgImageToolsCamera::kSeparator,
                       kDlgImageToolsCamera::kRename,
                       kDlgImageToolsCamera::kRecapture,
                       kDlgImageToolsCamera::kCaptureNew,
                       kDlgImageToolsCamera::kImport,
                       kDlgImageToolsCamera::kDiscard,
                       kDlgImageToolsCamera::kFlashModeCaption,
                       kDlgImageToolsCamera::kFlashMode,
                       kDlgImageToolsCamera::kExposureProgramCaption,
                       kDlgImageToolsCamera::kExposureProgram};
  // The margin is read from the first control instead of being fixed here; the loop then holds the
  // other controls to the same left edge.
  const int margin = m_dialog->FindWindow(kDlgImageToolsCamera::kSeparator)->GetPosition().x;
  int below = 0;
  for (const int id : order) {
    SCOPED_TRACE(id);
    const wxWindow* control = m_dialog->FindWindow(id);
    ASSERT_NE(control, nullptr);
    const wxRect rect = control->GetRect();
    // One under the other, 5 pixels apart, each across the client width less the margins.
    EXPECT_EQ(rect.GetTop(), below + 5);
    EXPECT_EQ(rect.GetLeft(), margin);
    EXPECT_EQ(rect.GetWidth(), m_dialog->GetClientSize().GetWidth() - 2 * margin);
    // GetBottom is the last row inside the control, so + 1 gives the first free row. A control at
    // top 5 with height 20 has bottom 24, below becomes 25, and the next top must be 30.
    below = rect.GetBottom() + 1;
  }
  Texts buttons;
  for (const int id :
       {kDlgImageToolsCamera::kRename, kDlgImageToolsCamera::kRecapture, kDlgImageToolsCamera::kCaptureNew,
        kDlgImageToolsCamera::kImport, kDlgImageToolsCamera::kDiscard})
    buttons.push_back(m_dialog->FindWindow(id)->GetLabel().utf8_string());
  EXPECT_EQ(buttons, (Texts{"Rename", "Recapture", "Capture New", "Import", "Discard"}));
  EXPECT_EQ(Items(m_dialog->FindWindow(kDlgImageToolsCamera::kFlashMode)),
            (Texts{"Undefined", "Auto", "Off", "Fill", "Red Eye Auto", "Red Eye Fill", "External Sync"}));
  EXPECT_EQ(Items(m_dialog->FindWindow(kDlgImageToolsCamera::kExposureProgram)),
            (Texts{"Undefined", "Manual", "Auto", "Aperature Priority", "Shutter Priority", "Creative", "Action",
                   "Portrait"}));
}

TEST_F(CameraWindowTest, ChoosingAnItemSendsItsIndexToTheCamera)
{
  ASSERT_TRUE(m_made);
  Choose(kDlgImageToolsCamera::kExposureProgram, "Portrait");
  Choose(kDlgImageToolsCamera::kFlashMode, "Red Eye Fill");
  // The number sent is the item's position counted from 0: "Portrait" is the eighth exposure item,
  // so 7, and "Red Eye Fill" the sixth flash item, so 5.
  EXPECT_EQ(Setting("expprogram"), 7u);
  EXPECT_EQ(Setting("flashmode"), 5u);
}

TEST_F(CameraWindowTest, RenameAndDiscardAreTheNavigatorBars)
{
  ASSERT_TRUE(m_made);
  Click(kDlgImageToolsCamera::kRename);
  Click(kDlgImageToolsCamera::kDiscard);
  EXPECT_EQ(m_navigator.steps, (Texts{"rename", "discard"}));
}

TEST_F(CameraWindowTest, CaptureNewTakesAPictureWhoseMessageTheWindowFiles)
{
  ASSERT_TRUE(m_made);
  Click(kDlgImageToolsCamera::kCaptureNew);
  EXPECT_TRUE(m_boxes.shown.empty());
  {
    // The inner block releases the mutex before the wait below; held any longer, it would keep the
    // backend from reading the new file.
    std::lock_guard lock(m_world.mutex);
    fake_cameras::Camera& camera = m_world.Find("Camera|usb:1");
    EXPECT_EQ(camera.triggers, 1);
    camera.files["/store/IMG_9.JPG"] = "picture";
    camera.originalNames["/store/IMG_9.JPG"] = "IMG_9.JPG";
    // The event is queued last and under the same lock, so whoever takes it finds the file and its
    // original name already there.
    camera.events.push_back({devices::EventKind::kFileAdded, "/store/IMG_9.JPG"});
  }
  // The picture arrives as the message; with no casebook to take it, the file still goes.
  const std::filesystem::path transferred = m_folder.Path() / "IMG_9.JPG";
  // The picture arrives some time after the click, so events are dispatched until the log shows
  // the failure that the missing casebook causes. Only then are the path and the removed file
  // checked.
  EXPECT_TRUE(DispatchUntil([&] { return m_log.Text().find("Failure adding captured image") != std::string::npos; }));
  EXPECT_EQ(m_manager->GetTransferredFilePath(), transferred.string());
  EXPECT_FALSE(std::filesystem::exists(transferred));
  EXPECT_EQ(m_dialog->Capture().Qry_Mode(), CaptureMode::kCaptureNew);
}

// The tool goes while pictures' messages still wait for it: the paths they carry are freed (the leak
// checker of the sanitized build sees any that is not) and the files stay where they are.
TEST_F(CameraWindowTest, MessagesStillWaitingWhenTheToolGoesFreeTheirPathsAndLeaveTheFiles)
{
  ASSERT_TRUE(m_made);
  const std::filesystem::path picture = m_folder.Path() / "IMG_10.JPG";
  std::ofstream(picture) << "picture";
  const TargetId target = m_dialog->Qry_Target();
  for (const UINT message : {Messages::kCapturedNewPicture, Messages::kRecapturedPicture}) {
    auto path = std::make_unique<std::string>(picture.string());
    ASSERT_TRUE(PostMessage(target, message, 0, reinterpret_cast<LPARAM>(path.get())));
    // The message owns the string only once it has been posted. If PostMessage fails, the
    // assertion returns while the unique_ptr still holds the string and frees it.
    path.release();
  }
  m_dialog->Destroy();
  m_dialog = nullptr;
  // The target must be dead before the events are dispatched, or the two waiting messages could
  // still reach a handler.
  EXPECT_FALSE(IsTargetAlive(target));
  DispatchPendingEvents();
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(m_log.Text().find("Failure adding captured image"), std::string::npos) << "neither was handled";
}

TEST_F(CameraWindowTest, WithoutACameraCaptureNewSaysSo)
{
  ASSERT_TRUE(m_made);
  {
    std::lock_guard lock(m_world.mutex);
    // The camera disappears after the dialog was created, so the click has to notice the present
    // state and not the one at creation.
    m_world.cameras.clear();
  }
  Click(kDlgImageToolsCamera::kCaptureNew);
  EXPECT_EQ(m_boxes.Texts(), Texts{"No attached camera is detected"});
}

}  // namespace camera_window_test
