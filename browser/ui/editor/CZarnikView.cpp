/*
 * Shows a web diagram editor for the active drawing and carries diagrams between its page and the
 * workbook. Each drawing keeps a browser of its own: it is made when the view is first shown for
 * that drawing, hidden when the view hides, and shown again later. One table leads from drawing to
 * browser and another from browser identifier to drawing, so an answer or toolbar report finds its
 * drawing even after the user has switched. Hiding asks the page for its diagram without waiting;
 * destruction asks each page in turn, waits for the answers and then closes the browsers.
 */
#include "browser/ui/editor/CZarnikView.h"

#include "browser/bridge/CCefClientApp.h"
#include "browser/clients/CCefClientHandlerZarnik.h"
#include "browser/ui/editor/ZarnikCommands.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"
#include "core/commands/BrowserNotifications.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/tables/BridgeScripts.h"
#include "drawing/drawings/OpenFilePrompt.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"
#include "imaging/CISImageEx.h"
#include "markup/Base64.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"
#include "web/CefBrowserHost.h"
#include "web/CefListValue.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <wx/event.h>
#include <wx/toplevel.h>

namespace {

constexpr UINT kImageFilterText = 6400;
constexpr UINT kImageDefaultExtensionText = 6401;
constexpr UINT kImportImageTitle = 6402;
// The debug records of the view's switching.
constexpr int kViewTraceSeverity = 4;

}  // namespace

CZarnikView::CZarnikView(wxWindow* parent, const wxRect& rect, CCasebookDoc* document)
    : m_current(std::make_shared<BrowserInfo>()), m_self(std::make_shared<CZarnikView*>(this))
{
  m_document = document;
  // Held as a function so that another way of making browsers can take its place; CreateBrowser
  // treats an empty one as a failure.
  m_makeBrowser = [](wxWindow* owner, const RECT& area, std::shared_ptr<CefClient> client) {
    return CCefClientApp::Get().CreateZarnikBrowser(owner, area, std::move(client));
  };
  if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN))
    return;
  // Hidden before OnShow is bound, so this first hide does not reach Shown. The browser is made
  // only when the view is shown.
  Hide();
  Bind(wxEVT_SHOW, &CZarnikView::OnShow, this);
  Bind(wxEVT_SIZE, &CZarnikView::OnSize, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CZarnikView::OnEraseBackground, this);
  if (m_document)
    m_document->AddView(this);
}

// The order matters. Storing needs the document and both tables, so it comes first; after that
// m_self is emptied, which makes store answers that arrive late drop out.
CZarnikView::~CZarnikView()
{
  // The browsers' clients refer to this view: they go before it does, their diagrams stored.
  StoreAndCloseBrowsers();
  *m_self = nullptr;
  if (m_document)
    m_document->RemoveView(this);
}

void CZarnikView::SetActiveDrawing(DWORD drawingId)
{
  QLOG(kViewTraceSeverity) << "Zarnik view, active id" << drawingId;
  if (drawingId == m_drawingId)
    return;
  // Already the new drawing when Hide runs, while m_current is still the old one. The store goes
  // right all the same, because StoreDiagram finds the drawing through the browser's identifier
  // and not through this field.
  m_drawingId = drawingId;
  // Hiding a shown view stores the previous drawing's diagram.
  Hide();
  auto& entry = m_drawings[drawingId];
  // The entry is kept only once its browser is made.
  m_current = entry ? entry : std::make_shared<BrowserInfo>();
  // The subscript above put an empty entry in the table if there was none. It is taken out again,
  // since other methods read the entries without checking them for null. The view is left hidden;
  // the next show makes the browser.
  if (!entry)
    m_drawings.erase(drawingId);
}

IEditorFrame* CZarnikView::GetParentFrame()
{
  return dynamic_cast<IEditorFrame*>(wxGetTopLevelParent(this));
}

const CZarnikView::BrowserInfo* CZarnikView::InfoOf(DWORD drawingId) const
{
  const auto found = m_drawings.find(drawingId);
  return found == m_drawings.end() ? nullptr : found->second.get();
}

void CZarnikView::OnShow(wxShowEvent& event)
{
  event.Skip();
  Shown(event.IsShown());
}

