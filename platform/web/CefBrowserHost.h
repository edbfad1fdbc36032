#pragma once
// Creating the module's embedded browsers: web views of the window toolkit, each with the page's side
// of the bridge injected into its top frame.

#include "web/CefBrowser.h"
#include "web/CefClient.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class wxWindow;

// Where the browser's window goes: a child of `parent` at x, y in the parent's client coordinates.
struct CefWindowInfo {
  wxWindow* parent = nullptr;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The page's side of the bridge in one browser: the script injected into its top frame before any
// script of a page runs, and what receives the texts that script posts. Texts are taken only while the
// main frame shows a page of the module's scheme (ProgramPages.h).
struct CefRenderBridge {
  std::string script;
  std::function<void(CefBrowser& browser, const std::string& text)> onMessage;
  // The browser goes away (after its client's OnBeforeClose).
  std::function<void(CefBrowser& browser)> onClosed;
};

namespace CefBrowserHost {
// Creates a visible child browser covering the window rectangle, serving the scheme's pages out of
// `programFolder`, and starts loading `url`. The client's OnAfterCreated comes after this returns.
// False when the toolkit could not make the browser (no parent, no web view).
bool CreateBrowser(const CefWindowInfo& windowInfo, std::shared_ptr<CefClient> client, const std::string& url,
                   const std::filesystem::path& programFolder, CefRenderBridge bridge);

// The browser of that identifier while it lives, else nullptr.
CefBrowser* FindBrowser(int identifier);
// The window of the browser of that identifier while it lives, else nullptr.
wxWindow* BrowserWindow(int identifier);
// Prints the browser's page through the toolkit's print dialog; false for an unknown browser.
bool PrintBrowser(int identifier);
}  // namespace CefBrowserHost
