#include "browser/ui/map/CMapView.h"

#include "browser/bridge/CCefClientApp.h"
#include "browser/clients/CCefClientHandlerMap.h"
#include "browser/clients/MapImageData.h"
#include "browser/clients/MapViewTexts.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "core/base/Log.h"
#include "core/commands/BrowserNotifications.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "web/CefBrowserHost.h"
#include "web/CefListValue.h"
#include "web/CefProcessMessage.h"

#include <wx/event.h>
#include <wx/fdrepdlg.h>
#include <wx/webview.h>

namespace {
// The loading-state bit of a page that is loading.
constexpr int kLoadingBit = 1;
// The list positions of "map_save".
constexpr std::size_t kSaveSuccess = 0;
constexpr std::size_t kSaveExtent = 2;
constexpr std::size_t kSaveImage = 3;
}  // namespace

CMapView::CMapView(wxWindow* parent, const wxRect& rect, CCasebookDoc* document)
{
  m_document = document;
  m_makeBrowser = [](wxWindow* owner, const RECT& area, std::shared_ptr<CefClient> client) {
    return CCefClientApp::Get().CreateMapBrowser(owner, area, std::move(client));
  };
  if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN))
    return;
  Hide();
  Bind(wxEVT_SIZE, &CMapView::OnSize, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CMapView::OnEraseBackground, this);
  // The view has no context menu of its own: a right click does nothing.
  Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
  Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    CloseBrowser();
    event.Skip();
  });
  if (m_document)
    m_document->AddView(this);
}

CMapView::~CMapView()
{
  AttachFindDialog(nullptr);
  // The browser's client refers to this view: the browser goes first.
  CloseBrowser();
  // A record that names a view going away would name nothing. A frame that is going takes its record
  // with it before its children go, so only a frame that stays is asked.
  const wxWindow* parent = GetParent();
  if (m_record && parent != nullptr && !parent->IsBeingDeleted()) {
    if (MapViewRecord* record = m_record(); record != nullptr && record->activeView == this)
      record->activeView = nullptr;
  }
  if (m_document)
    m_document->RemoveView(this);
}

IEditorFrame* CMapView::GetParentFrame()
{
  return dynamic_cast<IEditorFrame*>(GetParent());
}

void CMapView::OnInitialUpdate()
{
  CCasebookViewCommon::OnInitialUpdate();
  if (m_browser != 0 || m_browserCreationStarted)
    return;
  m_client = std::make_shared<CCefClientHandlerMap>(*this);
  const wxSize size = GetClientSize();
  const RECT area{0, 0, size.GetWidth(), size.GetHeight()};
  m_browserCreationStarted = m_makeBrowser && m_makeBrowser(this, area, m_client);
  if (!m_browserCreationStarted)
    QLOG(kLogError) << "The map browser could not be created";
}

void CMapView::OnActivateView(bool activate)
{
  MapViewRecord* record = m_record ? m_record() : nullptr;
  if (!record || !GetCasebookDoc())
    return;
  if (activate)
    record->activeView = this;
  else if (record->activeView == this)
    record->activeView = nullptr;
}

void CMapView::PassRequest(const CefProcessMessage& message, std::function<void(bool applied)> applied)
{
  if (CefBrowser* browser = m_browser != 0 ? CefBrowserHost::FindBrowser(m_browser) : nullptr)
    CCefClientApp::Get().SendRenderProcessMessage(*browser, message, std::move(applied));
}

bool CMapView::HasBrowser() const
{
  return m_browser != 0 && CefBrowserHost::FindBrowser(m_browser) != nullptr;
}

wxWebView* CMapView::BrowserView() const
{
  return m_browser != 0 ? dynamic_cast<wxWebView*>(CefBrowserHost::BrowserWindow(m_browser)) : nullptr;
}

void CMapView::FitBrowser()
{
  // The browser covers the client area; its place among the view's children stays.
  if (wxWindow* window = m_browser != 0 ? CefBrowserHost::BrowserWindow(m_browser) : nullptr)
    window->SetSize(GetClientRect());
}

void CMapView::OnSize(wxSizeEvent& event)
{
  event.Skip();
  FitBrowser();
}

void CMapView::OnEraseBackground(wxEraseEvent& event)
{
  // The browser's window covers the view: erasing under it only flickers.
  if (m_browser != 0 && CefBrowserHost::BrowserWindow(m_browser))
    return;
  event.Skip();
}

LRESULT CMapView::OnBrowserNotification(const BrowserNotification& notification)
{
  switch (notification.id) {
  case Messages::kMapLoadStart:
  case Messages::kMapLoadEnd:
    FitBrowser();
    return 0;
  case Messages::kMapTitleChange:
    m_title = notification.text;
    return 0;
  case Messages::kMapAddressChange:
  case Messages::kMapBeforeNavigate:
    // A navigation goes on; its client keeps other origins out of the bridged browser.
    m_address = notification.text;
    return 0;
  case Messages::kMapLoadingState:
    SetLoadingState(static_cast<int>(notification.number));
    return 0;
  case Messages::kMapStatusText:
    SetStatusText(notification.text);
    return 0;
  case Messages::kMapBrowserCreated:
    m_browser = static_cast<int>(notification.number);
    FitBrowser();
    return 0;
  case Messages::kMapHostNotResolved:
    SearchFailedHost(kMapWebSearchPage, notification.text);
    return 0;
  case Messages::kMapDownloadProgress:
    if (notification.download)
      SetStatusText(DownloadStatusText(*notification.download));
    return 0;
  default:
    // Popups are allowed here (their client refuses them all the same); credentials go on unfilled.
    return 0;
  }
}

