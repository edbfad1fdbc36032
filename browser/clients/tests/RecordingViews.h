#pragma once
// Views for the clients' tests: they record every notification and call, and answer each
// notification from a table the test sets (0 for any other).

#include "browser/clients/MapBrowserView.h"
#include "browser/clients/ZarnikBrowserView.h"
#include "web/CefListValue.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A notification as recorded: the pointed-to records copied, since they live only for the call.
struct RecordedNotification {
  UINT id = 0;
  std::int64_t number = 0;
  std::int64_t flag = 0;
  std::string text;
  std::string features;
  bool hasBrowser = false;
  // The three optionals stay empty when the notification carried no such record, so a test can
  // tell "not sent" from "sent with default values".
  std::optional<CefListValue> arguments;
  std::optional<DownloadInfo> download;
  std::optional<AuthInfo> auth;
};

class RecordingNotifications {
public:
  // Answers with `answers[id]`, else 0; `fill` may change the credentials record before answering.
  std::map<UINT, LRESULT> answers;
  std::function<void(AuthInfo&)> fillCredentials;
  std::vector<RecordedNotification> notifications;

  LRESULT Record(const BrowserNotification& n)
  {
    // The initializers are positional: they must keep the order of the fields in
    // RecordedNotification. The last three start empty and are filled below only from pointers
    // that are not null.
    RecordedNotification copy{n.id, n.number, n.flag, n.text, n.features, n.browser != nullptr, {}, {}, {}};
    if (n.arguments)
      copy.arguments = *n.arguments;
    if (n.download)
      copy.download = *n.download;
    if (n.auth)
      copy.auth = *n.auth;
    // Runs after the copy was taken: the recording keeps the credentials as the client sent them,
    // while the change reaches the client's own record. The callback does not yet find this
    // notification in the list.
    if (n.auth && fillCredentials)
      fillCredentials(*n.auth);
    notifications.push_back(std::move(copy));
    const auto found = answers.find(n.id);
    return found == answers.end() ? 0 : found->second;
  }

  std::vector<UINT> Ids() const
  {
    std::vector<UINT> ids;
    for (const auto& n : notifications)
      ids.push_back(n.id);
    return ids;
  }
  // Returns copies in the order of arrival, so the result stays valid when further notifications
  // are recorded.
  std::vector<RecordedNotification> Of(UINT id) const
  {
    std::vector<RecordedNotification> found;
    std::copy_if(notifications.begin(), notifications.end(), std::back_inserter(found),
                 [id](const auto& n) { return n.id == id; });
    return found;
  }
  bool Has(UINT id) const { return !Of(id).empty(); }
};

class RecordingMapView : public MapBrowserView, public RecordingNotifications {
public:
  LRESULT OnBrowserNotification(const BrowserNotification& notification) override { return Record(notification); }
  void OnSaveMap(int reserved, const CefListValue& arguments) override { saves.push_back({reserved, arguments}); }

  std::vector<std::pair<int, CefListValue>> saves;
};

class RecordingZarnikView : public ZarnikBrowserView, public RecordingNotifications {
public:
  LRESULT OnBrowserNotification(const BrowserNotification& notification) override { return Record(notification); }
  void StoreDiagramFromPage(int browserIdentifier, const CefListValue& arguments) override
  {
    stores.push_back({browserIdentifier, arguments});
  }
  void LoadDiagram(int browserIdentifier) override { loads.push_back(browserIdentifier); }

  std::vector<std::pair<int, CefListValue>> stores;
  std::vector<int> loads;
};
