// The camera tool's decisions over the real camera manager and scripted cameras: how a capture starts
// or fails, where the picture's message goes, how the picture is filed and when a recapture stops.
#include "images/ui/tools/CameraCapture.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/FrameParts.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "images/devices/CWPDMgr.h"
#include "images/devices/DeviceSession.h"
#include "images/devices/tests/FakeCameras.h"
#include "images/ui/lists/tests/ListTestSupport.h"
#include "images/ui/tools/CameraFrame.h"
#include "shapes/kinds/kCfTxt.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace camera_capture_test {

using Calls = std::vector<std::string>;

// The navigator bar as the camera tool reaches it: each step noted.
class NotingNavigator : public IFrameNavigatorBar {
public:
  // The list belongs to the frame, and the navigator notes its steps in it too. That gives one
  // sequence across both objects, so a test can check, for example, that the bar was rebuilt
  // before the attachment was shown.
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
    // Showing changes what the frame reports as shown, so code that asks for the attachment after
    // this call gets the new one, and a test can read from it which one ended up on screen.
    shown = guid;
  }
  void RefillImageThumbnailForm() override { calls.push_back("thumbnails"); }
  IFrameNavigatorBar* NavigatorBar() override { return &navigator; }

  // Null until a test supplies a casebook; the tests of a picture that cannot be added rely on
  // that.
  CCasebookDoc* document = nullptr;
  std::string shown;
  Calls calls;
  // Holds a reference to calls, which is why it is declared after that list.
  NotingNavigator navigator{calls};
};

// The manager here is the real one and only the cameras behind it are scripted. It is the last
// member, so it is destroyed first, while the world and the folder that its options and backend
// refer to still exist. A test scripts the cameras, makes a CameraCapture, and then looks at the
// message boxes, the log, the frame's calls and the world.
class CameraCaptureTest : public ::testing::Test {
protected:
  CameraCaptureTest()
  {
    CWPDMgr::Options options;
    // The folder is handed over as a function that reads the fixture's member when it is called,
    // so the fixture has to outlive the manager's use of it.
    options.userFolder = [this] { return m_folder.Path().string(); };
    options.stopTimeout = std::chrono::milliseconds(200);
    options.eventWaitMilliseconds = 2;
    m_manager = std::make_unique<CWPDMgr>(fake_cameras::MakeBackend(m_world), options);
  }

  void SetCameras(std::vector<fake_cameras::Camera> cameras)
  {
    // The manager can be reading the world from its own side while a test changes it, so tests
    // hold this mutex whenever they touch the cameras.
    std::lock_guard lock(m_world.mutex);
    m_world.cameras = std::move(cameras);
  }

  // The page is handed over as a function that returns it. Called without an argument, the
  // function returns null, which stands for a tool that has no picture page to work on.
  CameraCapture MakeCapture(kDrawing* page = nullptr)
  {
    return CameraCapture(m_manager.get(), &m_frame, [page] { return page; });
  }

  std::filesystem::path WriteFile(const std::string& name, const std::string& bytes)
  {
    const std::filesystem::path path = m_folder.Path() / name;
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the path is returned.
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

// Both settings start at 0 so that a test which sets them can tell that a value arrived. A
// triggerResult other than kOk makes the capture command itself fail, unlike captures = false,
// which makes the camera one that is passed over for captures.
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
  // A case that does not start names its box and its log record, and its message stays 0 because
  // the loop leaves before any message is awaited. A case that starts has no box and no record,
  // and names the message that the new picture must bring. The second and fourth cases share the
  // scanner: alone it counts as no camera, and beside a real one it is passed over.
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
    // The manager outlives the cases and remembers its current device. It is cleared before the
    // cameras change so that each case chooses from its own list.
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
    if (c.record) {
      EXPECT_NE(m_log.Text().find(c.record), std::string::npos) << m_log.Text();
    }
    if (!c.started)
      continue;
    {
      // The block ends before the wait below: holding the lock while pumping would keep the
      // manager from reading the event just added.
      std::lock_guard lock(m_world.mutex);
      fake_cameras::Camera& camera = m_world.Find("Camera|usb:2");
      EXPECT_EQ(camera.triggers, 1);
      // The camera's new picture reaches the dialog as the message of the capture's kind.
      camera.files["/store/IMG_1.JPG"] = "picture";
      camera.originalNames["/store/IMG_1.JPG"] = "IMG_1.JPG";
      // The file and its original name are entered before the event that announces them, and all
      // under one lock, so whoever reads the event finds the file complete.
      camera.events.push_back({devices::EventKind::kFileAdded, "/store/IMG_1.JPG"});
    }
    dialog.WaitAndPump(std::chrono::seconds(10));
    // Equality with a list of one shows that the picture was announced once, and with the message
    // of the mode that was asked for.
    EXPECT_EQ(heard, std::vector<UINT>{c.message});
  }
}

