/*
 * Drives the manager against scripted cameras, a scripted USB source, a temporary user folder and
 * a captured log, and checks results, copied files, log records and posted messages. The tests
 * shape the cameras through the fixture's shared world, under its mutex once a camera's thread may
 * be running. Most reports are handed straight to OnDeviceEvent on the test's thread, while one
 * test lets the camera's own thread deliver. Posted answers wait in a message queue until the test
 * pumps it.
 */
#include "images/devices/CWPDMgr.h"

#include "com/interfaces/HResult.h"
#include "core/commands/WindowMessages.h"
#include "devices/tests/PipeUsbEvents.h"
#include "images/devices/DeviceSession.h"
#include "images/devices/WPDUtil.h"
#include "images/devices/tests/FakeCameras.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wpd_manager_test {

namespace {

using Ids = std::vector<std::string>;
constexpr UINT kResponse = Messages::kCapturedNewPicture;

// Whether the log holds a record line of the severity's tag with the text.
bool HasRecord(const std::string& log, const std::string& tag, const std::string& text)
{
  // Tag and text have to stand in the same line, which a search of the whole log would not show.
  // The end is capped at the log's size, so a last line without a newline is looked at too.
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = std::min(log.find('\n', start), log.size());
    const std::string line = log.substr(start, end - start);
    if (line.find(tag) != std::string::npos && line.find(text) != std::string::npos)
      return true;
    start = end + 1;
  }
  return false;
}

// A device tree that notes its items; each insert answers the next item, or the same one again.
class FakeTree : public IDeviceTree {
public:
  bool HasWindow() const override { return window; }
  DeviceTreeItem InsertItem(const std::string& text, DeviceTreeItem parent) override
  {
    items.push_back(text);
    parents.push_back(parent);
    // The size is taken after the push, so the first item is 101 and the second 102. With
    // repeatItems every insert answers 7, which makes two devices collide on one map key.
    return repeatItems ? 7 : 100 + items.size();
  }
  bool window = true;
  bool repeatItems = false;
  std::vector<std::string> items;
  std::vector<DeviceTreeItem> parents;
};

// Three listed cameras: one opens but cannot take pictures, one does not open, one can.
class WPDMgrTest : public ::testing::Test {
protected:
  WPDMgrTest()
  {
    // The flags carry the numbers the tests expect: three listed, two that open, one that
    // captures. The order matters too, since selecting "" takes the first that opens. The Scanner
    // has no settings, so a property change on it finds nothing to change.
    m_world.cameras = {
        fake_cameras::Camera{.id = "Scanner|usb:1", .name = "Scanner", .captures = false},
        fake_cameras::Camera{.id = "Broken|usb:2", .name = "Broken", .opens = false},
        fake_cameras::Camera{.id = "Camera|usb:3", .name = "Camera", .settings = {{"flashmode", 1}, {"expprogram", 2}}},
    };
  }

  // Made on the first call, so a test can still shape m_world beforehand. The 2 ms event wait lets
  // the camera's thread turn to queued calls quickly, and the 200 ms stop time-out keeps the test
  // with a held thread short.
  CWPDMgr& Manager()
  {
    if (!m_manager) {
      CWPDMgr::Options options;
      options.userFolder = [this] { return m_folder.Path().string(); };
      options.stopTimeout = std::chrono::milliseconds(200);
      options.eventWaitMilliseconds = 2;
      options.usbEvents = [this] { return m_usb.Source(); };
      m_manager = std::make_unique<CWPDMgr>(fake_cameras::MakeBackend(m_world), options);
    }
    return *m_manager;
  }

  // A file the current camera reports as added.
  void AddFile(const std::string& objectId, const std::string& bytes, const char* originalName)
  {
    // The current camera's thread may be using the world at this moment.
    std::lock_guard lock(m_world.mutex);
    fake_cameras::Camera& camera = m_world.Find("Camera|usb:3");
    camera.files[objectId] = bytes;
    // A null name leaves the entry out altogether, which is how a test gets a file without an
    // original name.
    if (originalName)
      camera.originalNames[objectId] = originalName;
  }

  // Pumping first runs the handler for whatever was posted since the last call. The swap then
  // empties m_paths, so a path is answered once and a later count covers new posts alone.
  std::vector<std::string> Responses()
  {
    std::vector<std::string> paths;
    m_client.Pump();
    paths.swap(m_paths);
    return paths;
  }

