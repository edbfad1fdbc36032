#pragma once
// The casebook view in which a web-editor drawing is edited in the embedded editor page. It keeps one
// browser per drawing it has shown, loads the drawing's SVG into the page once the page has loaded,
// takes the edited SVG and the rendered PNG back into the drawing whenever the view is hidden and
// before the browsers go, and forwards the frame's commands to the page as script.

#include "afx/WinRecords.h"
#include "browser/clients/ZarnikBrowserView.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "web/CefBrowserHost.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class CCefClientHandlerZarnik;
class CefBrowser;
class CefClient;
class wxEraseEvent;
class wxShowEvent;
class wxSizeEvent;

class CZarnikView : public CCasebookViewCommon, public ZarnikBrowserView {
public:
  // One browser's state: the browser (none until it is created) and its page's last toolbar state.
  struct BrowserInfo {
    CefBrowser* browser = nullptr;
    std::uint32_t flags = 0;
    std::uint32_t tool = 0;
  };
  // Makes a browser for the view, a child covering the rectangle; its creation is notified later.
  using BrowserMaker = std::function<bool(wxWindow* parent, const RECT& rect, std::shared_ptr<CefClient> client)>;
  // Prints the page of the browser of that identifier; false for a browser it does not know.
  using PagePrinter = std::function<bool(int browserIdentifier)>;

  CZarnikView(wxWindow* parent, const wxRect& rect, CCasebookDoc* document);
  ~CZarnikView() override;

  // The frame shows the view for this drawing next.
  void SetActiveDrawing(DWORD drawingId);
  // Every browser's diagram stored (each waiting at most the store's time-out), then every browser
  // closed: the drawings hold the pages' last state.
  void StoreAndCloseBrowsers();

  // IDocumentView: the view shows the page, not the document, so messages and updates pass it by.
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void OnUpdate(LPARAM) override {}
  IEditorFrame* GetParentFrame() override;

  // ZarnikBrowserView
  LRESULT OnBrowserNotification(const BrowserNotification& notification) override;
  void StoreDiagramFromPage(int browserIdentifier, const CefListValue& answer) override;
  void LoadDiagram(int browserIdentifier) override;

  // The view's commands: true when it took the command.
  bool OnCmdMsg(UINT id) override;
  // The command's enabled and checked state; nullopt for a command the view does not take.
  std::optional<std::pair<bool, bool>> CommandState(UINT id) const;
  // Print asks the page's browser to print.
  void OnFilePrint() override;

  DWORD CurrentDrawingId() const { return m_drawingId; }
  const BrowserInfo& Current() const { return *m_current; }
  // The entry of the drawing, null when its browser was never created.
  const BrowserInfo* InfoOf(DWORD drawingId) const;
  // Tests make windowless browsers and see the print asked of them.
  void SetBrowserMaker(BrowserMaker maker) { m_makeBrowser = std::move(maker); }
  void SetPagePrinter(PagePrinter printer) { m_printPage = std::move(printer); }

private:
  void OnShow(wxShowEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void Shown(bool shown);
  void CreateBrowser();
  void PlaceBrowser();
  void BrowserCreated(int identifier, CefBrowser* browser);
  void BrowserClosing(int identifier);
  void UpdateToolbar(int identifier, const CefListValue& arguments);
  // Starts the store of the browser's diagram; its answer goes into that drawing when it comes.
  void StoreDiagram(CefBrowser& browser);
  // Takes the page's answer into the drawing; a failed or empty answer changes nothing.
  void ApplyStoreAnswer(DWORD drawingId, const CefListValue& answer);
  void RunScript(const std::string& script);
  void ImportImage();
  DWORD DrawingOfBrowser(int identifier) const;

  std::shared_ptr<BrowserInfo> m_current;
  std::map<DWORD, std::shared_ptr<BrowserInfo>> m_drawings;
  std::map<int, DWORD> m_browsers;
  std::shared_ptr<CCefClientHandlerZarnik> m_client;
  BrowserMaker m_makeBrowser;
  PagePrinter m_printPage = CefBrowserHost::PrintBrowser;
  // Stores answered after the view went find it gone.
  std::shared_ptr<CZarnikView*> m_self;
};