// A folder camera: pictures at its top and a folder below, with a clip beside them.
fake_cameras::Camera FolderCamera()
{
  // It takes no pictures itself, so it serves for imports and not for captures. The clip is there
  // to be skipped: three files, of which two are pictures.
  fake_cameras::Camera folder = Camera("Directory Browse|disk:/photos", false);
  folder.files = {{"/IMG_1.JPG", "first"}, {"/DCIM/CLIP.MOV", "clip"}, {"/DCIM/IMG_2.png", "second"}};
  folder.originalNames = {
      {"/IMG_1.JPG", "IMG_1.JPG"}, {"/DCIM/CLIP.MOV", "CLIP.MOV"}, {"/DCIM/IMG_2.png", "IMG_2.png"}};
  return folder;
}

TEST_F(CameraCaptureTest, AnImportWithoutACameraOrPicturesOrThatFailsSaysSo)
{
  fake_cameras::Camera clipsOnly = Camera("Phone|usb:4", false);
  clipsOnly.files = {{"/CLIP.MOV", "clip"}};
  clipsOnly.originalNames = {{"/CLIP.MOV", "CLIP.MOV"}};
  fake_cameras::Camera failing = FolderCamera();
  // This is the folder camera with only its reading made to fail. Its pictures are still found, so
  // the import gets past the check for an empty camera and has to report the failed read with a
  // different text.
  failing.failReadAfter = 0;
  struct Case {
    const char* name;
    std::vector<fake_cameras::Camera> cameras;
    Calls boxes;
  } const cases[] = {
      {"no camera", {}, {"No attached camera is detected"}},
      {"a camera holding no pictures", {clipsOnly}, {"The camera holds no pictures to import."}},
      {"a picture that cannot be read", {failing}, {"The pictures could not be imported from the camera."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_manager->SetDevice(nullptr);
    m_boxes.shown.clear();
    SetCameras(c.cameras);
    CameraCapture capture = MakeCapture();
    EXPECT_TRUE(capture.Exec_Import().empty());
    EXPECT_EQ(m_boxes.Texts(), c.boxes);
    EXPECT_TRUE(m_frame.calls.empty());
  }
}

// Capturing needs a camera that takes pictures: one that only holds them stays current for imports
// but is passed over for a capture.
TEST_F(CameraCaptureTest, ACaptureMovesPastACurrentCameraThatTakesNoPictures)
{
  // The folder comes first so that the import makes it the current device. The capture then cannot
  // stay with the current device and has to move on to the second camera.
  SetCameras({FolderCamera(), Camera("Camera|usb:2", true)});
  QueuedMessageTarget dialog([](UINT, WPARAM, LPARAM lParam) { delete reinterpret_cast<std::string*>(lParam); });
  CameraCapture capture = MakeCapture();
  EXPECT_TRUE(capture.Qry_CanImport());
  EXPECT_TRUE(capture.Qry_CanCapture());
  // The result is not looked at: the frame has no casebook here, and what matters is which device
  // the import leaves current.
  capture.Exec_Import();
  ASSERT_NE(m_manager->GetDevice(), nullptr);
  EXPECT_EQ(m_manager->GetDevice()->Id(), "Directory Browse|disk:/photos");
  EXPECT_TRUE(capture.Exec_Capture(CaptureMode::kCaptureNew, dialog.Id()));
  EXPECT_EQ(m_manager->GetDevice()->Id(), "Camera|usb:2");
  // Taken after the last call into the manager. As the last local it is also released first,
  // before the capture and the dialog are destroyed.
  std::lock_guard lock(m_world.mutex);
  EXPECT_EQ(m_world.Find("Camera|usb:2").triggers, 1);
}

TEST_F(CameraCaptureTest, TheBoxesItemIndexIsTheCamerasSetting)
{
  SetCameras({Camera("Camera|usb:2", true)});
  CameraCapture capture = MakeCapture();
  // The two numbers differ from each other and from the starting 0, so a setting that was not
  // sent, or was sent to the other one's name, would show up below.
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
  // A path inside the test's own folder to a file that was never written. The empty path in the
  // second call takes the same way out: an empty result and no box.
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
  // The captured file is removed even when adding it fails. Compare the recapture that finds no
  // page for the old picture: it is abandoned earlier and keeps its file.
  EXPECT_FALSE(std::filesystem::exists(picture));
  EXPECT_TRUE(m_frame.calls.empty());
}

// The recaptured page takes the old page's name through the page's own rename, which marks a GUID-like
// name: 36 characters, 32 of them once its hyphens are gone.
TEST(CameraCaptureNames, AGuidLikeNameHasThirtySixCharactersAndThirtyTwoWithoutHyphens)
{
  // Both counts must hold. The first name has 36 characters and loses 4 hyphens, which leaves 32.
  // The second has no hyphens, so taking them out cannot turn 36 into 32. The third is one
  // character short, 35 in all and 31 without its hyphens.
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
  for (const Case& c : cases) {
    // A new page for each name, so that a flag set by an earlier name cannot carry over.
    kDrawing page;
    page.Exec_SetName(c.name);
    EXPECT_EQ(page.Qry_Flag(kDrawing::kFlagSet, kDrawing::kNameIsGuid) != 0, c.guidLike) << c.name;
  }
}

// A casebook with real attachments: pictures added through the image services, each an image page
// whose picture links its attachment; the frame shows the second of two.
class CameraFilingTest : public CameraCaptureTest {
protected:
  // The property under which the test's own shapes carry their marks; Marked writes it and Stack
  // reads it back.
  static constexpr WORD kMark = 7001;
  static constexpr const char* kOldName = "0A1B2C3D-0000-4000-8000-000000000001";

  // Installing a maker returns the one it replaces, so an empty one goes in here just to get hold
  // of the previous. Both seams are therefore saved before SetUp installs the real ones, and the
  // destructor can put them back.
  CameraFilingTest()
      : m_previousDrawings(GetAttachmentDrawingServices()), m_previousAttachments(InstallAttachmentsMaker({}))
  {}
  void SetUp() override
  {
    InstallAttachmentDrawings();
    InstallAttachColl();
    EXPECT_TRUE(m_document.CreateTempStorage());
    m_frame.document = &m_document;
    // The order property is set by hand to 1 and 2, so that a recapture can be seen to carry over
    // the old picture's 2, a value distinct from its place in the list, which counts from 0.
    Workbook(Attach("first.png"))->SetProperty(kAttachColl::kPropOrder, "1");
    m_oldGuid = Attach("old.png");
    m_frame.shown = m_oldGuid;
    kWrkBk* old = Workbook(m_oldGuid);
    old->SetProperty(kAttachColl::kPropOrder, "2");
    // Appended after the picture's page, so the page stays diagram 0, and named so that the
    // capture tool can find it as the metadata drawing.
    auto metadata = std::make_unique<kDrawing>();
    metadata->Exec_SetName("Image Metadata");
    old->Exec_AppendDrawing(std::move(metadata));
    m_oldPage = old->Qry_Diagram(0);
    m_oldPage->Exec_SetName(kOldName);
    // Annotations behind and in front of the picture.
    kLayer* layer = m_oldPage->Qry_Layer("Image");
    // A fatal assertion, since the next lines use the layer. It ends SetUp, and GoogleTest then
    // does not run the test body.
    ASSERT_NE(layer, nullptr);
    // One shape goes below the picture and two above it, which gives the stack behind, picture,
    // front 1, front 2. With shapes on both sides, a copy that put them all on one side would be
    // noticed.
    layer->Exec_AddShapeAtBack(Marked("behind"), false);
    layer->Exec_AddShape(Marked("front 1"), false);
    layer->Exec_AddShape(Marked("front 2"), false);
    m_frame.calls.clear();
  }
  ~CameraFilingTest() override
  {
    InstallAttachmentsMaker(m_previousAttachments);
    SetAttachmentDrawingServices(m_previousDrawings);
  }

  // Writes a real picture into the test's folder and adds it through the casebook, as the program
  // does. The result 1 means that one attachment was added; its identifier comes back through the
  // second argument.
  std::string Attach(const char* name)
  {
    const std::filesystem::path picture = m_folder.Path() / name;
    attachment_lists_test::AttachmentListEnvironment::WritePicture(picture, RGB(10, 20, 30));
    std::string guid;
    EXPECT_EQ(m_document.Attachments_AddImage(picture.string(), guid, -1), 1);
    return guid;
  }
  kWrkBk* Workbook(const std::string& guid)
  {
    kWrkBk* workbook = nullptr;
    m_document.GetAttachments()->Qry_ByProperty(kPropGuid, guid, workbook);
    return workbook;
  }
  static std::unique_ptr<kShape> Marked(const char* mark)
  {
    auto shape = std::make_unique<kCfTxt>();
    shape->SetProperty(kMark, mark);
    return shape;
  }
  // The marks of the page's active layer, back to front; the picture reads "picture".
  static Calls Stack(kDrawing& page)
  {
    Calls marks;
    kLayer* layer = page.Qry_Layer("Image");
    if (!layer)
      return {"no layer"};
    // A shape with a value in property 2301 is listed as the picture and any other by its mark, so
    // a shape with neither would appear as an empty string and fail the comparison.
    for (const std::unique_ptr<kShape>& shape : layer->Qry_Shapes().Qry_Members())
      marks.push_back(!shape->Qry_Property(2301).empty() ? "picture" : shape->Qry_Property(kMark));
    return marks;
  }
  // The attachment's place in the casebook's list.
  int ListPosition(const std::string& guid)
  {
    kWrkBk* attachment = nullptr;
    // The loop ends when Qry_At finds nothing at the index. Positions count from 0, and -1 means
    // that the attachment is not in the list.
    for (int i = 0; m_document.GetAttachments()->Qry_At(i, attachment); ++i) {
      if (attachment->Qry_Property(kPropGuid) == guid)
        return i;
    }
    return -1;
  }
  // The place among the photographs only, counted from 0; -1 stays when the collection sets no
  // index.
  int ExhibitIndex(const std::string& guid)
  {
    int index = -1;
    m_document.GetAttachments()->Qry_ExhibitIndex(kAttachColl::kTypePhoto, guid, index);
    return index;
  }

  attachment_lists_test::AttachmentListEnvironment m_environment;
  AttachmentDrawingServices m_previousDrawings;
  AttachmentsMaker m_previousAttachments;
  CCasebookDoc m_document;
  std::string m_oldGuid;
  kDrawing* m_oldPage = nullptr;
};

TEST_F(CameraFilingTest, ANewPictureIsAddedShownAndItsFileDeleted)
{
  CameraCapture capture = MakeCapture(m_oldPage);
  const std::filesystem::path picture = m_folder.Path() / "IMG_5.png";
  attachment_lists_test::AttachmentListEnvironment::WritePicture(picture, RGB(200, 0, 0));
  const std::string guid = capture.Ntfy_CapturedNewImage(picture.string());
  ASSERT_FALSE(guid.empty());
  // The fixture's two attachments hold places 0 and 1, so an appended picture gets 2.
  EXPECT_EQ(ExhibitIndex(guid), 2) << "appended";
  // The order matters: the bar is rebuilt before it is asked to scroll, so that it already has an
  // entry for the new picture when it looks for it.
  EXPECT_EQ(m_frame.calls, (Calls{"rebuild", "thumbnails", "show " + guid, "scroll " + guid}));
  EXPECT_FALSE(std::filesystem::exists(picture));
}

// Importing from a camera that takes no pictures files each of its pictures at the tail, in the
// camera's order, and leaves the picture shown where it is: showing another would replace the tool.
TEST_F(CameraFilingTest, AnImportAppendsEachPictureAndKeepsThePictureShown)
{
  SetCameras({FolderCamera()});
  CameraCapture capture = MakeCapture(m_oldPage);
  const std::vector<std::string> added = capture.Exec_Import();
  ASSERT_EQ(added.size(), 2u) << m_log.Text();
  // Two attachments exist already, so the imported ones take places 2 and 3. The picture in the
  // folder below comes before the one at the top, and the clip takes no place.
  EXPECT_EQ(ListPosition(added[0]), 2) << "/DCIM/IMG_2.png";
  EXPECT_EQ(ListPosition(added[1]), 3) << "/IMG_1.JPG";
  EXPECT_EQ(Workbook(added[0])->Qry_Property(kPropName), "IMG_2.png (desktop)") << "the desktop's name for it";
  EXPECT_EQ(Workbook(added[1])->Qry_Property(kPropName), "IMG_1.JPG (desktop)");
  // The views are renewed once for the whole import and not once for each picture, the bar scrolls
  // to the first picture added, and no "show" appears.
  EXPECT_EQ(m_frame.calls, (Calls{"rebuild", "scroll " + added[0], "thumbnails"}));
  EXPECT_EQ(m_frame.shown, m_oldGuid);
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "IMG_1.JPG")) << "each copy goes once filed";
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "IMG_2.png"));
  EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(CameraFilingTest, ARecaptureTakesTheOldPicturesPlaceAnnotationsNumberAndName)
{
  CameraCapture capture = MakeCapture(m_oldPage);
  ASSERT_NE(capture.Qry_ImageMetadataDrawing(), nullptr) << m_log.Text();
  SetCameras({Camera("Camera|usb:2", true)});
  // Nothing has to be deleted here: the camera is given no new file, so no picture message is
  // sent. The test hands the picture to Ntfy_RecapturedImage itself.
  QueuedMessageTarget dialog([](UINT, WPARAM, LPARAM) {});
  ASSERT_TRUE(capture.Exec_Capture(CaptureMode::kRecapture, dialog.Id()));
  const std::filesystem::path picture = m_folder.Path() / "IMG_6.png";
  attachment_lists_test::AttachmentListEnvironment::WritePicture(picture, RGB(0, 200, 0));

  EXPECT_TRUE(capture.Ntfy_RecapturedImage(picture.string())) << m_log.Text();
  // The frame notes whatever was shown last, so after a successful recapture this is the
  // replacement's identifier.
  const std::string guid = m_frame.shown;
  ASSERT_NE(guid, m_oldGuid);
  kWrkBk* replacement = Workbook(guid);
  ASSERT_NE(replacement, nullptr);
  kDrawing& page = *replacement->Qry_Diagram(0);
  // Added at the old picture's exhibit place (1, after "first"), the old one after it.
  EXPECT_EQ(ListPosition(guid), 1);
  EXPECT_EQ(ListPosition(m_oldGuid), 2);
  // The annotations are on the new page at the same depths around the new picture, and the next
  // check shows that they were copied and not moved.
  EXPECT_EQ(Stack(page), (Calls{"behind", "picture", "front 1", "front 2"}));
  EXPECT_EQ(Stack(*m_oldPage), (Calls{"behind", "picture", "front 1", "front 2"})) << "the old page keeps its own";
  // The replacement sits at place 1 of the list but carries the old picture's order number 2: the
  // number is taken over from the old attachment, not worked out from the place.
  EXPECT_EQ(replacement->Qry_Property(kAttachColl::kPropOrder), "2");
  EXPECT_EQ(page.GetName(), kOldName);
  EXPECT_NE(page.Qry_Flag(2, 0x10), 0u) << "a GUID-like name";
  // The first four calls are those of any new picture. Discarding acts on the attachment shown, so
  // the old one has to be shown again first; without that step the replacement would be the one
  // discarded. The noting navigator removes nothing, which is why the old attachment is still
  // found at place 2 above.
  EXPECT_EQ(m_frame.calls, (Calls{"rebuild", "thumbnails", "show " + guid, "scroll " + guid, "show " + m_oldGuid,
                                  "discard", "show " + guid, "scroll " + guid, "rebuild", "thumbnails"}));
  EXPECT_FALSE(std::filesystem::exists(picture));
  EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(CameraFilingTest, ARecaptureWhosePictureCannotBeAddedLeavesTheOldAttachmentAlone)
{
  // The casebook takes no file that is not a picture.
  AttachmentDrawingServices refusing = GetAttachmentDrawingServices();
  // A copy of the real services with one function replaced. Returning no drawing makes adding the
  // picture fail while the rest works as usual; the fixture's destructor puts the earlier services
  // back.
  refusing.wrapFile = [](const std::string&, const std::string&, const kDgmScale&, std::string&) {
    return std::unique_ptr<IDrawing>();
  };
  SetAttachmentDrawingServices(refusing);
  CameraCapture capture = MakeCapture(m_oldPage);
  const std::filesystem::path picture = WriteFile("IMG_7.png", "not a picture");
  EXPECT_FALSE(capture.Ntfy_RecapturedImage(picture.string()));
  EXPECT_EQ(m_boxes.Texts(), Calls{"Image capture operation failed"});
  EXPECT_NE(m_log.Text().find("Failure adding captured image"), std::string::npos);
  EXPECT_EQ(m_frame.shown, m_oldGuid);
  // The old attachment may be discarded only once its replacement exists, so a failed add must
  // leave no trace: no calls, the same stack and name, and still two attachments.
  EXPECT_TRUE(m_frame.calls.empty()) << "nothing shown, nothing discarded";
  EXPECT_EQ(Stack(*m_oldPage), (Calls{"behind", "picture", "front 1", "front 2"}));
  EXPECT_EQ(m_oldPage->GetName(), kOldName);
  EXPECT_EQ(m_document.GetAttachments()->GetCount(), 2);
}

TEST_F(CameraFilingTest, ARecaptureWithoutTheOldPicturesPageIsAbandonedAndItsFileKept)
{
  // With no page there is nowhere to take the annotations and the name from, so the recapture
  // stops before it adds anything. The count stays at 2 and the captured file is left in its
  // folder.
  CameraCapture capture = MakeCapture(nullptr);
  const std::filesystem::path picture = m_folder.Path() / "IMG_8.png";
  attachment_lists_test::AttachmentListEnvironment::WritePicture(picture, RGB(0, 0, 200));
  EXPECT_FALSE(capture.Ntfy_RecapturedImage(picture.string()));
  const std::string log = m_log.Text();
  EXPECT_NE(log.find("Unable to obtain a layer for the active image"), std::string::npos);
  EXPECT_NE(log.find("Unable to obtain a drawing for the image to be recaptured"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(picture));
  EXPECT_EQ(m_document.GetAttachments()->GetCount(), 2);
  EXPECT_TRUE(m_frame.calls.empty());
}

}  // namespace camera_capture_test
