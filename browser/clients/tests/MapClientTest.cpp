#include "browser/bridge/tests/RecordingBrowser.h"
#include "browser/clients/CCefClientHandlerMap.h"
#include "browser/clients/CertificateWarning.h"
#include "browser/clients/tests/RecordingPrompter.h"
#include "browser/clients/tests/RecordingViews.h"
#include "core/commands/BrowserNotifications.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using namespace Messages;

class MapClient : public ::testing::Test {
protected:
  RecordingMapView view;
  CCefClientHandlerMap client{view};
  RecordingBrowser browser{7};
};

TEST_F(MapClient, TellsTheViewOfCreationLoadsAndWhatThePageShows)
{
  client.OnAfterCreated(browser);
  client.OnLoadingStateChange(browser, true, false, false);
  client.OnLoadStart(browser);
  client.OnAddressChange(browser, "http://127.0.0.1:8/a");
  client.OnTitleChange(browser, "Karte");
  client.OnStatusMessage(browser, "http://127.0.0.1:8/link");
  client.OnLoadEnd(browser, 404);
  client.OnLoadingStateChange(browser, false, true, true);
  EXPECT_EQ(view.Ids(), (std::vector<UINT>{kMapBrowserCreated, kMapLoadingState, kMapLoadStart, kMapAddressChange,
                                           kMapTitleChange, kMapStatusText, kMapLoadEnd, kMapLoadingState}));
  const auto& n = view.notifications;
  EXPECT_EQ(n[0].number, 7);
  EXPECT_TRUE(n[0].hasBrowser);
  EXPECT_EQ(n[1].number, 1);
  EXPECT_EQ(n[3].text, "http://127.0.0.1:8/a");
  EXPECT_EQ(n[4].text, "Karte");
  EXPECT_EQ(n[5].text, "http://127.0.0.1:8/link");
  EXPECT_EQ(n[6].number, 404);
  EXPECT_EQ(n[7].number, 2 | 4);
}

TEST_F(MapClient, ReportsOnlyAHostNameThatDoesNotResolve)
{
  client.OnLoadError(browser, CefLoadError::Other, "http://127.0.0.1:1/refused");
  EXPECT_TRUE(view.notifications.empty());
  client.OnLoadError(browser, CefLoadError::HostNotResolved, "http://nowhere.invalid/x?q=1");
  ASSERT_EQ(view.Ids(), std::vector<UINT>{kMapHostNotResolved});
  EXPECT_EQ(view.notifications[0].text, "http://nowhere.invalid/x?q=1");
}

struct PopupCase {
  const char* name;
  LRESULT firstAnswer;
  LRESULT secondAnswer;
  std::vector<UINT> asked;
  bool logged;
};

