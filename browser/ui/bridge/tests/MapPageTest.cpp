/*
 * Opens a map page in a browser window and checks the traffic between program and page: map
 * options end as calls of the page's MapInit and MapUpdate, and the page's image comes back as a
 * map save message. The fixture copies a test page into the temporary program folder, creates the
 * browser and goes on once the page has reported its load and registered its functions. Tests then
 * send options with Apply, read what the page recorded with Run, or search the messages the client
 * kept. Waits dispatch events until a condition holds or the shared bound runs out.
 */
#include "browser/bridge/CCefClientApp.h"
#include "browser/bridge/CCefV8HandlerMap.h"
#include "browser/ui/tests/MapOptionsMessage.h"
#include "browser/ui/tests/PageScript.h"
#include "core/tables/BridgeScripts.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/DispatchUntil.h"
#include "web/CefBrowserHost.h"
#include "web/ProgramPages.h"
#include "wx/tests/WindowWaits.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/webview.h>

namespace {
// The map browser's client as far as the page's messages go: it keeps them all.
class MapPageClient : public CefClient {
public:
  // Stays 0 until the browser exists, which SetUp takes as the sign to go on. Browser and Handler
  // look things up by this number, so neither is of use earlier.
  void OnAfterCreated(CefBrowser& browser) override { identifier = browser.GetIdentifier(); }
  bool OnProcessMessageReceived(CefBrowser&, const CefProcessMessage& message) override
  {
    messages.push_back(message);
    return true;
  }
  void OnBeforeClose(CefBrowser&) override {}

  int Count(std::string_view name) const
  {
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(), [&](const auto& m) { return m.name == name; }));
  }

  int identifier = 0;
  std::vector<CefProcessMessage> messages;
};

const std::chrono::seconds kMapPageBound(60);

class MapPage : public ::testing::Test {
protected:
  void SetUp() override
  {
    const std::filesystem::path page =
        std::filesystem::path(std::getenv("QUENDA_SOURCE_DIR")) / "tests/data/web/map-test-page.html";
    // The page has to lie here before the browser is created, because its load is the first one
    // SetUp waits for.
    const std::filesystem::path target = std::filesystem::path(m_globals->GetPgmFldr()) / "Map/index.html";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(page, target);
    m_frame = new wxFrame(nullptr, wxID_ANY, "map", wxDefaultPosition, wxSize(600, 500));
    m_frame->Show();
    ASSERT_TRUE(CCefClientApp::Get().CreateMapBrowser(m_frame, RECT{0, 0, 500, 400}, m_client));
    ASSERT_TRUE(DispatchUntil([&] { return m_client->identifier != 0; }, kMapPageBound));
    ASSERT_TRUE(WaitForPage(1, true));
  }
  void TearDown() override
  {
    DestroyAndDispatch(m_frame);
  }

  CefBrowser& Browser() const { return *CefBrowserHost::FindBrowser(m_client->identifier); }
  CCefV8HandlerMap* Handler() const { return CCefClientApp::Get().GetMapHandler(m_client->identifier); }

  // Waits for the load of that number to report itself and its registrations to arrive.
  bool WaitForPage(int load, bool both)
  {
    return DispatchUntil(
        [&] {
          // The handler is looked up on each pass, since it may not be there yet. The count of
          // loads runs over the whole test, so the second page is awaited with 2. Comparing with
          // both, rather than just asking for MapUpdate, makes the wait for an init-only page last
          // until no update function is registered.
          const CCefV8HandlerMap* handler = Handler();
          return m_client->Count(kBridgeMessageLoadCompleted) >= load && handler && handler->HasInitFunction() &&
                 handler->HasUpdateFunction() == both;
        },
        kMapPageBound);
  }

  std::string Run(const std::string& script) const
  {
    return RunPageScript(*dynamic_cast<wxWebView*>(CefBrowserHost::BrowserWindow(m_client->identifier)), script);
  }

  std::optional<bool> Apply()
  {
    // Stays empty when no answer comes within the bound, so a comparison with true or with false
    // fails in that case too.
    std::optional<bool> result;
    EXPECT_TRUE(CCefClientApp::Get().SendRenderProcessMessage(Browser(), MapOptionsMessage(),
                                                              [&](bool applied) { result = applied; }));
    DispatchUntil([&] { return result.has_value(); }, kMapPageBound);
    return result;
  }

  TempGlobals m_globals;
  wxFrame* m_frame = nullptr;
  std::shared_ptr<MapPageClient> m_client = std::make_shared<MapPageClient>();
};