// Without a browser, showing makes one and hiding does nothing. With one, its window follows the
// view, and hiding also asks for the diagram.
void CZarnikView::Shown(bool shown)
{
  QLOG(kViewTraceSeverity) << "Zarnik view shown: " << (shown ? 1 : 0);
  if (shown) {
    if (!m_current->browser) {
      CreateBrowser();
      return;
    }
    // OnSize fits only the current browser, so one that was in the background may still have an
    // old size.
    PlaceBrowser();
    if (wxWindow* window = CefBrowserHost::BrowserWindow(m_current->browser->GetIdentifier()))
      window->Show();
    return;
  }
  if (!m_current->browser)
    return;
  if (wxWindow* window = CefBrowserHost::BrowserWindow(m_current->browser->GetIdentifier()))
    window->Hide();
  // The browser stays: its answer comes later and goes into its drawing.
  StoreDiagram(*m_current->browser);
}

void CZarnikView::CreateBrowser()
{
  // One client serves all browsers of the view, which is why the notifications are told apart by
  // identifier.
  if (!m_client)
    m_client = std::make_shared<CCefClientHandlerZarnik>(*this);
  const wxSize size = GetClientSize();
  const RECT area{0, 0, size.GetWidth(), size.GetHeight()};
  // A failure leaves the current info without a browser, so the next show tries again.
  if (!m_makeBrowser || !m_makeBrowser(this, area, m_client))
    QLOG(kLogError) << "The web diagram editor's browser could not be created";
}

void CZarnikView::PlaceBrowser()
{
  if (!m_current->browser)
    return;
  if (wxWindow* window = CefBrowserHost::BrowserWindow(m_current->browser->GetIdentifier()))
    window->SetSize(GetClientRect());
}

void CZarnikView::OnSize(wxSizeEvent& event)
{
  event.Skip();
  PlaceBrowser();
}

void CZarnikView::OnEraseBackground(wxEraseEvent& event)
{
  // The browser's window covers the view: erasing under it only flickers.
  if (m_current->browser && CefBrowserHost::BrowserWindow(m_current->browser->GetIdentifier()))
    return;
  event.Skip();
}

// Returns 1 only for a toolbar report that was taken over. The browser is fitted at the start and
// end of a load as well, since its window may have appeared after the last resize.
LRESULT CZarnikView::OnBrowserNotification(const BrowserNotification& notification)
{
  switch (notification.id) {
  case Messages::kZarnikLoadStart:
  case Messages::kZarnikLoadEnd:
    PlaceBrowser();
    return 0;
  case Messages::kZarnikBeforeClose:
    BrowserClosing(static_cast<int>(notification.number));
    return 0;
  case Messages::kZarnikBrowserCreated:
    BrowserCreated(static_cast<int>(notification.number), notification.browser);
    return 0;
  case Messages::kZarnikUpdateToolbar:
    if (!notification.arguments)
      return 0;
    UpdateToolbar(static_cast<int>(notification.number), *notification.arguments);
    return 1;
  default:
    return 0;
  }
}

// Enters the browser in both tables under the active drawing. The table and m_current share one
// BrowserInfo, so a change of flags through either is seen through both.
void CZarnikView::BrowserCreated(int identifier, CefBrowser* browser)
{
  m_current = std::make_shared<BrowserInfo>();
  m_current->browser = browser;
  m_drawings[m_drawingId] = m_current;
  m_browsers[identifier] = m_drawingId;
}

void CZarnikView::BrowserClosing(int identifier)
{
  // The page is going: what it held was stored when the view was hidden or before the browsers were
  // closed; a store asked of it now could only fail.
  const DWORD drawingId = DrawingOfBrowser(identifier);
  m_browsers.erase(identifier);
  const auto found = m_drawings.find(drawingId);
  // The drawing may have got another browser in the meantime; its entry is removed only if it
  // still holds the one that is closing.
  if (found == m_drawings.end() || !found->second->browser || found->second->browser->GetIdentifier() != identifier)
    return;
  // Compared before the erase, which invalidates the iterator. A fresh info then takes the place
  // of the current one, so commands find no browser and do not touch the closed one.
  const bool current = found->second == m_current;
  m_drawings.erase(found);
  if (current)
    m_current = std::make_shared<BrowserInfo>();
}

