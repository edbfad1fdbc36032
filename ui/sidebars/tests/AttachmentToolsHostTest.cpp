/*
 * Runs the attachment tools panel in real wx windows, with fake tool pages and a fake device
 * manager in place of the real ones. The fixture installs the fakes before any panel exists, and
 * MakeHost then creates a panel and lays it out. The tests change the camera count or the refused
 * tools, send a notice or call the panel directly, and read back its tabs, page shown and
 * rectangles. The fakes note page requests and registered targets, so what the panel asked for can
 * be checked as well.
 */
#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/module/IWPDMgr.h"
#include "core/seams/module/ModuleHooks.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/sidebars/AttachmentToolPages.h"
#include "ui/sidebars/ButtonRows.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"
#include "ui/sidebars/kButtonListEx.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

namespace attachment_tools_host_test {

// The initializer registers the environment before the tests run; GoogleTest takes ownership of
// the object, and the variable exists only for that side effect.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using Titles = std::vector<std::string>;

// A tool page as the picture tools make them: a hidden title static, and a count of the idle
// updates it was sent.
class FakeToolPage : public wxPanel {
public:
  FakeToolPage(wxWindow* parent, const wxString& title) : wxPanel(parent, wxID_ANY)
  {
    (new wxStaticText(this, kAttachmentToolTitleId, title))->Hide();
    // Only an update with both parameters 0 is counted, so one passed on with its sender's values
    // would show up as a missing count.
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      if (event.Message() == Messages::kIdleUpdate && event.WParam() == 0 && event.LParam() == 0)
        ++idleUpdates;
    });
  }
  int idleUpdates = 0;
};

// The picture tools' maker: pages with the English titles, each tool's page refused while it is in
// `refused`; every request is noted.
struct FakeTools {
  std::vector<AttachmentToolRequest> requests;
  std::vector<AttachmentTool> refused;
  // Weak references turn null when their page is destroyed, which lets a test see the destruction
  // without touching a dead window.
  std::map<AttachmentTool, wxWeakRef<wxWindow>> made;

  AttachmentToolMaker Maker()
  {
    // The maker captures this object, so it must not stay installed longer than the object lives;
    // the fixture's destructor puts the previous maker back in time.
    return [this](const AttachmentToolRequest& request) -> wxWindow* {
      // The request is noted before the refusal is decided, so a refused tool still counts: a set
      // with four refused tools records five requests.
      requests.push_back(request);
      if (std::find(refused.begin(), refused.end(), request.tool) != refused.end())
        return nullptr;
      // A tool without an entry here makes `at` throw, so a new tool needs a title. The doubled
      // ampersand is the label escape for a single one, which is what the tab is expected to show.
      static const std::map<AttachmentTool, const char*> titles{{AttachmentTool::kAnnotation, "Annotation"},
                                                                {AttachmentTool::kRotation, "Rotation"},
                                                                {AttachmentTool::kBrightness, "Brightness && Contrast"},
                                                                {AttachmentTool::kCrop, "Crop"},
                                                                {AttachmentTool::kSaveAs, "Save As"},
                                                                {AttachmentTool::kCamera, "Camera"}};
      auto* page = new FakeToolPage(request.host, titles.at(request.tool));
      made[request.tool] = page;
      return page;
    };
  }
};

// The module's device manager as the host sees it: a count of cameras the test sets, and the targets
// registered for its notices.
struct Devices {
  int count = 0;
  std::vector<TargetId> targets;
};

class FakeDeviceManager : public IWPDMgr {
public:
  // The manager only refers to the fixture's Devices, since the hook gives the manager itself
  // away; a test can thus change the count after the application has been made.
  explicit FakeDeviceManager(Devices& devices) : m_devices(devices) {}
  int GetCameraCount() const override { return m_devices.count; }
  void RegisterForDeviceNotifications(TargetId target) override { m_devices.targets.push_back(target); }

private:
  Devices& m_devices;
};

