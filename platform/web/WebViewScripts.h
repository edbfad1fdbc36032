#pragma once
// Scripts run in a browser's main frame, straight through the engine. The engine keeps a view alive
// until each script's result has come back, which may be after the window that showed the view is
// gone; so every run holds the browser's cancellable, never the browser, and a cancelled run's result
// reaches no one.

#include <functional>
#include <string>

typedef struct _GCancellable GCancellable;
typedef struct _WebKitWebView WebKitWebView;

// Runs the script at the page's top level. `sourceUri` names it in the page's error reports. `done`,
// when given, is called later with the script's completion value as text (a string as it is, an object
// or array as JSON, anything else as the page would print it), or with `ok` false when the script
// threw; it is not called once `cancellable` is cancelled.
void RunScriptInPage(WebKitWebView* webView, GCancellable* cancellable, const std::string& code,
                     const std::string& sourceUri, std::function<void(bool ok, const std::string& result)> done);
