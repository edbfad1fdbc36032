#pragma once
// Lookups among the live browsers for the engine's event handlers, which hold only identifiers: a
// browser may be gone by the time an event arrives.

#include "web/CefClient.h"

typedef struct _WebKitWebView WebKitWebView;

// The client of the live browser of that identifier, else nullptr.
CefClient* ClientOfBrowser(int identifier);
// The identifier of the live browser showing that web view, else 0.
int BrowserOfWebView(WebKitWebView* webView);