// Reports from browsers in the background are kept as well, so the toolbar state is right when
// their drawing becomes active again. One from an unknown browser is dropped.
void CZarnikView::UpdateToolbar(int identifier, const CefListValue& arguments)
{
  std::shared_ptr<BrowserInfo> info;
  if (m_current->browser && m_current->browser->GetIdentifier() == identifier) {
    info = m_current;
  } else if (const auto found = m_browsers.find(identifier); found != m_browsers.end()) {
    const auto entry = m_drawings.find(found->second);
    if (entry != m_drawings.end())
      info = entry->second;
  }
  if (!info)
    return;
  info->flags = static_cast<std::uint32_t>(arguments.GetInt(0));
  info->tool = static_cast<std::uint32_t>(arguments.GetInt(1));
}

// Gives 0 for a browser that is not in the table.
DWORD CZarnikView::DrawingOfBrowser(int identifier) const
{
  const auto found = m_browsers.find(identifier);
  return found == m_browsers.end() ? 0 : found->second;
}

void CZarnikView::StoreDiagram(CefBrowser& browser)
{
  // The drawing is settled when the question is asked: by the time of the answer the browser may
  // have closed and left the table.
  const DWORD drawingId = DrawingOfBrowser(browser.GetIdentifier());
  std::weak_ptr<CZarnikView*> self = m_self;
  CCefClientApp::Get().ExecuteJavaScriptAsync(browser, BuildStoreDiagramScript(), 0,
                                              [self, drawingId](const CefListValue& answer) {
                                                // Two checks, for two moments: the lock fails once
                                                // the view's members are gone, and the inner pointer
                                                // is null while the destructor is still at work.
                                                if (const auto view = self.lock(); view && *view)
                                                  (*view)->ApplyStoreAnswer(drawingId, answer);
                                              });
}

void CZarnikView::StoreDiagramFromPage(int browserIdentifier, const CefListValue& answer)
{
  ApplyStoreAnswer(DrawingOfBrowser(browserIdentifier), answer);
}

void CZarnikView::ApplyStoreAnswer(DWORD drawingId, const CefListValue& answer)
{
  // The answer is [success, error text, SVG text, image text]; the page's error is not shown.
  if (!answer.GetBool(0) || answer.GetString(2).empty())
    return;
  kWrkBk* workbook = GetWrkBk();
  auto* drawing = workbook ? dynamic_cast<kSvgDrawing*>(workbook->Qry_DrawingById(drawingId)) : nullptr;
  if (!drawing)
    return;
  // The picture is outside input: a copy of the drawing rebuilds it first, through the drawing's own
  // checks, and a picture that does not come back as the image leaves the drawing as it was.
  const std::string picture = answer.GetString(3);
  // An empty picture skips the trial and is stored as it is, together with the new text.
  if (!picture.empty()) {
    kSvgDrawing trial(*drawing);
    trial.SetPicture(picture);
    if (!trial.Qry_Layer(kSvgDrawing::kImageLayer)) {
      QLOG(kLogWarning) << "The web diagram editor's picture of drawing " << drawingId << " is not an image; kept";
      return;
    }
  }
  // Reached only after the trial, so text and picture change together or not at all.
  drawing->SetDocumentText(answer.GetString(2));
  drawing->SetPicture(picture);
  // The form views that show the drawing take its new picture.
  const kParentResources resources(m_document, workbook, drawing, nullptr, nullptr);
  drawing->Exec_SetDrViewImages(resources, drawing->Qry_Bounds());
}

void CZarnikView::LoadDiagram(int browserIdentifier)
{
  const DWORD drawingId = DrawingOfBrowser(browserIdentifier);
  kWrkBk* workbook = GetWrkBk();
  const auto* drawing = workbook ? dynamic_cast<const kSvgDrawing*>(workbook->Qry_DrawingById(drawingId)) : nullptr;
  // A drawing without text sends nothing, and the page keeps what it started with.
  if (!drawing || drawing->Qry_DocumentText().empty())
    return;
  const BrowserInfo* info = InfoOf(drawingId);
  if (!info || !info->browser)
    return;
  // Base64 in one line: the text sits inside a single-quoted script string.
  info->browser->ExecuteJavaScript(BuildLoadDiagramScript(markup::EncodeBase64Line(drawing->Qry_DocumentText())),
                                   info->browser->GetURL(), 0);
}