  LogCapture m_log;
  TempFolder m_folder;
  fake_cameras::World m_world;
  // The USB bus's notices, as the manager's monitor reads them.
  pipe_usb_events::NoticeWriter m_usb;
  // Declared after the log, the folder, the world and the USB writer, so it is destroyed before
  // them: its threads end while the things they use still exist.
  std::unique_ptr<CWPDMgr> m_manager;
  std::vector<std::string> m_paths;
  // The message hands over a heap string, so the handler puts it into a unique_ptr at once. A null
  // lParam is noted as "(none)" and so still shows up in a comparison of paths.
  QueuedMessageTarget m_client{[this](UINT msg, WPARAM wParam, LPARAM lParam) {
    EXPECT_EQ(msg, kResponse);
    EXPECT_EQ(wParam, 0u);
    std::unique_ptr<std::string> path(reinterpret_cast<std::string*>(lParam));
    m_paths.push_back(path ? *path : "(none)");
  }};
};

TEST_F(WPDMgrTest, CountsAndListsByCategory)
{
  EXPECT_EQ(Manager().GetDeviceCount(CWPDMgr::Category::kAny), 3u);
  for (const fake_cameras::Camera& camera : m_world.cameras)
    EXPECT_EQ(camera.opened, 0) << "the plain count opens nothing: " << camera.id;
  EXPECT_EQ(Manager().GetDeviceCount(CWPDMgr::Category::kStillCapture), 1u);
  EXPECT_EQ(Manager().GetDeviceCount(), 1) << "the host's count is of still capture";

  Ids ids{"kept"};
  // Three is the number listed, although one identifier joins "kept": the Scanner opens but fails
  // the capture check, and Broken does not open.
  EXPECT_EQ(Manager().EnumerateAllDevices(ids, CWPDMgr::Category::kStillCapture), 3u);
  EXPECT_EQ(ids, (Ids{"kept", "Camera|usb:3"}));
  const std::string log = m_log.Text();
  EXPECT_TRUE(HasRecord(log, "INF ", "Device does not support image capture: Scanner")) << log;
  EXPECT_TRUE(HasRecord(log, "ERR ", "Unable to open DeviceId: Broken|usb:2")) << log;

  ids.clear();
  // With kAny the capture check falls away, yet a device still has to open, so Broken stays out.
  EXPECT_EQ(Manager().EnumerateAllDevices(ids, CWPDMgr::Category::kAny), 3u);
  EXPECT_EQ(ids, (Ids{"Scanner|usb:1", "Camera|usb:3"}));
}

TEST_F(WPDMgrTest, TheTreeGetsAnItemPerCaptureDevice)
{
  m_world.cameras.push_back(fake_cameras::Camera{.id = "Second|usb:4", .name = "Second"});
  FakeTree tree;
  DeviceMap map{{1, "old"}};
  // Both refusals, a tree without a window and no tree, have to come before the map is cleared, or
  // the "old" entry would be lost.
  tree.window = false;
  Manager().PopulateTree(&tree, 5, map);
  Manager().PopulateTree(nullptr, 5, map);
  EXPECT_TRUE(tree.items.empty());
  EXPECT_EQ(map.size(), 1u) << "without a window nothing changes";

  tree.window = true;
  // A fill that goes ahead replaces the map: entry 1 disappears, and items 101 and 102 stand for
  // the two cameras that capture.
  Manager().PopulateTree(&tree, 5, map);
  EXPECT_EQ(tree.items, (std::vector<std::string>{"Camera", "Second"}));
  EXPECT_EQ(tree.parents, (std::vector<DeviceTreeItem>{5, 5}));
  EXPECT_EQ(map, (DeviceMap{{101, "Camera|usb:3"}, {102, "Second|usb:4"}}));

  FakeTree repeating;
  repeating.repeatItems = true;
  // Both inserts answer item 7, so Second finds its key taken: the entry for Camera stays, and the
  // log names the device left out.
  Manager().PopulateTree(&repeating, 5, map);
  EXPECT_EQ(map, (DeviceMap{{7, "Camera|usb:3"}}));
  EXPECT_NE(m_log.Text().find("Unable to create DeviceMap entry for: Second"), std::string::npos);
}

