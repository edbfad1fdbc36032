/*
 * Drives the map view by hand in a recording frame and compares what the view keeps with what the
 * frame was told. Some tests pass made-up notifications and map images straight to the view and
 * need no browser; those about searching, finding and closing first call OpenBrowser, which loads
 * a copied page into a real one. Page work arrives through the event loop, so such results are
 * awaited with DispatchUntil instead of being read at once. The last test goes through the shared
 * frame parts slot and puts back what it found there.
 */
#include "browser/bridge/CCefClientApp.h"
#include "browser/ui/map/CMapView.h"
#include "browser/ui/map/MapViewInstall.h"
#include "browser/ui/tests/PageScript.h"
#include "control/ui/frame/FrameParts.h"
#include "core/commands/BrowserNotifications.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/tables/BridgeScripts.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LogCapture.h"
#include "web/CefBrowserHost.h"
#include "web/CefListValue.h"
#include "wx/tests/WindowWaits.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/webview.h>

namespace {
// A frame that records what the map view tells it, and reads the map image's list while the call lasts.
class RecordingMapFrame : public wxFrame, public IEditorFrame {
public:
  RecordingMapFrame() : wxFrame(nullptr, wxID_ANY, "map frame", wxDefaultPosition, wxSize(700, 500)) {}

  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM) override
  {
    if (msg == Messages::kMapPageLoading)
      loadingBroadcasts.push_back(static_cast<int>(wParam));
  }
  LRESULT SendMessageForAnswer(UINT msg, WPARAM wParam, LPARAM) override
  {
    // Other messages answer 0 and leave no entry, so `images` holds map images alone.
    if (msg != Messages::kMapSaved)
      return 0;
    const auto* list = reinterpret_cast<const CefListValue*>(wParam);
    images.emplace_back(list->GetString(0), list->GetString(1));
    return imageAnswer;
  }
  PrintDevice* Qry_Printer() override { return nullptr; }
  void SetStatusPaneText(const std::string& text) override { statusTexts.push_back(text); }
  void SetMapPageLoading(int bits) override { loading = bits; }
  int Qry_MapPageLoading() const override { return loading; }

  std::vector<int> loadingBroadcasts;
  std::vector<std::pair<std::string, std::string>> images;
  std::vector<std::string> statusTexts;
  LRESULT imageAnswer = 1;
  // Starts at a value no test sends, so a loading state that never reached the frame shows up.
  int loading = -1;
};

const std::chrono::seconds kMapViewBound(60);

// The page's own argument order: success at 0, the text "e" at 2, the image at 3, with position 1
// left unset. The view repacks this for the frame, which finds "e" at 0 and the image data at 1.
CefListValue MapSave(bool success, const std::string& image)
{
  CefListValue save;
  save.SetBool(0, success);
  save.SetString(2, "e");
  save.SetString(3, image);
  return save;
}

class MapViewTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_frame = new RecordingMapFrame;
    m_frame->Show();
    m_view = new CMapView(m_frame, wxRect(0, 0, 600, 400), nullptr);
    m_view->Show();
  }
  void TearDown() override
  {
    // The view is the frame's child and goes with it, so it is not deleted separately.
    DestroyAndDispatch(m_frame);
  }

  // The view's browser on the map test page, loaded.
  bool OpenBrowser()
  {
    const std::filesystem::path page =
        std::filesystem::path(std::getenv("QUENDA_SOURCE_DIR")) / "tests/data/web/map-test-page.html";
    const std::filesystem::path target = std::filesystem::path(m_globals->GetPgmFldr()) / "Map/index.html";
    std::filesystem::create_directories(target.parent_path());
    // copy_file fails when the target exists, so a test can call OpenBrowser only once for its
    // program folder. The page must be in place before OnInitialUpdate starts the browser.
    std::filesystem::copy_file(page, target);
    m_view->OnInitialUpdate();
    // The steps short-circuit: if creation did not start, no time is spent waiting for a browser
    // or a page. The title alone is not enough, as it can arrive while the page still loads; bit 1
    // of the loading state must be clear too.
    const bool loaded =
        m_view->IsBrowserCreationStarted() && DispatchUntil([&] { return m_view->HasBrowser(); }, kMapViewBound) &&
        DispatchUntil([&] { return m_view->Title() == "map test page" && (m_view->LoadingState() & 1) == 0; },
                      kMapViewBound);
    // A failed expectation in a helper does not end the test, so the result is also returned for
    // callers to assert.
    EXPECT_TRUE(loaded) << m_view->IsBrowserCreationStarted() << m_view->HasBrowser() << " " << m_view->Title() << " "
                        << m_view->LoadingState();
    return loaded;
  }

  LRESULT Notify(BrowserNotification notification) { return m_view->OnBrowserNotification(notification); }

  wxWebView* Page() const
  {
    // Null without a browser; callers dereference it, so OpenBrowser must have succeeded first.
    return dynamic_cast<wxWebView*>(CefBrowserHost::BrowserWindow(m_view->BrowserIdentifier()));
  }

  TempGlobals m_globals;
  // The find dialog's data belongs to whoever makes the dialog, and outlives it.
  wxFindReplaceData m_findData;
  RecordingMapFrame* m_frame = nullptr;
  CMapView* m_view = nullptr;
};

TEST_F(MapViewTest, NotificationsAreMirroredAndTheFrameToldOfTheLoadingState)
{
  EXPECT_EQ(Notify({.id = Messages::kMapTitleChange, .text = "T"}), 0);
  EXPECT_EQ(Notify({.id = Messages::kMapAddressChange, .text = "quenda://program/Map/index.html"}), 0);
  EXPECT_EQ(m_view->Title(), "T");
  EXPECT_EQ(m_view->Address(), "quenda://program/Map/index.html");
  Notify({.id = Messages::kMapStatusText, .text = "a link"});
  EXPECT_EQ(m_frame->statusTexts, std::vector<std::string>{"a link"});

  Notify({.id = Messages::kMapLoadingState, .number = 1 | 2});
  EXPECT_EQ(m_frame->loading, 3);
  Notify({.id = Messages::kMapLoadingState, .number = 2});
  EXPECT_EQ(m_frame->loading, 2);
  // The broadcast runs opposite to the low bit: state 3 has it set and sends 0, state 2 has it
  // clear and sends 1. The frame's own flag takes the bits unchanged.
  EXPECT_EQ(m_frame->loadingBroadcasts, (std::vector<int>{0, 1}));

  // Popups and navigations go on; the client keeps them out of the bridged browser.
  EXPECT_EQ(Notify({.id = Messages::kMapPopupAddress, .text = "https://elsewhere/"}), 0);
  EXPECT_EQ(Notify({.id = Messages::kMapPopupWindow}), 0);
  EXPECT_EQ(Notify({.id = Messages::kMapBeforeNavigate, .text = "quenda://program/Map/next.html"}), 0);
  // The address is taken over when the navigation is announced, before any page has loaded.
  EXPECT_EQ(m_view->Address(), "quenda://program/Map/next.html");

  // A pair of false values disables and unchecks the command, whereas nullopt leaves its state to
  // others.
  for (UINT command : {Commands::kDrawingProperties, Commands::kLayerProperties})
    EXPECT_EQ(m_view->CommandState(command), (std::pair{false, false})) << command;
  EXPECT_EQ(m_view->CommandState(Commands::kDrawingProperties + 1), std::nullopt);
}