class AttachmentToolsHostTest : public ::testing::Test {
protected:
  AttachmentToolsHostTest()
  {
    // The maker it replaces is kept so that the destructor can restore it for later tests.
    m_previousMaker = InstallAttachmentToolMaker(m_tools.Maker());
    ModuleHooks hooks;
    hooks.makeWPDMgr = [this] { return std::make_unique<FakeDeviceManager>(m_devices); };
    m_app = std::make_unique<CAppCommon>(std::move(hooks));
    m_frame = new wxFrame(nullptr, wxID_ANY, "attachment", wxDefaultPosition, wxSize(300, 600));
    m_image = new wxPanel(m_frame, wxID_ANY);
    m_saveTarget = new wxPanel(m_frame, wxID_ANY);
    m_frame->Show();
  }
  ~AttachmentToolsHostTest() override
  {
    // A frame's destruction is put off until events are handled, so the dispatch below completes
    // it, panels included, while the application and the fake maker still exist.
    m_frame->Destroy();
    DispatchPendingEvents();
    m_app.reset();
    InstallAttachmentToolMaker(m_previousMaker);
  }

  kAttachmentToolsHostDlg& MakeHost(int toolSet)
  {
    // The frame owns the panel, so the returned reference is good until the test destroys the
    // panel or the fixture destroys the frame.
    auto* host = new kAttachmentToolsHostDlg(m_frame, m_saveTarget, toolSet, m_image, "Picture 1");
    host->SetSize(0, 0, 160, 500);
    // The layout is asked for directly, so the rectangles do not depend on when a size event
    // arrives.
    host->OnSizeChange(host->GetClientSize(), false);
    return *host;
  }

  // A camera arrives or leaves: every registered target is posted the notice, as the device layer
  // posts it, and the hosts hear of it.
  void Report(WPARAM what, int count)
  {
    // The count is set before the notice goes out because the panel reads it while handling the
    // notice.
    m_devices.count = count;
    ASSERT_FALSE(m_devices.targets.empty()) << "the host registered for device notices";
    for (const TargetId target : m_devices.targets)
      PostMessage(target, Messages::kDeviceChange, what, 0);
    // Posted notices wait in the queue; without this dispatch the checks that follow would see the
    // panel as it was before.
    DispatchPendingEvents();
  }

  static Titles TabTitles(const kAttachmentToolsHostDlg& host)
  {
    Titles titles;
    for (int tab = 0; tab < host.TabStrip()->GetItemCount(); ++tab)
      titles.push_back(host.TabStrip()->GetItemText(tab).utf8_string());
    return titles;
  }

  // The strip as the host lays it out in its client area, one button a row.
  static wxRect ExpectedStrip(const kAttachmentToolsHostDlg& host)
  {
    const int tabs = host.TabStrip()->GetItemCount();
    const auto unitHeight = [&host](int units) { return host.ConvertDialogToPixels(wxSize(100, units)).y; };
    // The 3 is the gap a strip starts with. At least one tab is needed, since zero rows give no
    // layout to read the strip from.
    return button_rows::ResizeToRows(wxRect(host.GetClientSize()), tabs, tabs, 3, unitHeight)->strip;
  }

  FakeTools m_tools;
  AttachmentToolMaker m_previousMaker;
  Devices m_devices;
  std::unique_ptr<CAppCommon> m_app;
  wxFrame* m_frame = nullptr;
  wxPanel* m_image = nullptr;
  wxPanel* m_saveTarget = nullptr;
};

const Titles kPictureTitles{"Annotation", "Rotation", "Brightness & Contrast", "Crop", "Save As"};

