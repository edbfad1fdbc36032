#pragma once
// What the web diagram editor view offers the clients of its browsers.

#include "browser/clients/BrowserNotification.h"

class ZarnikBrowserView : public BrowserNotificationTarget {
public:
  // The browser's page sent "editor_store" while no store waited for it.
  virtual void StoreDiagramFromPage(int browserIdentifier, const CefListValue& arguments) = 0;
  // The browser's page reported "load_completed".
  virtual void LoadDiagram(int browserIdentifier) = 0;
};
