#pragma once
// What the map view offers its browser's client.

#include "browser/clients/BrowserNotification.h"

class MapBrowserView : public BrowserNotificationTarget {
public:
  // The page sent "map_save" with its argument list; `reserved` is 0.
  virtual void OnSaveMap(int reserved, const CefListValue& arguments) = 0;
};