TEST_F(AttachmentToolsHostTest, TheToolSetDecidesThePagesTheirTabsAndThePageShown)
{
  struct Case {
    const char* name;
    int toolSet;
    std::vector<AttachmentTool> refused;
    Titles tabs;
    bool stripShown;
  } const cases[] = {
      {"tool set 10", 10, {}, kPictureTitles, true},
      {"tool set 3", 3, {}, {}, false},
      {"tool set 11", 11, {}, {}, false},
      {"a page that is not made gets no tab",
       10,
       {AttachmentTool::kRotation},
       {"Annotation", "Brightness & Contrast", "Crop", "Save As"},
       true},
      {"a single page hides the strip and fills the host",
       10,
       {AttachmentTool::kAnnotation, AttachmentTool::kRotation, AttachmentTool::kBrightness, AttachmentTool::kCrop},
       {"Save As"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one record of requests, so it is emptied before each panel is made.
    m_tools.requests.clear();
    m_tools.refused = c.refused;
    kAttachmentToolsHostDlg& host = MakeHost(c.toolSet);
    ASSERT_TRUE(host.IsMade());
    EXPECT_EQ(TabTitles(host), c.tabs);
    EXPECT_EQ(host.TabStrip()->IsShown(), c.stripShown);
    if (c.tabs.empty()) {
      EXPECT_TRUE(m_tools.requests.empty()) << "no page is asked for";
      EXPECT_EQ(host.PageShown(), nullptr);
      host.Destroy();
      continue;
    }
    // The picture tools take the image, the save-as tool the save target, all with the host as parent.
    ASSERT_EQ(m_tools.requests.size(), 5u);
    for (const AttachmentToolRequest& request : m_tools.requests) {
      EXPECT_EQ(request.host, &host);
      const bool saveAs = request.tool == AttachmentTool::kSaveAs;
      EXPECT_EQ(request.image, saveAs ? nullptr : m_image);
      EXPECT_EQ(request.saveTarget, saveAs ? m_saveTarget : nullptr);
    }
    EXPECT_EQ(host.TabStrip()->GetCurSel(), 0);
    wxWindow* first = host.TabStrip()->PageOfTab(0);
    ASSERT_NE(host.PageShown(), nullptr);
    EXPECT_EQ(host.PageShown(), first);
    EXPECT_TRUE(first->IsShown());
    for (int tab = 1; tab < host.TabStrip()->GetItemCount(); ++tab)
      EXPECT_FALSE(host.TabStrip()->PageOfTab(tab)->IsShown()) << tab;
    const wxSize client = host.GetClientSize();
    if (c.stripShown) {
      // One button a row, stacked in the strip; the page below the strip.
      const wxRect strip = ExpectedStrip(host);
      EXPECT_EQ(host.TabStrip()->GetRect(), strip);
      const int height = host.ConvertDialogToPixels(wxSize(100, 11)).y;
      // Each button starts one height and one gap below the last: with a height of 18 pixels the
      // tabs stand at 0, 21, 42 and so on.
      for (int tab = 0; tab < host.TabStrip()->GetItemCount(); ++tab)
        EXPECT_EQ(host.TabStrip()->GetItemRect(tab).GetPosition(), wxPoint(0, tab * (height + 3))) << tab;
      // GetBottom is the last pixel row inside the rectangle, hence the added 1: a strip at y 3
      // with a height of 105 ends at 107, and the page starts at 108.
      EXPECT_EQ(first->GetRect(), wxRect(0, strip.GetBottom() + 1, client.x, client.y - strip.GetBottom() - 1));
    } else {
      EXPECT_EQ(first->GetRect(), wxRect(client));
    }
    host.Destroy();
  }
}

TEST_F(AttachmentToolsHostTest, ChoosingATabShowsItsPageInsteadOfTheShownOne)
{
  kAttachmentToolsHostDlg& host = MakeHost(10);
  kButtonListEx& strip = *host.TabStrip();
  // The buttons are the strip's only children and were made in tab order, so child 3 is the button
  // of the fourth tab, Crop.
  auto* crop = dynamic_cast<wxToggleButton*>(strip.GetChildren()[3]);
  ASSERT_NE(crop, nullptr);
  // Setting the value sends no event, so the click is built by hand below, with the button already
  // pressed as a user's click would leave it.
  crop->SetValue(true);
  wxCommandEvent click(wxEVT_TOGGLEBUTTON, crop->GetId());
  click.SetEventObject(crop);
  click.SetInt(1);
  crop->ProcessWindowEvent(click);
  EXPECT_EQ(strip.GetCurSel(), 3);
  EXPECT_EQ(host.PageShown(), m_tools.made[AttachmentTool::kCrop].get());
  EXPECT_TRUE(host.PageShown()->IsShown());
  EXPECT_FALSE(m_tools.made[AttachmentTool::kAnnotation]->IsShown());
  for (int tab = 0; tab < strip.GetItemCount(); ++tab)
    EXPECT_EQ(dynamic_cast<wxToggleButton*>(strip.GetChildren()[tab])->GetValue(), tab == 3) << tab;
}

TEST_F(AttachmentToolsHostTest, ACameraPageFollowsTheDevicesThatCanTakePictures)
{
  kAttachmentToolsHostDlg& host = MakeHost(10);
  // Kept to prove at the end that removing the camera brings back exactly the layout of five rows.
  const wxRect fiveTabs = host.TabStrip()->GetRect();

  Report(Messages::kDeviceArrival, 1);
  Titles six = kPictureTitles;
  six.push_back("Camera");
  EXPECT_EQ(TabTitles(host), six) << "the camera's tab comes last";
  EXPECT_TRUE(host.HasCameraPage());
  EXPECT_EQ(m_tools.requests.back().tool, AttachmentTool::kCamera);
  EXPECT_EQ(m_tools.requests.back().image, m_image);
  EXPECT_EQ(host.TabStrip()->GetRect(), ExpectedStrip(host)) << "laid out again for six rows";
  EXPECT_GT(host.TabStrip()->GetRect().height, fiveTabs.height);
  EXPECT_EQ(host.PageShown(), m_tools.made[AttachmentTool::kAnnotation].get()) << "the page shown stays";
  EXPECT_EQ(host.PageShown()->GetRect().y, host.TabStrip()->GetRect().GetBottom() + 1);

  // The number of requests so far shows that a second arrival does not even ask for another page,
  // rather than making one and dropping it.
  const std::size_t asked = m_tools.requests.size();
  Report(Messages::kDeviceArrival, 2);
  EXPECT_EQ(TabTitles(host).size(), 6u) << "a second arrival adds nothing";
  EXPECT_EQ(m_tools.requests.size(), asked);

  // The camera's page is shown when its camera leaves.
  host.TabStrip()->SetCurSel(5);
  // SetCurSel does not tell the owner, so the panel's part of a tab change is called here by hand.
  host.OnSelChange();
  // This is a copy of the weak reference, so it turns null by itself once the page is gone.
  const wxWeakRef<wxWindow> camera = m_tools.made[AttachmentTool::kCamera];
  ASSERT_EQ(host.PageShown(), camera.get());
  Report(Messages::kDeviceRemoveComplete, 0);
  EXPECT_EQ(TabTitles(host), kPictureTitles);
  EXPECT_FALSE(host.HasCameraPage());
  DispatchPendingEvents();
  EXPECT_FALSE(camera) << "the camera's page is destroyed";
  // DeleteItem leaves the strip with no selection when the selected tab goes, so a 0 here means
  // the panel chose the first tab itself.
  EXPECT_EQ(host.TabStrip()->GetCurSel(), 0);
  EXPECT_EQ(host.PageShown(), m_tools.made[AttachmentTool::kAnnotation].get());
  EXPECT_TRUE(host.PageShown()->IsShown());
  EXPECT_EQ(host.TabStrip()->GetRect(), fiveTabs);
}

// A camera plugged in before the panel opens sent its notice to no one: the panel counts as it opens.
TEST_F(AttachmentToolsHostTest, ACameraConnectedBeforeThePanelOpensHasItsPageAtOnce)
{
  // The count is set without Report, because no panel has registered yet and there is no target to
  // post to.
  m_devices.count = 1;
  kAttachmentToolsHostDlg& host = MakeHost(10);
  Titles six = kPictureTitles;
  six.push_back("Camera");
  ASSERT_EQ(TabTitles(host), six);
  ASSERT_TRUE(host.HasCameraPage());
  EXPECT_EQ(host.TabStrip()->GetRect(), ExpectedStrip(host)) << "six rows";
  EXPECT_EQ(host.TabStrip()->GetCurSel(), 0);
  EXPECT_EQ(host.PageShown(), m_tools.made[AttachmentTool::kAnnotation].get());
  EXPECT_FALSE(m_tools.made[AttachmentTool::kCamera]->IsShown());

  // The count is still 1, the camera already found at opening, so the notice must not lead to a
  // second page.
  Report(Messages::kDeviceArrival, 1);
  EXPECT_EQ(TabTitles(host).size(), 6u) << "its notice, arriving late, adds nothing";
  Report(Messages::kDeviceRemoveComplete, 0);
  EXPECT_EQ(TabTitles(host), kPictureTitles);
  EXPECT_FALSE(host.HasCameraPage());
}

TEST_F(AttachmentToolsHostTest, OnlyArrivalsAndRemovalsCountAndNoCountAboveZeroIsNoDevice)
{
  kAttachmentToolsHostDlg& host = MakeHost(10);
  // The cases run in order on one panel, and each starts from the page state the previous one
  // left. That is why the other kind of change with a count of 0 still expects a camera page: the
  // page stays from the case before, as such a change is ignored.
  struct Case {
    const char* name;
    WPARAM what;
    int count;
    bool camera;
  } const cases[] = {
      {"another kind of change", 0x0007, 1, false},
      {"an arrival without a camera", Messages::kDeviceArrival, 0, false},
      {"a negative count", Messages::kDeviceArrival, -1, false},
      {"an arrival", Messages::kDeviceArrival, 1, true},
      {"a removal that leaves a camera", Messages::kDeviceRemoveComplete, 1, true},
      {"another kind of change without a camera", 0x0007, 0, true},
      {"a removal with a negative count", Messages::kDeviceRemoveComplete, -2, false},
      {"a removal complete that finds one", Messages::kDeviceRemoveComplete, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_devices.count = c.count;
    // Calling the handler directly leaves the posting out, so this test is only about how the kind
    // of change and the count are judged.
    host.OnDeviceChange(c.what);
    EXPECT_EQ(host.HasCameraPage(), c.camera);
    EXPECT_EQ(host.TabStrip()->GetItemCount(), c.camera ? 6 : 5);
  }
}

TEST_F(AttachmentToolsHostTest, ACameraPageThatFailsIsTriedAgainAtTheNextArrival)
{
  kAttachmentToolsHostDlg& host = MakeHost(10);
  // The refusal is set after the panel is made and names the camera alone, so the five picture
  // tools keep their pages.
  m_tools.refused = {AttachmentTool::kCamera};
  Report(Messages::kDeviceArrival, 1);
  EXPECT_EQ(TabTitles(host), kPictureTitles);
  EXPECT_FALSE(host.HasCameraPage());

  m_tools.refused.clear();
  // The count is 1 again, as in the failed try: the retry depends on the page being absent, not on
  // the count having changed.
  Report(Messages::kDeviceArrival, 1);
  EXPECT_EQ(TabTitles(host).back(), "Camera");
  EXPECT_TRUE(host.HasCameraPage());
}

TEST_F(AttachmentToolsHostTest, EveryLiveHostHearsOfDevicesAndADestroyedOneIsSkipped)
{
  kAttachmentToolsHostDlg& first = MakeHost(10);
  kAttachmentToolsHostDlg& second = MakeHost(10);
  first.Destroy();
  DispatchPendingEvents();
  // The fake manager never drops a target, so the notice is also posted to any target the
  // destroyed panel had registered; the other panel must still receive its own.
  Report(Messages::kDeviceArrival, 1);
  EXPECT_TRUE(second.HasCameraPage());
}

TEST_F(AttachmentToolsHostTest, AMinimisedFrameOrAnEmptySizeLeavesTheLayout)
{
  kAttachmentToolsHostDlg& host = MakeHost(10);
  // Both rectangles are taken from the first layout; each rejected size must leave them exactly as
  // they are.
  const wxRect strip = host.TabStrip()->GetRect();
  const wxRect page = host.PageShown()->GetRect();
  struct Case {
    const char* name;
    wxSize size;
    bool minimised;
  } const cases[] = {
      {"minimised", wxSize(400, 900), true},
      {"no width", wxSize(0, 900), false},
      {"no height", wxSize(400, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.OnSizeChange(c.size, c.minimised);
    EXPECT_EQ(host.TabStrip()->GetRect(), strip);
    EXPECT_EQ(host.PageShown()->GetRect(), page);
  }
  // A size to lay out: the strip reaches across it, the page fills it below the strip.
  host.OnSizeChange(wxSize(400, 900), false);
  const wxRect laidOut = host.TabStrip()->GetRect();
  // The gap of 3 moves the strip right and down and is taken off the width, 400 - 3 = 397. The
  // height follows from the rows and not from the area, so it is the same as before.
  EXPECT_EQ(laidOut, wxRect(3, 3, 397, strip.height));
  EXPECT_EQ(host.PageShown()->GetRect(), wxRect(0, laidOut.GetBottom() + 1, 400, 900 - laidOut.GetBottom() - 1));
}

TEST_F(AttachmentToolsHostTest, TheIdleUpdateGoesOnToThePageShownOnly)
{
  kAttachmentToolsHostDlg& host = MakeHost(10);
  // The values 5 and 6 are there to be dropped: the fake page counts the update only if the panel
  // sends it on with zeros.
  MessageEvent update(Messages::kIdleUpdate, 5, 6);
  host.ProcessWindowEvent(update);
  auto* annotation = dynamic_cast<FakeToolPage*>(m_tools.made[AttachmentTool::kAnnotation].get());
  auto* rotation = dynamic_cast<FakeToolPage*>(m_tools.made[AttachmentTool::kRotation].get());
  ASSERT_NE(annotation, nullptr);
  ASSERT_NE(rotation, nullptr);
  EXPECT_EQ(annotation->idleUpdates, 1) << "sent with both parameters 0";
  EXPECT_EQ(rotation->idleUpdates, 0);

  kAttachmentToolsHostDlg& empty = MakeHost(3);
  MessageEvent again(Messages::kIdleUpdate, 0, 0);
  // ProcessWindowEvent returns true when a handler took the event, so a panel without pages must
  // still handle the message.
  EXPECT_TRUE(empty.ProcessWindowEvent(again)) << "answered without a page";
}

TEST_F(AttachmentToolsHostTest, WithoutAToolMakerTheHostHasNoPages)
{
  // This replaces the fixture's maker before the panel is made; the destructor later restores the
  // one from before the fixture, so nothing has to be undone here.
  InstallAttachmentToolMaker(nullptr);
  kAttachmentToolsHostDlg& host = MakeHost(10);
  // A panel without pages still counts as made, because IsMade looks only at whether the strip
  // exists.
  ASSERT_TRUE(host.IsMade());
  EXPECT_EQ(host.TabStrip()->GetItemCount(), 0);
  EXPECT_FALSE(host.TabStrip()->IsShown());
  EXPECT_EQ(host.PageShown(), nullptr);
  EXPECT_EQ(host.Name(), "Picture 1");
}

}  // namespace
}  // namespace attachment_tools_host_test