TEST_F(MapPage, OptionsCallMapInitAndThenMapUpdateWithTheirObjects)
{
  EXPECT_EQ(Apply(), true);
  EXPECT_EQ(Run("JSON.stringify(mapPage.calls)"),
            R"([{"f":"MapInit","o":{"server":"S","service":"wms","layers":"L","format":"image/png",)"
            R"("version":"1.3.0","minZoom":3,"maxZoom":17,"attribution":"A"},"self":"window"},)"
            R"({"f":"MapUpdate","o":{"center":[52.5,13.4],"maxZoom":17},"self":"owner"}])");
  // Anything but the boolean true from MapUpdate, the last function called, is a failure.
  Run("mapPage.updateAnswer = 'true'");
  EXPECT_EQ(Apply(), false);
  Run("mapPage.updateAnswer = true; MapInit = null");
  EXPECT_EQ(Apply(), true);
  // Three calls of Apply with two page functions each make 6. The last one still counted two
  // although the script had set MapInit to null: the registered function is called, not whatever
  // the name holds now.
  EXPECT_EQ(Run("String(mapPage.calls.length)"), "6");
}

TEST_F(MapPage, OptionsReachOnlyTheFunctionsOfTheNewestPage)
{
  Browser().LoadURL(ProgramPageUrl("Map/index.html?only=init"));
  ASSERT_TRUE(WaitForPage(2, false));
  // With MapInit alone nothing is called, MapInit included.
  EXPECT_FALSE(Handler()->ApplyLayerOptions(Browser(), MapOptionsMessage().arguments));
  EXPECT_EQ(Run("String(mapPage.calls.length)"), "0");

  Browser().LoadURL(ProgramPageUrl("Map/index.html"));
  ASSERT_TRUE(WaitForPage(3, true));
  EXPECT_EQ(Apply(), true);
  // The reload gave the page a new, empty list, so one Apply leaves exactly one pair.
  EXPECT_EQ(Run("mapPage.calls.map(function (c) { return c.f; }).join()"), "MapInit,MapUpdate");
}

TEST_F(MapPage, RegisterIgnoresWhatIsNotOneNamedFunction)
{
  // In turn: a function without a name, two arguments, something that is no function, and a
  // function with another name. None may displace the two registered at load.
  Run("register(function () {}); register(MapInit, MapUpdate); register(7); register(function Other() {})");
  EXPECT_EQ(Apply(), true);
  EXPECT_EQ(Run("mapPage.calls.map(function (c) { return c.f; }).join()"), "MapInit,MapUpdate");
}

TEST_F(MapPage, TheMapImageReachesTheClientAsMapSave)
{
  Run("SaveImage()");
  ASSERT_TRUE(DispatchUntil([&] { return m_client->Count(kBridgeMessageMapSave) == 1; }, kMapPageBound));
  const auto save = std::find_if(m_client->messages.begin(), m_client->messages.end(),
                                 [](const auto& m) { return m.name == kBridgeMessageMapSave; });
  EXPECT_TRUE(save->arguments.GetBool(0));
  EXPECT_EQ(save->arguments.GetType(1), VTYPE_NULL);
  EXPECT_EQ(save->arguments.GetString(2), "e");
  EXPECT_EQ(save->arguments.GetString(3), "data:image/png;base64,QUJD");
}

// A picture the program folder lacks and an address that leads out of the page folders both answer
// "not found" to the page, which goes on.
TEST_F(MapPage, AMissingPictureAndARefusedAddressAnswerNotFound)
{
  Run("mapPage.probe = [];"
      "var picture = new Image();"
      "picture.onload = function () { mapPage.probe.push('picture loaded'); };"
      "picture.onerror = function () { mapPage.probe.push('picture missing'); };"
      "picture.src = 'missing.png';"
      "fetch('" + ProgramPageUrl("Zarnik/../../../etc/hostname") + "')"
      ".then(function (r) { mapPage.probe.push('fetched ' + r.status); },"
      "      function () { mapPage.probe.push('fetch refused'); });");
  // The picture and the fetch finish in either order, so the wait counts the outcomes and the
  // comparison sorts them first.
  ASSERT_TRUE(DispatchUntil([&] { return Run("String(mapPage.probe.length)") == "2"; }, kMapPageBound));
  EXPECT_EQ(Run("mapPage.probe.sort().join()"), "fetch refused,picture missing");
  EXPECT_EQ(Apply(), true) << "the page goes on";
}
}  // namespace
