// Start-up's maker of the attachment tools pages in a real host over a real drawing window: each
// picture tool panel is a page of the host, its requests go to the picture's window, and the host's
// idle update reaches the page it shows.
#include "ui/sidebars/AttachmentToolPages.h"

#include "control/tests/WindowDrawingFake.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/app/CAppCommon.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/module/ModuleHooks.h"
#include "images/devices/CWPDMgr.h"
#include "images/devices/WPDUtil.h"
#include "images/devices/tests/FakeCameras.h"
#include "images/ui/tools/AttachmentToolPagesInstall.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "images/ui/tools/kDlgImageToolsAnnotation.h"
#include "images/ui/tools/kDlgImageToolsBrightness.h"
#include "images/ui/tools/kDlgImageToolsCamera.h"
#include "images/ui/tools/kDlgImageToolsCrop.h"
#include "images/ui/tools/kDlgImageToolsRotation.h"
#include "images/ui/tools/kDlgImageToolsSaveAs.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"
#include "ui/sidebars/kButtonListEx.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/tglbtn.h>

namespace attachment_tool_pages_test {

// GoogleTest takes ownership of the environment and deletes it after the run, so nothing here
// frees it. The variable exists just so that registration happens during static initialisation,
// before main runs the tests; no test reads it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using control_test::WindowDrawingFake;
using Titles = std::vector<std::string>;

// The fixture installs start-up's maker of pages and gives the test a shown frame with a picture
// window in it. No drawing is bound yet: a test calls BindDrawing first if it needs the tools that
// work on one, then MakeHost, because a host takes its set of pages from the state it finds when
// it is made.
class AttachmentToolPagesTest : public ::testing::Test {
protected:
  AttachmentToolPagesTest()
  {
    // Read before InstallAttachmentToolPages replaces it. In the other order the destructor would
    // put back the maker installed here, and it would stay for the tests that follow.
    m_previousMaker = GetAttachmentToolMaker();
    InstallAttachmentToolPages();
    m_frame = new wxFrame(nullptr, wxID_ANY, "attachment", wxDefaultPosition, wxSize(500, 600));
    m_window = new kDrawingEditWnd;
    m_window->Create(m_frame, kDrawingEditWnd::kControlId, wxPoint(200, 0), wxSize(300, 300));
    m_frame->Show();
  }
  ~AttachmentToolPagesTest() override
  {
    // Destroying a wxWidgets top-level window only schedules its deletion, so the pending events
    // are dispatched next, while the pages' maker is still installed. The previous maker goes back
    // last.
    m_frame->Destroy();
    DispatchPendingEvents();
    InstallAttachmentToolMaker(m_previousMaker);
  }

  // Binds a recording drawing to the picture's window.
  WindowDrawingFake& BindDrawing()
  {
    // The reference is taken before the pointer is moved into the window. From then on the test
    // drives the fake through it and counts on the window to keep the drawing alive.
    auto drawing = std::make_unique<WindowDrawingFake>();
    WindowDrawingFake& kept = *drawing;
    static_cast<kDrawingIntWnd*>(m_window)->SetDrawing(std::move(drawing));
    return kept;
  }

  // The picture's window and the save target are separate arguments so that a test can make either
  // of them a plain window. The frame is the host's parent, so a host that the test does not
  // destroy goes with the frame.
  kAttachmentToolsHostDlg& MakeHost(wxWindow* image, wxWindow* saveTarget)
  {
    auto* host =
        new kAttachmentToolsHostDlg(m_frame, saveTarget, kAttachmentToolsHostDlg::kPictureToolSet, image, "Picture 1");
    host->SetSize(0, 0, 180, 500);
    // The host is told its new client size directly, so its pages are laid out when this returns
    // and no test has to wait for a size event.
    host->OnSizeChange(host->GetClientSize(), false);
    return *host;
  }

  static Titles TabTitles(const kAttachmentToolsHostDlg& host)
  {
    Titles titles;
    for (int tab = 0; tab < host.TabStrip()->GetItemCount(); ++tab)
      titles.push_back(host.TabStrip()->GetItemText(tab).utf8_string());
    return titles;
  }