TEST_F(MapViewTest, DownloadsShowTheirProgressInTheFirstPane)
{
  DownloadInfo download;
  // 1024 bytes read as 1.0 KB with one decimal, 1024 * 1024 as 1.00 MB with two.
  download.receivedBytes = 1024;
  download.totalBytes = 1048576;
  Notify({.id = Messages::kMapDownloadProgress, .download = &download});
  // The byte counts stay at 1024 of 1048576, so the completion flag alone decides the second text.
  download.complete = 1;
  Notify({.id = Messages::kMapDownloadProgress, .download = &download});
  EXPECT_EQ(m_frame->statusTexts,
            (std::vector<std::string>{"Downloading file. Received 1.0 KB of 1.00 MB.", "File Download Complete."}));
}

TEST_F(MapViewTest, TheMapImageGoesToTheFrameAsItsBase64Data)
{
  LogCapture log;
  m_view->OnSaveMap(0, MapSave(true, "data:image/png;base64,QUJD"));
  m_view->OnSaveMap(0, MapSave(true, "data:image/png;base64,"));
  // This prefix is one character longer than the PNG one, so a cut at a fixed length would leave
  // the comma in front of "/9j/".
  m_view->OnSaveMap(0, MapSave(true, "data:image/jpeg;base64,/9j/"));
  m_view->OnSaveMap(0, MapSave(false, "data:image/png;base64,QUJD"));
  // Four saves give three images: the unsuccessful one never reaches the frame, while an empty
  // image still does.
  EXPECT_EQ(m_frame->images,
            (std::vector<std::pair<std::string, std::string>>{{"e", "QUJD"}, {"e", ""}, {"e", "/9j/"}}));
  EXPECT_EQ(log.Text().find("Error saving map image to drawing"), std::string::npos);
  // A frame that asked for no image answers 0.
  m_frame->imageAnswer = 0;
  // Text without a data prefix is passed on whole; the error is logged because of the frame's
  // answer of 0.
  m_view->OnSaveMap(0, MapSave(true, "short"));
  EXPECT_EQ(m_frame->images.back(), (std::pair<std::string, std::string>{"e", "short"}));
  EXPECT_NE(log.Text().find("ERR "), std::string::npos);
  EXPECT_NE(log.Text().find("Error saving map image to drawing"), std::string::npos);
}

TEST_F(MapViewTest, WithoutABrowserSearchFindAndCloseDoNothing)
{
  EXPECT_FALSE(m_view->HasBrowser());
  // A search page is given here, so the missing browser is what keeps the address empty.
  m_view->SearchFailedHost("http://search.test/#q=", "http://h/");
  EXPECT_EQ(m_view->Address(), "");
  m_findData.SetFlags(wxFR_DOWN);
  auto* dialog = new wxFindReplaceDialog(m_view, &m_findData, "Find");
  m_view->AttachFindDialog(dialog);
  wxFindDialogEvent next(wxEVT_FIND_NEXT, dialog->GetId());
  next.SetEventObject(dialog);
  next.SetFindString("map");
  dialog->GetEventHandler()->ProcessEvent(next);
  // A find that reaches no browser does not count as started, so a later one would still begin
  // afresh.
  EXPECT_FALSE(m_view->IsSearchStarted());
  m_view->CloseBrowser();
  // The view keeps a plain pointer to the dialog, so it is detached before the dialog is
  // destroyed.
  m_view->AttachFindDialog(nullptr);
  dialog->Destroy();
}

TEST_F(MapViewTest, AFailedHostIsSearchedForOnTheSearchPageGiven)
{
  ASSERT_TRUE(OpenBrowser());
  // The shipped search page is empty: the address stays on the machine.
  Notify({.id = Messages::kMapHostNotResolved, .text = "https://h/"});
  EXPECT_EQ(m_view->Address(), "quenda://program/Map/index.html");
  m_view->SearchFailedHost("http://search.test/#q=", "https://h/");
  EXPECT_TRUE(DispatchUntil([&] { return m_view->Address() == "http://search.test/#q=h"; }, kMapViewBound))
      << m_view->Address();
}