TEST_F(WPDMgrTest, SelectingOpensKeepsOrDropsTheCurrentDevice)
{
  CWPDMgr& manager = Manager();
  // "" opens the first listed device that opens, whether or not it captures.
  std::shared_ptr<DeviceSession> first = manager.GetDeviceForIdAndSet("");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Id(), "Scanner|usb:1");
  const std::string firstCookie = manager.RegistrationCookie();
  EXPECT_FALSE(firstCookie.empty()) << "registered for its reports";

  // An unknown id keeps the current device; ids compare exactly.
  EXPECT_EQ(manager.GetDeviceForIdAndSet("camera|usb:3"), first);
  EXPECT_EQ(manager.GetDeviceForIdAndSet("Nothing|usb:9"), first);

  // The current id again opens a new device object, registered afresh.
  std::shared_ptr<DeviceSession> again = manager.GetDeviceForIdAndSet("Scanner|usb:1");
  ASSERT_NE(again, nullptr);
  // The test still holds `first`, so the new session cannot have been given the same address, and
  // different pointers do mean different objects.
  EXPECT_NE(again, first);
  EXPECT_EQ(again->Id(), "Scanner|usb:1");
  EXPECT_FALSE(manager.RegistrationCookie().empty());
  EXPECT_NE(manager.RegistrationCookie(), firstCookie);

  // A failed open drops the current device and its registration.
  {
    std::lock_guard lock(m_world.mutex);
    m_world.Find("Scanner|usb:1").opens = true;
  }
  std::shared_ptr<DeviceSession> camera = manager.GetDeviceForIdAndSet("Camera|usb:3");
  ASSERT_NE(camera, nullptr);
  {
    std::lock_guard lock(m_world.mutex);
    // Changed after the camera was opened, so the session in use lives on and the next open is the
    // one that fails.
    m_world.Find("Camera|usb:3").opens = false;
  }
  // The camera is current, so listing asks it; its new open fails.
  EXPECT_EQ(manager.GetDeviceForIdAndSet("Camera|usb:3"), nullptr);
  EXPECT_EQ(manager.GetDevice(), nullptr);
  EXPECT_TRUE(manager.RegistrationCookie().empty());
  EXPECT_NE(m_log.Text().find("Unable to open selected DeviceId: Camera|usb:3"), std::string::npos);

  // The next successful selection registers afresh.
  EXPECT_NE(manager.GetDeviceForIdAndSet("Scanner|usb:1"), nullptr);
  EXPECT_FALSE(manager.RegistrationCookie().empty());
  // Setting the current device again changes nothing.
  const std::string cookie = manager.RegistrationCookie();
  // Unregistering and registering again would show as another cookie, as it did when the Scanner
  // was reopened above.
  manager.SetDevice(manager.GetDevice());
  EXPECT_EQ(manager.RegistrationCookie(), cookie);
}

TEST_F(WPDMgrTest, CaptureAndSettingsReachTheCurrentCamera)
{
  CWPDMgr& manager = Manager();
  EXPECT_EQ(manager.InitiateStillCapture(), E_POINTER) << "no device";
  ASSERT_NE(manager.GetDeviceForIdAndSet("Camera|usb:3"), nullptr);
  EXPECT_EQ(manager.InitiateStillCapture(), S_OK);
  {
    std::lock_guard lock(m_world.mutex);
    // The devices layer reports failures as negative numbers, so -10 has to come back as a failed
    // HRESULT.
    m_world.Find("Camera|usb:3").triggerResult = -10;
  }
  EXPECT_TRUE(FAILED(manager.InitiateStillCapture())) << "the camera's failure is the result";

  EXPECT_EQ(manager.SetDevicePropertyUnsignedInt(CWPDMgr::kFlashMode, 3), S_OK);
  EXPECT_EQ(manager.SetDevicePropertyUnsignedInt(CWPDMgr::kExposureProgram, 7), S_OK);
  {
    std::lock_guard lock(m_world.mutex);
    const fake_cameras::Camera& camera = m_world.Find("Camera|usb:3");
    // The failed attempt counts as well: one success and one failure make two triggers.
    EXPECT_EQ(camera.triggers, 2);
    // Property 12 arrives in "flashmode" and 14 in "expprogram". The new values 3 and 7 differ
    // from the starting 1 and 2 and from each other, so a lost or swapped write would show.
    EXPECT_EQ(camera.settings.at("flashmode"), 3u);
    EXPECT_EQ(camera.settings.at("expprogram"), 7u);
  }
  // A camera without the setting fails, and the failure is logged with its result.
  ASSERT_NE(manager.GetDeviceForIdAndSet("Scanner|usb:1"), nullptr);
  const HRESULT result = manager.SetDevicePropertyUnsignedInt(CWPDMgr::kFlashMode, 3);
  EXPECT_TRUE(FAILED(result));
  // The record carries the result in decimal, so the expected text is built from the value
  // returned.
  EXPECT_NE(m_log.Text().find("Failed to find property in IPortableDeviceValues - hr: " + std::to_string(result)),
            std::string::npos);
}

