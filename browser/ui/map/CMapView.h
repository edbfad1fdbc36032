#pragma once
// The casebook view that shows the map page in an embedded browser: it keeps the browser fitted to the
// view, mirrors the page's title, address, status text and loading state (the frame's loading flag and
// message 1891 to every window of the frame), shows download progress in the frame's status bar,
// turns a host name that did not resolve into a web search, finds text for an attached find dialog and
// hands the page's map image to the frame (message 1887).

#include "afx/WinRecords.h"
#include "browser/clients/MapBrowserView.h"
#include "control/ui/views/CCasebookViewCommon.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class CefClient;
struct CefProcessMessage;
struct MapViewRecord;
class CCefClientHandlerMap;
class IEditorFrame;
class wxEraseEvent;
class wxFindDialogEvent;
class wxFindReplaceDialog;
class wxSizeEvent;
class wxWebView;

// The web search page for a host name that did not resolve, an address whose query text follows
// "/#q=". Empty: the user's addresses never leave the machine unasked, so no search is run.
inline constexpr const char* kMapWebSearchPage = "";

class CMapView : public CCasebookViewCommon, public MapBrowserView {
public:
  // Makes the map browser for the view, a child covering the rectangle; its creation is notified later.
  using BrowserMaker = std::function<bool(wxWindow* parent, const RECT& rect, std::shared_ptr<CefClient> client)>;
  // The frame's record of its active map view, asked for each time: null once the frame is gone.
  using RecordSource = std::function<MapViewRecord*()>;

  CMapView(wxWindow* parent, const wxRect& rect, CCasebookDoc* document);
  ~CMapView() override;

  // IDocumentView: the view shows the page, not the document.
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void OnUpdate(LPARAM) override {}
  IEditorFrame* GetParentFrame() override;

  // Creates the map browser once.
  void OnInitialUpdate() override;
  // The view enters itself in the frame's record when activated and takes itself out when deactivated,
  // while the record and the document exist.
  void SetRecordSource(RecordSource source) { m_record = std::move(source); }
  void OnActivateView(bool activate);
  // The frame's map capture request (1884): the map layer options message goes to the newest page's
  // map handler; `applied` receives the page's answer. Nothing without a browser.
  void PassRequest(const CefProcessMessage& message, std::function<void(bool applied)> applied = {});

  // MapBrowserView
  LRESULT OnBrowserNotification(const BrowserNotification& notification) override;
  void OnSaveMap(int reserved, const CefListValue& arguments) override;

  // The view's commands' enabled and checked state; nullopt for a command the view leaves alone.
  std::optional<std::pair<bool, bool>> CommandState(UINT id) const;

  // The find dialog whose notifications the view follows; null detaches it.
  void AttachFindDialog(wxFindReplaceDialog* dialog);
  // Closes the browser (the view's WM_CLOSE).
  void CloseBrowser();
  // Loads the address in the browser; nothing without one.
  void LoadAddress(const std::string& address);
  // Runs a script in the page; nothing without a browser.
  void RunScript(const std::string& script);
  // The web search for a failed address on the search page given.
  void SearchFailedHost(const std::string& searchPage, const std::string& failedAddress);

  bool HasBrowser() const;
  int BrowserIdentifier() const { return m_browser; }
  bool IsBrowserCreationStarted() const { return m_browserCreationStarted; }
  const std::string& Title() const { return m_title; }
  const std::string& Address() const { return m_address; }
  int LoadingState() const { return m_loadingState; }
  bool IsSearchStarted() const { return m_searchStarted; }
  wxFindReplaceDialog* FindDialog() const { return m_findDialog; }
  // Tests make browsers of their own.
  void SetBrowserMaker(BrowserMaker maker) { m_makeBrowser = std::move(maker); }

private:
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnFindEvent(wxFindDialogEvent& event);
  void FitBrowser();
  void SetLoadingState(int bits);
  void SetStatusText(const std::string& text);
  wxWebView* BrowserView() const;

  int m_browser = 0;
  bool m_browserCreationStarted = false;
  std::string m_title;
  std::string m_address;
  int m_loadingState = 0;
  wxFindReplaceDialog* m_findDialog = nullptr;
  bool m_searchStarted = false;
  std::shared_ptr<CCefClientHandlerMap> m_client;
  BrowserMaker m_makeBrowser;
  RecordSource m_record;
};