void CMapView::SetLoadingState(int bits)
{
  m_loadingState = bits;
  IEditorFrame* frame = GetParentFrame();
  if (!frame)
    return;
  frame->SetMapPageLoading(bits);
  // The map acquisition panel enables its controls once the page has loaded.
  frame->SendMessageToDescendants(Messages::kMapPageLoading, (bits & kLoadingBit) == 0 ? 1 : 0, 0);
}

void CMapView::SetStatusText(const std::string& text)
{
  if (IEditorFrame* frame = GetParentFrame())
    frame->SetStatusPaneText(text);
}

void CMapView::SearchFailedHost(const std::string& searchPage, const std::string& failedAddress)
{
  const std::string address = WebSearchAddress(searchPage, failedAddress);
  if (address.empty() || !HasBrowser())
    return;
  LoadAddress(address);
  if (wxWindow* window = CefBrowserHost::BrowserWindow(m_browser))
    window->SetFocus();
}

void CMapView::LoadAddress(const std::string& address)
{
  if (CefBrowser* browser = m_browser != 0 ? CefBrowserHost::FindBrowser(m_browser) : nullptr)
    browser->LoadURL(address);
}

void CMapView::RunScript(const std::string& script)
{
  if (CefBrowser* browser = m_browser != 0 ? CefBrowserHost::FindBrowser(m_browser) : nullptr)
    browser->ExecuteJavaScript(script, browser->GetURL(), 0);
}

void CMapView::OnSaveMap(int, const CefListValue& arguments)
{
  IEditorFrame* frame = GetParentFrame();
  if (!GetParent() || !frame)
    return;
  if (!arguments.GetBool(kSaveSuccess))
    return;
  // The frame takes the extent and the image's Base64 data; the list lives for the call.
  CefListValue image;
  image.SetString(0, arguments.GetString(kSaveExtent));
  image.SetString(1, MapImageBase64(arguments.GetString(kSaveImage)));
  if (frame->SendMessageForAnswer(Messages::kMapSaved, reinterpret_cast<WPARAM>(&image), 0) == 0)
    QLOG(kLogError) << "Error saving map image to drawing";
}

std::optional<std::pair<bool, bool>> CMapView::CommandState(UINT id) const
{
  // The drawing's and its layers' properties have nothing to work on while the map shows.
  if (id == Commands::kDrawingProperties || id == Commands::kLayerProperties)
    return std::pair{false, false};
  return std::nullopt;
}

void CMapView::AttachFindDialog(wxFindReplaceDialog* dialog)
{
  if (m_findDialog)
    m_findDialog->Unbind(wxEVT_FIND_NEXT, &CMapView::OnFindEvent, this);
  if (m_findDialog)
    m_findDialog->Unbind(wxEVT_FIND_CLOSE, &CMapView::OnFindEvent, this);
  m_findDialog = dialog;
  m_searchStarted = false;
  if (!m_findDialog)
    return;
  m_findDialog->Bind(wxEVT_FIND_NEXT, &CMapView::OnFindEvent, this);
  m_findDialog->Bind(wxEVT_FIND_CLOSE, &CMapView::OnFindEvent, this);
}

void CMapView::OnFindEvent(wxFindDialogEvent& event)
{
  wxWebView* view = BrowserView();
  if (event.GetEventType() == wxEVT_FIND_CLOSE) {
    // An empty find ends the search; the engine leaves its last match selected, so the selection is
    // cleared as well.
    if (view) {
      view->Find(wxString());
      RunScript("window.getSelection().removeAllRanges();");
    }
    AttachFindDialog(nullptr);
    return;
  }
  if (!view)
    return;
  int flags = wxWEBVIEW_FIND_WRAP | wxWEBVIEW_FIND_HIGHLIGHT_RESULT;
  if ((event.GetFlags() & wxFR_DOWN) == 0)
    flags |= wxWEBVIEW_FIND_BACKWARDS;
  if ((event.GetFlags() & wxFR_MATCHCASE) != 0)
    flags |= wxWEBVIEW_FIND_MATCH_CASE;
  // A new search starts afresh; a started one continues from its last match.
  if (!m_searchStarted)
    view->Find(wxString());
  view->Find(event.GetFindString(), flags);
  m_searchStarted = true;
}

void CMapView::CloseBrowser()
{
  if (m_browser == 0)
    return;
  wxWindow* window = CefBrowserHost::BrowserWindow(m_browser);
  m_browser = 0;
  // Destroying the window closes the browser at once, whatever its page wants.
  if (window)
    window->Destroy();
}
