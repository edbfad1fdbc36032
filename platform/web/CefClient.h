#pragma once
// What a browser tells the object that serves it. Every call arrives on the main thread, after the call
// that caused it has returned.

#include "web/CefBrowser.h"
#include "web/CefProcessMessage.h"

class CefClient {
public:
  virtual ~CefClient() = default;

  // The browser exists and shows its window.
  virtual void OnAfterCreated(CefBrowser& browser) = 0;
  // A message from the browser's page; true when the client took it.
  virtual bool OnProcessMessageReceived(CefBrowser& browser, const CefProcessMessage& message) = 0;
  // The browser is going away; it must not be used after this returns.
  virtual void OnBeforeClose(CefBrowser& browser) = 0;
};
