#pragma once
// The symbol side bar of the editor frame, docked in its "Symbols" pane: a column of tab buttons, one
// per layer of the drawing the drawing editor shows, a search box under them while the current layer
// is "Symbols", and below them the content window, the panel the drawing editor's view made for its
// current layer (a symbol browser, or the map's tool panel). Choosing a tab asks the frame to make
// that layer the drawing editor's active layer; the view then hands the bar that layer's panel.
//
// The bar talks to the application's main window, the editor frame: it asks it for the drawing of its
// drawing editor (1867), tells it of a tab change (1854) and tells every window below it before and
// after the tabs are rebuilt (1876, lParam 0 and 1). It rebuilds its tabs on 1868.

#include "afx/WinTypes.h"
#include "symbols/browser/ISymbolBar.h"

#include <functional>
#include <memory>
#include <string>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/weakref.h>

class CSymbolBarTab;
class MessageEvent;
class kDrawing;
class wxDC;

namespace Ribbon {
class SearchEdit;
}

class CSymbolBar : public wxPanel, public ISymbolBar {
public:
  static constexpr UINT kTabId = 8659;
  // The tab pictures: one strip of 26-pixel pictures on magenta.
  static constexpr unsigned kTabImages = 2456;
  static constexpr int kTabImageWidth = 26;

  // The main window and how a message is delivered to it at once with its answer; without a window
  // the bar rebuilds no tabs.
  struct MainWindow {
    wxWeakRef<wxWindow> window;
    std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)> send;
  };

  CSymbolBar(wxWindow* parent, MainWindow mainWindow);

  // The current layer's panel, laid out under the tabs; not owned. Null: none.
  void SetContentWindow(wxWindow* window) { m_content = window; }
  wxWindow* GetContentWindow() const { return m_content; }
  // Set by the frame when it connects the bar to the drawing editor: the background is painted white.
  void SetAttached(bool attached);
  bool IsAttached() const { return m_attached; }
  // The bar and its content window shown or hidden together.
  void ShowWithContent(bool show);
  // The search box shown or hidden until the next layout, which shows it only on "Symbols".
  void ShowSearchBox(bool show);
  // The search box emptied, which the content window hears of as of any other text.
  void ClearSearchText();

  // Stores the name as the current layer; the tabs stay as they are.
  void SetCurrentLayer(const std::string& name) { m_currentLayer = name; }
  const std::string& GetCurrentLayer() const { return m_currentLayer; }
  // Rebuilds the tabs from the layers of the drawing editor's drawing.
  void PopulateLayerTab();
  // Stores the name as the current layer and activates the tab with its label, the first tab when
  // none has it; the frame learns the tab change once the running work is done.
  void SelectLayer(const std::string& name);
  // Lays out the tabs, the search box and the content window.
  void RecalcLayout();

  // The last text the search box reported.
  std::string GetSearchText() const override { return m_searchText; }
  // The search box's report: the text is kept and the content window told (1849).
  void OnSearchText(const std::string& text);

  CSymbolBarTab& GetTabs() const { return *m_tabs; }
  // Null when the box could not be made.
  Ribbon::SearchEdit* GetSearchBox() const { return m_search; }
  // The tab change, as the tab control reports a click.
  void OnChangeActiveTab();

  // The background painted onto the context: once attached, white with a grey line under the tabs
  // while the search box is hidden; before, nothing (the toolkit's background stays).
  void RenderBackground(wxDC& dc) const;

private:
  // The drawing of the main window's drawing editor; null when it has none.
  kDrawing* EditorDrawing() const;
  // Moves a child to the rectangle when it is elsewhere, repainting both places.
  static void Place(wxWindow& window, const wxRect& rect);
  void MakeSearchBox();
  void OnMessage(MessageEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);

  MainWindow m_mainWindow;
  wxWindow* m_content = nullptr;
  Ribbon::SearchEdit* m_search = nullptr;
  std::string m_searchText;
  CSymbolBarTab* m_tabs = nullptr;
  std::unique_ptr<wxImageList> m_tabImages;
  std::string m_currentLayer;
  bool m_changingTab = false;
  bool m_populating = false;
  bool m_attached = false;
};