TEST_F(WPDMgrTest, AnAddedFileIsCopiedIntoTheUserFolderAndTheClientIsTold)
{
  CWPDMgr& manager = Manager();
  manager.SetResponse(m_client.Id(), kResponse);
  const devices::DeviceEvent added{devices::EventKind::kFileAdded, "/store/IMG_1.JPG"};
  // The response window is set already, so the empty list below shows that the missing device
  // keeps the message back, not a missing client.
  EXPECT_EQ(manager.OnDeviceEvent(added), E_NOINTERFACE) << "no current device";
  EXPECT_NE(m_log.Text().find("No portable device available."), std::string::npos);
  EXPECT_TRUE(Responses().empty());

  ASSERT_NE(manager.GetDeviceForIdAndSet("Camera|usb:3"), nullptr);
  AddFile("/store/IMG_1.JPG", "picture bytes", "IMG_1.JPG");
  // Called directly, without a session as `caller`, the transfer is finished on return, and its
  // result and file can be checked at once.
  EXPECT_EQ(manager.OnDeviceEvent(added), S_OK);
  const std::filesystem::path first = m_folder.Path() / "IMG_1.JPG";
  EXPECT_EQ(ReadWholeFile(first), "picture bytes");
  EXPECT_EQ(manager.GetTransferredFilePath(), first.string());
  // The same name again: a second file, never over the first.
  EXPECT_EQ(manager.OnDeviceEvent(added), S_OK);
  const std::filesystem::path second = m_folder.Path() / "IMG_1 (2).JPG";
  EXPECT_EQ(ReadWholeFile(second), "picture bytes");
  // Neither message has been pumped until here, so both paths arrive together, in the order of the
  // transfers.
  EXPECT_EQ(Responses(), (std::vector<std::string>{first.string(), second.string()}));

  // Without an original name the object's id names the file.
  AddFile("obj42", "raw", nullptr);
  EXPECT_EQ(manager.OnDeviceEvent({devices::EventKind::kFileAdded, "obj42"}), S_OK);
  EXPECT_EQ(ReadWholeFile(m_folder.Path() / "obj42.data"), "raw");
  EXPECT_EQ(Responses().size(), 1u);

  // Names from the camera stay inside the folder.
  AddFile("evil", "x", "../../evil.jpg");
  AddFile("nested", "y", "a/b.jpg");
  EXPECT_EQ(manager.OnDeviceEvent({devices::EventKind::kFileAdded, "evil"}), S_OK);
  EXPECT_EQ(manager.OnDeviceEvent({devices::EventKind::kFileAdded, "nested"}), S_OK);
  EXPECT_EQ(ReadWholeFile(m_folder.Path() / "evil.jpg"), "x");
  EXPECT_EQ(ReadWholeFile(m_folder.Path() / "b.jpg"), "y");
  // Two levels above the folder is where "../../evil.jpg" would land if it were joined as it
  // stands.
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path().parent_path().parent_path() / "evil.jpg"));
  EXPECT_EQ(Responses().size(), 2u);
}