void CZarnikView::StoreAndCloseBrowsers()
{
  // A copy, because destroying a window can come back as BrowserClosing, which erases from
  // m_drawings and would upset the loops. The copied pointers also keep the infos alive until the
  // end.
  const auto drawings = m_drawings;
  for (const auto& [drawingId, info] : drawings) {
    if (!info->browser)
      continue;
    // Bounded: a page that does not answer leaves its drawing as it was.
    ApplyStoreAnswer(drawingId,
                     CCefClientApp::Get().ExecuteJavaScriptSync(*info->browser, BuildStoreDiagramScript(), 0));
  }
  for (const auto& [drawingId, info] : drawings) {
    if (!info->browser)
      continue;
    const int identifier = info->browser->GetIdentifier();
    // Destroying the window leads to the close notification, which clears the tables. Without a
    // window none would come, so the entry is removed directly.
    if (wxWindow* window = CefBrowserHost::BrowserWindow(identifier))
      window->Destroy();
    else
      BrowserClosing(identifier);
  }
}

void CZarnikView::RunScript(const std::string& script)
{
  if (m_current->browser && !script.empty())
    m_current->browser->ExecuteJavaScript(script, m_current->browser->GetURL(), 0);
}

// A command that belongs to the editor counts as handled even when there is no browser to run it;
// only unknown numbers go on to the base class.
bool CZarnikView::OnCmdMsg(UINT id)
{
  const std::optional<ZarnikCommand> command = FindZarnikCommand(id);
  if (!command)
    return CCasebookViewCommon::OnCmdMsg(id);
  switch (command->action) {
  case ZarnikAction::Topic:
  case ZarnikAction::DrawTool:
  case ZarnikAction::Rotate:
    RunScript(ZarnikCommandScript(*command));
    return true;
  case ZarnikAction::Grid:
    // Without a page nothing would switch the grid, so the flag must not flip either. With one,
    // the flip is provisional: the next UpdateToolbar overwrites all flags with the page's own.
    if (!m_current->browser)
      return true;
    RunScript(ZarnikCommandScript(*command));
    // The check mark follows at once, before the page reports its state again.
    m_current->flags ^= ZarnikFlags::kGridShown;
    return true;
  case ZarnikAction::RotateMenu:
    return true;
  case ZarnikAction::ImportImage:
    ImportImage();
    return true;
  case ZarnikAction::Print:
    OnFilePrint();
    return true;
  }
  return false;
}

// Nothing means the command is not the editor's; otherwise the pair is enabled, then checked.
std::optional<std::pair<bool, bool>> CZarnikView::CommandState(UINT id) const
{
  const std::optional<ZarnikCommand> command = FindZarnikCommand(id);
  if (!command)
    return std::nullopt;
  const ZarnikCommandState state =
      ZarnikCommandStateOf(*command, m_current->flags, m_current->tool, m_current->browser != nullptr);
  return std::make_pair(state.enabled, state.checked);
}

void CZarnikView::OnFilePrint()
{
  if (m_current->browser && m_printPage)
    m_printPage(m_current->browser->GetIdentifier());
}

void CZarnikView::ImportImage()
{
  if (!m_current->browser)
    return;
  FilePromptRequest request = OpenFileRequest(LoadResString(kImageFilterText), LoadResString(kImportImageTitle));
  request.defaultExtension = LoadResString(kImageDefaultExtensionText);
  std::string path;
  if (!RunFilePrompt(request, path))
    return;
  // The extension comes with its dot, which is cut off: photo.png gives png. A name without one
  // gives an empty text, and there is nothing to erase.
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty())
    extension.erase(0, 1);
  // The size comes from the picture; a file that does not load as one is still sent, as 0 by 0.
  CISImageEx image;
  // LoadFile reports success as 0. The image serves only for width and height; the page gets the
  // file's own bytes, read in binary mode so that they stay unchanged.
  const bool loaded = image.LoadFile(path) == 0;
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string script =
      BuildImageImportScript(extension, bytes, loaded ? image.GetWidth() : 0, loaded ? image.GetHeight() : 0);
  if (script.empty()) {
    QLOG(kLogWarning) << "Not imported into the web diagram editor, its extension is not a picture type: " << path;
    return;
  }
  RunScript(script);
}