  AttachmentToolMaker m_previousMaker;
  wxFrame* m_frame = nullptr;
  kDrawingEditWnd* m_window = nullptr;
};

TEST_F(AttachmentToolPagesTest, EachToolIsAPanelPageOfTheHost)
{
  BindDrawing();
  ASSERT_TRUE(AreAttachmentToolPagesInstalled());
  kAttachmentToolsHostDlg& host = MakeHost(m_window, m_window);
  ASSERT_TRUE(host.IsMade());
  EXPECT_EQ(TabTitles(host), (Titles{"Annotation", "Rotation", "Brightness & Contrast", "Crop", "Save As"}));
  // The expected classes stand in the order of the tab titles above, since the loop uses the tab's
  // number as the index into this list.
  const std::vector<const std::type_info*> kinds{&typeid(kDlgImageToolsAnnotation), &typeid(kDlgImageToolsRotation),
                                                 &typeid(kDlgImageToolsBrightness), &typeid(kDlgImageToolsCrop),
                                                 &typeid(kDlgImageToolsSaveAs)};
  // This must be an assertion that stops the test: with more tabs than classes, kinds[tab] below
  // would read past the end of the list.
  ASSERT_EQ(host.TabStrip()->GetItemCount(), static_cast<int>(kinds.size()));
  for (int tab = 0; tab < host.TabStrip()->GetItemCount(); ++tab) {
    SCOPED_TRACE(tab);
    wxWindow* page = host.TabStrip()->PageOfTab(tab);
    ASSERT_NE(page, nullptr);
    // typeid on the dereferenced pointer gives the object's own class, so a page of a class
    // derived from the expected one would not match.
    EXPECT_EQ(typeid(*page), *kinds[tab]);
    // A page lies inside the host, below the strip, and only the selected one shows.
    EXPECT_FALSE(page->IsTopLevel());
    EXPECT_EQ(page->GetParent(), &host);
    EXPECT_EQ(page->IsShown(), tab == 0);
    // White under the controls; the header, where the page has one, in the panel colour.
    EXPECT_EQ(page->GetBackgroundColour(), *wxWHITE);
    if (const wxWindow* caption = page->FindWindow(tool_dialog_parts::kCaption))
      EXPECT_EQ(caption->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    else
      EXPECT_EQ(typeid(*page), typeid(kDlgImageToolsSaveAs)) << "every page but saving has a header";
  }
  EXPECT_EQ(host.PageShown(), host.TabStrip()->PageOfTab(0));
  EXPECT_GT(host.PageShown()->GetPosition().y, host.TabStrip()->GetRect().GetTop());
}

TEST_F(AttachmentToolPagesTest, WithoutADrawingWindowOnlyTheWindowsThatAreOneGetTheirTools)
{
  // Two windows decide the tabs separately. The picture's window brings the four editing tools and
  // needs a drawing bound to it; the save target brings Save As and needs none. In the first case
  // both are the drawing window but nothing is bound, so Save As alone is left; in the third the
  // picture is bound and the save target is plain, so the four others are.
  struct Case {
    const char* name;
    bool bound;
    bool imageIsDrawing;
    bool saveTargetIsDrawing;
    Titles tabs;
  } const cases[] = {
      {"no drawing bound: only saving", false, true, true, {"Save As"}},
      {"the picture is no drawing window", true, false, true, {"Save As"}},
      {"the save target is no drawing window",
       true,
       true,
       false,
       {"Annotation", "Rotation", "Brightness & Contrast", "Crop"}},
      {"neither is", true, false, false, {}},
  };
  wxWindow* plain = new wxPanel(m_frame, wxID_ANY);
  wxWindow* window = m_window;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one window, so each sets the binding both ways. Without the reset, a drawing
    // bound for one case would still be there for the next.
    if (c.bound)
      BindDrawing();
    else
      static_cast<kDrawingIntWnd*>(m_window)->SetDrawing(nullptr);
    kAttachmentToolsHostDlg& host = MakeHost(c.imageIsDrawing ? window : plain, c.saveTargetIsDrawing ? window : plain);
    EXPECT_EQ(TabTitles(host), c.tabs);
    host.Destroy();
  }
  // Without the module's camera manager the camera has no page.
  BindDrawing();
  // The maker is called directly, without a host, to show that it answers a camera request with
  // null. The drawing is bound first, so a missing drawing cannot be the reason.
  EXPECT_EQ(MakeAttachmentToolPage(AttachmentToolRequest{AttachmentTool::kCamera, m_frame, m_window, nullptr}),
            nullptr);
}

TEST_F(AttachmentToolPagesTest, ThePagesAskThePicturesWindowAndTheHostsIdleUpdateReachesTheShownOne)
{
  WindowDrawingFake& drawing = BindDrawing();
  kAttachmentToolsHostDlg& host = MakeHost(m_window, m_window);
  kButtonListEx& strip = *host.TabStrip();
  // Index 3 is the fourth button, Crop, after Annotation, Rotation and Brightness & Contrast. This
  // counts on the strip's children being its buttons in tab order; the cast and the assertion
  // catch a child of another kind, not a changed order.
  auto* cropTab = dynamic_cast<wxToggleButton*>(strip.GetChildren()[3]);
  ASSERT_NE(cropTab, nullptr);
  // In wxWidgets SetValue changes a toggle button without sending an event, so a click takes both
  // steps: set the state, then process an event that names the button as its source and carries 1
  // for checked.
  cropTab->SetValue(true);
  wxCommandEvent click(wxEVT_TOGGLEBUTTON, cropTab->GetId());
  click.SetEventObject(cropTab);
  click.SetInt(1);
  cropTab->ProcessWindowEvent(click);
  auto* crop = dynamic_cast<kDlgImageToolsCrop*>(host.PageShown());
  ASSERT_NE(crop, nullptr);
  ASSERT_TRUE(crop->IsShown());

  // The crop tool under way on the picture's drawing checks the button at the host's idle update.
  drawing.tool = IWindowDrawing::ActiveTool{true, 0, Commands::kCropTool};
  // Still unchecked although the fake already reports the crop tool as active: the button follows
  // the drawing at the idle update, not at once.
  EXPECT_FALSE(crop->CropButton()->GetValue());
  MessageEvent update(Messages::kIdleUpdate, 0, 0);
  // The update goes to the host and not to the page, so the check that follows also proves that
  // the host passes it on to the page it shows.
  host.GetEventHandler()->ProcessEvent(update);
  EXPECT_TRUE(crop->CropButton()->GetValue());

  // Ending it from the button asks the picture's window, not the host.
  crop->CropButton()->SetValue(false);
  wxCommandEvent toggle(wxEVT_TOGGLEBUTTON, crop->CropButton()->GetId());
  toggle.SetEventObject(crop->CropButton());
  toggle.SetInt(0);
  crop->CropButton()->GetEventHandler()->ProcessEvent(toggle);
  std::vector<std::pair<WPARAM, LPARAM>> requests;
  // Comparing the whole list proves that exactly one request was posted to the picture's window:
  // crop ends by choosing the selection pointer, with 0 as the parameter.
  for (const PostedMessage& message : TakeMessages(m_window->Qry_Target(), Messages::kCommandWithParameter))
    requests.emplace_back(message.wParam, message.lParam);
  EXPECT_EQ(requests, (std::vector<std::pair<WPARAM, LPARAM>>{{Commands::kSelectionPointer, 0}}));
}

// The module's camera manager over a scripted camera: the host counts through it when a camera
// arrives, as the USB watch reports it, and then shows the camera page; when it leaves, the page goes.
TEST_F(AttachmentToolPagesTest, TheHostCountsCamerasThroughTheManagerAndShowsTheCameraPage)
{
  // Declared before the hooks and the application because the manager's maker captures it by
  // reference; locals are destroyed in reverse order, so the world outlives them both.
  fake_cameras::World world;
  ModuleHooks hooks;
  hooks.makeWPDMgr = [&world]() -> std::unique_ptr<IWPDMgr> {
    CWPDMgr::Options options;
    options.stopTimeout = std::chrono::milliseconds(200);
    options.eventWaitMilliseconds = 2;
    return std::make_unique<CWPDMgr>(fake_cameras::MakeBackend(world), options);
  };
  const auto app = std::make_unique<CAppCommon>(std::move(hooks));
  BindDrawing();
  kAttachmentToolsHostDlg& host = MakeHost(m_window, m_window);
  EXPECT_FALSE(host.HasCameraPage());

  fake_cameras::Camera camera;
  camera.id = camera.name = "Camera|usb:1";
  {
    // The list is changed under the world's mutex, and the block ends before the notice is posted,
    // so the lock is not held while the wait below lets the manager look at the cameras.
    std::lock_guard lock(world.mutex);
    world.cameras = {camera};
  }
  WPDUtil::PostDeviceChange(true);
  // The page appears some time after the notice, once events have been handled, so the test
  // dispatches them until it is there instead of checking at once.
  ASSERT_TRUE(DispatchUntil([&] { return host.HasCameraPage(); }));
  EXPECT_EQ(TabTitles(host).back(), "Camera");
  const wxWindow* page = host.TabStrip()->PageOfTab(host.TabStrip()->GetItemCount() - 1);
  EXPECT_NE(dynamic_cast<const kDlgImageToolsCamera*>(page), nullptr);

  {
    std::lock_guard lock(world.mutex);
    world.cameras.clear();
  }
  WPDUtil::PostDeviceChange(false);
  EXPECT_TRUE(DispatchUntil([&] { return !host.HasCameraPage(); }));
  // The application is a local and ends with this test, before the fixture destroys the frame. The
  // host counts cameras through the application's manager, so it has to go first.
  host.Destroy();
  DispatchPendingEvents();
}

}  // namespace attachment_tool_pages_test
