#pragma once
// One notification of a browser client to its view (core/commands/BrowserNotifications.h says what
// each carries). Everything pointed to lives only for the call.

#include "afx/WinTypes.h"
#include "browser/clients/AuthInfo.h"
#include "browser/clients/DownloadInfo.h"

#include <cstdint>
#include <string>

class CefBrowser;
class CefListValue;

struct BrowserNotification {
  UINT id = 0;
  std::int64_t number = 0;   // an HTTP status, the loading bits or a browser identifier
  std::int64_t flag = 0;     // 1 for a redirect
  std::string text{};        // a title, an address or a status text
  std::string features{};    // a popup's features
  std::string windowInfo{};  // a popup's window information
  CefBrowser* browser = nullptr;
  const CefListValue* arguments = nullptr;
  const DownloadInfo* download = nullptr;
  AuthInfo* auth = nullptr;
};

// What a browser client notifies.
class BrowserNotificationTarget {
public:
  virtual ~BrowserNotificationTarget() = default;
  // The view's answer; 0 when it does not handle the notification.
  virtual LRESULT OnBrowserNotification(const BrowserNotification& notification) = 0;
};