TEST_F(MapViewTest, FindNextContinuesUntilTheDialogCloses)
{
  ASSERT_TRUE(OpenBrowser());
  m_findData.SetFlags(wxFR_DOWN | wxFR_MATCHCASE);
  auto* dialog = new wxFindReplaceDialog(m_view, &m_findData, "Find");
  m_view->AttachFindDialog(dialog);
  // Each event carries its own flags, so a step can change the case option while the dialog's data
  // keeps the match-case flag.
  const auto send = [&](wxEventType type, const char* text, int flags) {
    wxFindDialogEvent event(type, dialog->GetId());
    event.SetEventObject(dialog);
    event.SetFindString(text);
    event.SetFlags(flags);
    dialog->GetEventHandler()->ProcessEvent(event);
  };
  const auto selection = [&] { return RunPageScript(*Page(), "String(window.getSelection())"); };
  send(wxEVT_FIND_NEXT, "map", wxFR_DOWN | wxFR_MATCHCASE);
  EXPECT_TRUE(m_view->IsSearchStarted());
  EXPECT_TRUE(DispatchUntil([&] { return selection() == "map"; }, kMapViewBound)) << selection();
  send(wxEVT_FIND_NEXT, "map", wxFR_DOWN | wxFR_MATCHCASE);
  EXPECT_TRUE(m_view->IsSearchStarted());
  send(wxEVT_FIND_CLOSE, "", 0);
  EXPECT_FALSE(m_view->IsSearchStarted());
  EXPECT_TRUE(DispatchUntil([&] { return selection().empty(); }, kMapViewBound)) << selection();
  // A new search starts afresh and honours the case option.
  m_view->AttachFindDialog(dialog);
  send(wxEVT_FIND_NEXT, "MAP", wxFR_DOWN | wxFR_MATCHCASE);
  // A miss produces nothing to wait for, so events are dispatched for the full 300 ms before the
  // selection is checked.
  DispatchUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(selection(), "");
  // The page has the word in lower case: "MAP" selects nothing with match case, and "map" without
  // it.
  send(wxEVT_FIND_NEXT, "MAP", wxFR_DOWN);
  EXPECT_TRUE(DispatchUntil([&] { return selection() == "map"; }, kMapViewBound)) << selection();
  m_view->AttachFindDialog(nullptr);
  EXPECT_EQ(m_view->FindDialog(), nullptr);
  dialog->Destroy();
}

TEST_F(MapViewTest, ClosingTheViewClosesItsBrowser)
{
  ASSERT_TRUE(OpenBrowser());
  // Read before closing, because the view lets go of its browser at once while the host drops it
  // later, in the event loop.
  const int identifier = m_view->BrowserIdentifier();
  m_view->Close(true);
  EXPECT_FALSE(m_view->HasBrowser());
  EXPECT_TRUE(DispatchUntil([&] { return CefBrowserHost::FindBrowser(identifier) == nullptr; }, kMapViewBound));
}

TEST_F(MapViewTest, TheFramesViewMakerMakesTheMapViewAfterStartUp)
{
  const FrameParts previous = FramePartsSlot().Get();
  // Starts from the default parts, so a map maker installed earlier cannot make the test pass.
  FramePartsSlot().Set(DefaultFrameParts());
  InstallMapView();
  // The second install finds its own maker in the slot and returns, so the maker does not wrap
  // itself.
  InstallMapView();
  EXPECT_TRUE(IsMapViewInstalled());
  std::unique_ptr<IFrameView> part =
      FramePartsSlot().Get().view(FrameView::Map, m_frame, wxRect(0, 0, 300, 200), nullptr, nullptr);
  // Restored before the assertions, since a failed ASSERT leaves the function and would keep the
  // changed parts for later tests.
  FramePartsSlot().Set(previous);
  ASSERT_NE(part, nullptr);
  EXPECT_NE(dynamic_cast<CMapView*>(part->Window()), nullptr);
  // The browser is announced through the event loop, which has not run since the view was made.
  EXPECT_FALSE(part->HasBrowser());
}
}  // namespace
