// The map view in a real editor frame after start-up's install: the frame makes it for the map
// capture, 1893 loads the map page, 1884 shows and activates the view and hands the map layer options
// to the page, 1890 has the page save its image, which comes back as 1887 and returns the frame to
// the diagram editor.
#include "browser/bridge/CCefClientApp.h"
#include "browser/bridge/CCefV8HandlerMap.h"
#include "browser/ui/map/CMapView.h"
#include "browser/ui/map/MapViewInstall.h"
#include "browser/ui/tests/MapOptionsMessage.h"
#include "browser/ui/tests/PageScript.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "core/commands/WindowMessages.h"
#include "core/tables/BridgeScripts.h"
#include "core/testing/TempGlobals.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LogCapture.h"
#include "web/CefBrowserHost.h"
#include "web/CefProcessMessage.h"
#include "wx/tests/WindowWaits.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/webview.h>

namespace map_frame_test {
namespace {

const std::chrono::seconds kMapFrameBound(60);

using MapFrame = BuiltEditorFrame;

class MapFrameTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const std::filesystem::path page =
        std::filesystem::path(std::getenv("QUENDA_SOURCE_DIR")) / "tests/data/web/map-test-page.html";
    const std::filesystem::path target = std::filesystem::path(m_globals->GetPgmFldr()) / "Map/index.html";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(page, target);
    m_previousParts = FramePartsSlot().Get();
    InstallMapView();
    m_document = std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>());
    m_document->m_bAutoDelete = false;
    m_frame = new MapFrame(m_document.get());
  }
  void TearDown() override
  {
    DestroyAndDispatch(m_frame);
    FramePartsSlot().Set(m_previousParts);
  }

  std::string Run(const std::string& script) const
  {
    return RunPageScript(*dynamic_cast<wxWebView*>(CefBrowserHost::BrowserWindow(m_view->BrowserIdentifier())),
                         script);
  }

  TempGlobals m_globals;
  LogCapture m_log;
  FrameParts m_previousParts;
  std::unique_ptr<CCasebookDoc> m_document;
  MapFrame* m_frame = nullptr;
  CMapView* m_view = nullptr;
};

TEST_F(MapFrameTest, TheFrameDrivesTheMapPageThroughTheView)
{
  ASSERT_EQ(m_frame->Build(), 0);
  ASSERT_TRUE(m_frame->CreateWndMapCapture());
  m_view = dynamic_cast<CMapView*>(m_frame->GetView(FrameView::Map)->Window());
  ASSERT_NE(m_view, nullptr) << "the frame made the real view";
  ASSERT_TRUE(DispatchUntil([&] { return m_view->HasBrowser(); }, kMapFrameBound));

  // 1893: the map page of the program folder, whose functions register themselves.
  m_frame->SendMessage(Messages::kMapLoadPage, 0, 0);
  ASSERT_TRUE(DispatchUntil(
      [&] {
        const CCefV8HandlerMap* handler = CCefClientApp::Get().GetMapHandler(m_view->BrowserIdentifier());
        return handler && handler->HasInitFunction() && handler->HasUpdateFunction();
      },
      kMapFrameBound));

  // 1884: the view shows, enters itself in the frame's record and hands the options to the page.
  const CefProcessMessage options = MapOptionsMessage();
  m_frame->SendMessage(Messages::kMapShow, reinterpret_cast<WPARAM>(&options), 0);
  EXPECT_TRUE(m_view->IsShown());
  EXPECT_EQ(m_frame->ActiveMapView().activeView, m_view);
  ASSERT_TRUE(DispatchUntil([&] { return Run("String(mapPage.calls.length)") == "2"; }, kMapFrameBound));
  EXPECT_EQ(Run("JSON.stringify(mapPage.calls)"),
            R"([{"f":"MapInit","o":{"server":"S","service":"wms","layers":"L","format":"image/png",)"
            R"("version":"1.3.0","minZoom":3,"maxZoom":17,"attribution":"A"},"self":"window"},)"
            R"({"f":"MapUpdate","o":{"center":[52.5,13.4],"maxZoom":17},"self":"owner"}])");

  // 1890: the page saves its image; the frame takes it (1887) and leaves the map view.
  m_frame->SendMessage(Messages::kMapSaveImage, 0, 0);
  ASSERT_TRUE(DispatchUntil([&] { return !m_view->IsShown(); }, kMapFrameBound));
  EXPECT_EQ(m_log.Text().find("Error saving map image to drawing"), std::string::npos);
}

TEST_F(MapFrameTest, OptionsWithoutABrowserReachNoPage)
{
  ASSERT_EQ(m_frame->Build(), 0);
  ASSERT_TRUE(m_frame->CreateWndMapCapture());
  m_view = dynamic_cast<CMapView*>(m_frame->GetView(FrameView::Map)->Window());
  ASSERT_NE(m_view, nullptr);
  // Before the browser arrives the request is not passed and nothing fails.
  const CefProcessMessage options = MapOptionsMessage();
  m_view->PassRequest(options, [](bool) { FAIL() << "no page answered"; });
  m_view->OnActivateView(true);
  EXPECT_EQ(m_frame->ActiveMapView().activeView, m_view);
  m_view->OnActivateView(false);
  EXPECT_EQ(m_frame->ActiveMapView().activeView, nullptr);
}

}  // namespace
}  // namespace map_frame_test