TEST_F(WPDMgrTest, OtherReportsAndMissingClientsPostNothing)
{
  CWPDMgr& manager = Manager();
  ASSERT_NE(manager.GetDeviceForIdAndSet("Camera|usb:3"), nullptr);
  // S_OK stands for the kinds the manager knows but copies nothing for, S_FALSE for a kind it
  // cannot place. The result is the one thing that tells the two apart here.
  struct Case {
    const char* name;
    devices::EventKind kind;
    HRESULT result;
  } const cases[] = {
      {"folder added", devices::EventKind::kFolderAdded, S_OK},
      {"file changed", devices::EventKind::kFileChanged, S_OK},
      {"capture complete", devices::EventKind::kCaptureComplete, S_OK},
      {"unknown report", devices::EventKind::kUnknown, S_OK},
      {"a kind the layer does not know", devices::EventKind::kUnrecognised, S_FALSE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(manager.OnDeviceEvent({c.kind, "/x"}), c.result) << c.name;

  AddFile("/store/a.jpg", "a", "a.jpg");
  // No SetResponse was made in this test. The copy still succeeds without a client, and the log
  // tells that nobody could be informed.
  EXPECT_EQ(manager.OnDeviceEvent({devices::EventKind::kFileAdded, "/store/a.jpg"}), S_OK);
  EXPECT_NE(m_log.Text().find("A response was requested but no client window was registered"), std::string::npos);
  EXPECT_TRUE(Responses().empty());
}

TEST_F(WPDMgrTest, AFailedTransferIsLoggedAndPostsNothing)
{
  CWPDMgr& manager = Manager();
  manager.SetResponse(m_client.Id(), kResponse);
  ASSERT_NE(manager.GetDeviceForIdAndSet("Camera|usb:3"), nullptr);
  AddFile("/store/long.jpg", "twelve bytes", "long.jpg");
  {
    std::lock_guard lock(m_world.mutex);
    m_world.Find("Camera|usb:3").failReadAfter = 1;
  }
  EXPECT_TRUE(FAILED(manager.OnDeviceEvent({devices::EventKind::kFileAdded, "/store/long.jpg"})));
  EXPECT_NE(m_log.Text().find("Failed to read 4 bytes from the source stream - hr: "), std::string::npos);
  EXPECT_EQ(manager.GetTransferredFilePath(), (m_folder.Path() / "long.jpg").string()) << "set for a failure too";

  // With the folder gone, creating the file fails for a reason other than a taken name. No
  // numbered name is tried then, so the log has to show plain "long.jpg".
  std::filesystem::remove_all(m_folder.Path());
  EXPECT_TRUE(FAILED(manager.OnDeviceEvent({devices::EventKind::kFileAdded, "/store/long.jpg"})));
  EXPECT_NE(m_log.Text().find("Failed to create a temporary file named: " + (m_folder.Path() / "long.jpg").string() +
                              " to transfer object (/store/long.jpg) - hr: "),
            std::string::npos);
  // Nothing was pumped earlier in this test, so this covers both failures.
  EXPECT_TRUE(Responses().empty());
  // Put back so that m_folder still finds its folder when the fixture ends.
  std::filesystem::create_directories(m_folder.Path());
}

TEST_F(WPDMgrTest, TheCamerasOwnReportArrivesOnItsThread)
{
  CWPDMgr& manager = Manager();
  manager.SetResponse(m_client.Id(), kResponse);
  ASSERT_NE(manager.GetDeviceForIdAndSet("Camera|usb:3"), nullptr);
  // The file has to be there before the report is queued: the camera's thread may take the report
  // as soon as the lock is released, and it then reads the file.
  AddFile("/store/new.jpg", "new", "new.jpg");
  {
    std::lock_guard lock(m_world.mutex);
    m_world.Find("Camera|usb:3").events.push_back({devices::EventKind::kFileAdded, "/store/new.jpg"});
  }
  // The message is posted from the camera's thread at a time the test does not control, so it
  // waits up to ten seconds instead of pumping once.
  m_client.WaitAndPump(std::chrono::seconds(10));
  EXPECT_EQ(m_paths, std::vector<std::string>{(m_folder.Path() / "new.jpg").string()});
}

TEST_F(WPDMgrTest, AListenerThatDoesNotStopIsLoggedAndItsCookieEmptied)
{
  CWPDMgr& manager = Manager();
  ASSERT_NE(manager.GetDeviceForIdAndSet("Camera|usb:3"), nullptr);
  // Noted beforehand, because dropping the device empties the cookie that the log record is
  // expected to name.
  const std::string cookie = manager.RegistrationCookie();
  {
    std::lock_guard lock(m_world.mutex);
    m_world.Find("Camera|usb:3").holdWaits = true;
  }
  // The thread has to be inside the held wait before the device is dropped. Between two waits it
  // could still see the stop and end in time, and no failure would be logged.
  EXPECT_TRUE(m_world.AwaitHeldWait(std::chrono::seconds(10))) << "the camera's thread waits on it";
  // The stop runs into the 200 ms time-out, as the camera does not return from its wait. The
  // cookie is emptied all the same.
  manager.SetDevice(nullptr);
  EXPECT_TRUE(manager.RegistrationCookie().empty());
  EXPECT_NE(m_log.Text().find("Failed to unregister for device events using registration cookie: " + cookie +
                              " hr: " + std::to_string(E_FAIL)),
            std::string::npos);
  // A session whose thread did not stop in time is joined when it is destroyed, so without this
  // release the end of the test would wait for ever.
  m_world.Release();
}

TEST_F(WPDMgrTest, TheFriendlyNameIsTheListedName)
{
  const auto backend = fake_cameras::MakeBackend(m_world);
  m_world.cameras.push_back(fake_cameras::Camera{.id = "Nameless|usb:5", .name = ""});
  EXPECT_EQ(WPDUtil::GetNameString(*backend, "Camera|usb:3"), "Camera");
  EXPECT_EQ(WPDUtil::GetNameString(*backend, "Nameless|usb:5"), "");
  // A camera that is not listed and one without a name both give empty text, so a caller cannot
  // tell them apart by the answer.
  EXPECT_EQ(WPDUtil::GetNameString(*backend, "Missing|usb:6"), "");
  // GetNameString logs a failed listing and nothing else, so neither empty answer leaves a record.
  EXPECT_EQ(m_log.Text().find("friendly name"), std::string::npos) << "no record for an empty name";
}

TEST_F(WPDMgrTest, RegisteredTargetsHearOfArrivalsAndRemovalsOnce)
{
  std::vector<std::pair<UINT, WPARAM>> heard;
  QueuedMessageTarget window([&heard](UINT msg, WPARAM wParam, LPARAM) { heard.emplace_back(msg, wParam); });
  auto gone = std::make_unique<QueuedMessageTarget>([](UINT, WPARAM, LPARAM) { FAIL() << "a gone target"; });
  // The list of targets belongs to the process, not to this manager, so it can still hold targets
  // of earlier tests until a registration or a post finds them gone.
  Manager().RegisterForDeviceNotifications(window.Id());
  Manager().RegisterForDeviceNotifications(gone->Id());
  Manager().RegisterForDeviceNotifications(0);
  // Registering again changes nothing: each notice still comes once.
  Manager().RegisterForDeviceNotifications(window.Id());
  // Ended after the last registration, so it is still in the list when the first notice is posted,
  // and posting itself has to skip it.
  gone.reset();
  WPDUtil::PostDeviceChange(true);
  WPDUtil::PostDeviceChange(false);
  // The handlers run here, on the test's thread, so `heard` needs no lock.
  window.Pump();
  using Heard = std::vector<std::pair<UINT, WPARAM>>;
  EXPECT_EQ(heard, (Heard{{Messages::kDeviceChange, Messages::kDeviceArrival},
                          {Messages::kDeviceChange, Messages::kDeviceRemoveComplete}}));
}

TEST_F(WPDMgrTest, NoticesOfTheUsbBusReachTheRegisteredWindows)
{
  using Heard = std::vector<std::pair<UINT, WPARAM>>;
  Heard heard;
  QueuedMessageTarget window([&heard](UINT msg, WPARAM wParam, LPARAM) { heard.emplace_back(msg, wParam); });
  auto gone = std::make_unique<QueuedMessageTarget>([](UINT, WPARAM, LPARAM) { FAIL() << "a gone target"; });
  Manager().RegisterForDeviceNotifications(window.Id());
  Manager().RegisterForDeviceNotifications(gone->Id());
  // Ended before the first notice is written, because the monitor's thread may post as soon as it
  // reads one.
  gone.reset();
  // A notice of no interest between the two is passed over.
  for (const char notice : {'a', 'x', 'r'})
    ASSERT_TRUE(m_usb.Write(notice));
  // The monitor's thread posts each notice in its own time.
  while (heard.size() < 2 && window.WaitAndPump(std::chrono::seconds(10)) > 0) {
  }
  // The notice 'a' comes out as an arrival and 'r' as a removal, in the order written. A message
  // for 'x' would stand between them and break the match.
  EXPECT_EQ(heard, (Heard{{Messages::kDeviceChange, Messages::kDeviceArrival},
                          {Messages::kDeviceChange, Messages::kDeviceRemoveComplete}}));
}

}  // namespace
}  // namespace wpd_manager_test