class MapClientPopups : public MapClient, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(MapClientPopups, AskTheViewTwiceAndNeverOpen)
{
  const PopupCase& c = GetParam();
  LogCapture log;
  view.answers = {{kMapPopupAddress, c.firstAnswer}, {kMapPopupWindow, c.secondAnswer}};
  client.OnBeforePopup(browser, "http://127.0.0.1:8/popup", "_blank");
  EXPECT_EQ(view.Ids(), c.asked);
  EXPECT_EQ(view.notifications[0].text, "http://127.0.0.1:8/popup");
  EXPECT_EQ(view.notifications[0].features, "_blank");
  EXPECT_EQ(log.Text().find("Refused a popup of browser 7 to http://127.0.0.1:8/popup") != std::string::npos, c.logged)
      << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MapClientPopups,
    ::testing::Values(PopupCase{"cancelled_first", 1, 0, {kMapPopupAddress}, false},
                      PopupCase{"cancelled_second", 0, 1, {kMapPopupAddress, kMapPopupWindow}, false},
                      PopupCase{"allowed_yet_refused", 0, 0, {kMapPopupAddress, kMapPopupWindow}, true},
                      PopupCase{"other_answer_is_no_cancel", 2, 0, {kMapPopupAddress, kMapPopupWindow}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct NavigationCase {
  const char* name;
  const char* url;
  bool redirect;
  bool startedByPage;
  LRESULT answer;
  bool cancelled;
  bool logged;
};

class MapClientNavigation : public MapClient, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(MapClientNavigation, AsksTheViewThenKeepsThePageOnTheModulesPages)
{
  const NavigationCase& c = GetParam();
  LogCapture log;
  view.answers = {{kMapBeforeNavigate, c.answer}};
  EXPECT_EQ(client.OnBeforeBrowse(browser, c.url, c.redirect, c.startedByPage), c.cancelled);
  ASSERT_EQ(view.Ids(), std::vector<UINT>{kMapBeforeNavigate});
  EXPECT_EQ(view.notifications[0].text, c.url);
  EXPECT_EQ(view.notifications[0].flag, c.redirect ? 1 : 0);
  EXPECT_EQ(log.Text().find("Refused the page's navigation of browser 7") != std::string::npos, c.logged);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MapClientNavigation,
    ::testing::Values(
        NavigationCase{"view_cancels_own_page", "quenda://program/Map/index.html", false, true, 1, true, false},
        NavigationCase{"view_allows_own_page", "quenda://program/Map/other.html", false, true, 0, false, false},
        NavigationCase{"module_load_elsewhere_goes_on", "http://127.0.0.1:8/", false, false, 0, false, false},
        NavigationCase{"module_load_redirect_goes_on", "http://127.0.0.1:8/b", true, false, 0, false, false},
        NavigationCase{"page_leaves_the_scheme", "https://example.org/", false, true, 0, true, true},
        NavigationCase{"page_redirected_away", "https://example.org/r", true, true, 0, true, true},
        NavigationCase{"view_cancels_before_refusal", "https://example.org/", false, true, 1, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CredentialsCase {
  const char* name;
  LRESULT answer;
  const char* user;
  const char* password;
  bool continues;
};

class MapClientCredentials : public MapClient, public ::testing::WithParamInterface<CredentialsCase> {};

TEST_P(MapClientCredentials, ContinueOnlyWhenTheViewAnswersZero)
{
  const CredentialsCase& c = GetParam();
  view.answers = {{kMapCredentials, c.answer}};
  view.fillCredentials = [&c](AuthInfo& info) {
    info.userName = c.user;
    info.password = c.password;
  };
  std::string user = "old";
  std::string password = "old";
  EXPECT_EQ(client.GetAuthCredentials(browser, "127.0.0.1", 8080, "r", user, password), c.continues);
  ASSERT_EQ(view.Ids(), std::vector<UINT>{kMapCredentials});
  const AuthInfo& asked = *view.notifications[0].auth;
  EXPECT_EQ(asked.host, "127.0.0.1");
  EXPECT_EQ(asked.realm, "r");
  EXPECT_EQ(asked.userName, "");
  EXPECT_EQ(asked.password, "");
  if (c.continues) {
    EXPECT_EQ(user, c.user);
    EXPECT_EQ(password, c.password);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, MapClientCredentials,
                         ::testing::Values(CredentialsCase{"unhandled_continues_empty", 0, "", "", true},
                                           CredentialsCase{"view_fills_them_in", 0, "ann", "s3cret", true},
                                           CredentialsCase{"one_refuses", 1, "ann", "s3cret", false},
                                           CredentialsCase{"any_other_refuses", -1, "", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapClient, WarnsOnceOfAnUntrustedCertificateWithTheWholeAddressAndAnOkButtonOnly)
{
  LogCapture log;
  MessageBoxRecorder boxes(IDYES);
  const std::string url = "https://127.0.0.1:4443/tiles/1/2/3.png?key=a%20b#frag";
  client.OnCertificateError(browser, url);
  ASSERT_EQ(boxes.shown.size(), 1u);
  const std::string& text = boxes.shown[0].first;
  EXPECT_EQ(boxes.shown[0].second & MB_TYPEMASK, MB_OK);
  EXPECT_NE(text.find(" You attempted to reach \"" + url + "\"but the server presented"), std::string::npos) << text;
  EXPECT_TRUE(text.starts_with("The site's security certificate is not trusted!\n\n"));
  EXPECT_NE(text.find("which the browser cannot rely on for identity information"), std::string::npos);
  EXPECT_TRUE(
      text.ends_with("\n\nYou should not proceed, especially if you have never seen this warning before for "
                     "this site."));
  EXPECT_NE(log.Text().find(url), std::string::npos);
  EXPECT_TRUE(view.notifications.empty());
}

TEST_F(MapClient, HandsMapSaveToTheViewAndLeavesOtherMessages)
{
  CefListValue list;
  list.SetBool(0, true);
  list.SetString(2, "image");
  EXPECT_TRUE(client.OnProcessMessageReceived(browser, {"map_save", list}));
  EXPECT_FALSE(client.OnProcessMessageReceived(browser, {"update_toolbar", list}));
  EXPECT_FALSE(client.OnProcessMessageReceived(browser, {"map_saved", list}));
  ASSERT_EQ(view.saves.size(), 1u);
  EXPECT_EQ(view.saves[0].first, 0);
  EXPECT_EQ(view.saves[0].second, list);
}

TEST_F(MapClient, ProposesADownloadInTheDocumentsFolderUnderItsCleanedName)
{
  TempFolder home;
  const auto documents = home.Path() / "Docs";
  ScopedEnv env("QUENDA_DOCUMENTS_DIR", documents.string());
  {
    RecordingPrompter prompter((home.Path() / "chosen.bin").string());
    EXPECT_EQ(client.OnBeforeDownload(browser, "../../evil/map.kml"), home.Path() / "chosen.bin");
    ASSERT_EQ(prompter.requests.size(), 1u);
    EXPECT_TRUE(prompter.requests[0].save);
    EXPECT_EQ(prompter.requests[0].fileName, (documents / "map.kml").string());
    // The folder is made for the proposal.
    EXPECT_TRUE(std::filesystem::is_directory(documents));
  }
  RecordingPrompter cancelling("");
  EXPECT_EQ(client.OnBeforeDownload(browser, "map.kml"), std::nullopt);
}

TEST_F(MapClient, ProposesNothingWhenTheDocumentsFolderCannotBeMade)
{
  TempFolder home;
  WriteWholeFile(home / "file", "x");
  ScopedEnv env("QUENDA_DOCUMENTS_DIR", (home / "file" / "Docs").string());
  RecordingPrompter prompter((home / "chosen").string());
  EXPECT_EQ(client.OnBeforeDownload(browser, "map.kml"), home / "chosen");
  ASSERT_EQ(prompter.requests.size(), 1u);
  EXPECT_EQ(prompter.requests[0].fileName, "");
}

TEST_F(MapClient, ReportsEachDownloadStepWithItsFields)
{
  CefDownloadItem item{true, true, false, false, 50, 1000, 5000000000LL, 10000000000LL, "a/b\x01.txt"};
  client.OnDownloadUpdated(browser, item);
  item.inProgress = false;
  item.complete = true;
  item.percentComplete = 100;
  item.receivedBytes = item.totalBytes;
  client.OnDownloadUpdated(browser, item);
  const auto steps = view.Of(kMapDownloadProgress);
  ASSERT_EQ(steps.size(), 2u);
  const DownloadInfo& first = *steps[0].download;
  EXPECT_EQ(first.valid, 1);
  EXPECT_EQ(first.inProgress, 1);
  EXPECT_EQ(first.complete, 0);
  EXPECT_EQ(first.canceled, 0);
  EXPECT_EQ(first.percentComplete, 50);
  EXPECT_EQ(first.currentSpeed, 1000);
  EXPECT_EQ(first.receivedBytes, 5000000000LL);
  EXPECT_EQ(first.totalBytes, 10000000000LL);
  EXPECT_EQ(first.fileName, "b.txt");
  EXPECT_EQ(steps[1].download->complete, 1);
  EXPECT_EQ(steps[1].download->inProgress, 0);
}
}  // namespace
