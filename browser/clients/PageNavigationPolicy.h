#pragma once
// The module's browsers carry the bridge to its native functions, so other origins never run in them:
// neither in a popup nor after a navigation that the page started away from the module's pages.

#include "web/CefBrowser.h"

#include <string>

// True (and logged) when the navigation must be refused: the page started it and it leaves the
// module's page scheme. The module's own loads and their redirects are never refused here.
bool RefusePageNavigation(const CefBrowser& browser, const std::string& url, bool startedByPage);

// Logs the popup, which never opens.
void LogRefusedPopup(const CefBrowser& browser, const std::string& url);
