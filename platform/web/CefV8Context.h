#pragma once
// The script context of the page call being handled: its browser, through which the handlers send
// their messages. Entered by whoever dispatches a page's call, for the length of the call.

class CefBrowser;

class CefV8Context {
public:
  // The browser of the call being handled; nullptr outside a call.
  static CefBrowser* GetCurrentBrowser();
};

// Enters the context of a call from `browser` and leaves it again (calls may nest).
class CefV8ContextScope {
public:
  explicit CefV8ContextScope(CefBrowser& browser);
  ~CefV8ContextScope();
  CefV8ContextScope(const CefV8ContextScope&) = delete;
  CefV8ContextScope& operator=(const CefV8ContextScope&) = delete;

private:
  CefBrowser* m_previous;
};
