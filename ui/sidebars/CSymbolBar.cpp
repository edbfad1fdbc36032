#include "ui/sidebars/CSymbolBar.h"

#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/language/LoadResString.h"
#include "core/tables/ModuleConstants.h"
#include "core/ui/CColorStatic.h"
#include "core/ui/ModuleUiFont.h"
#include "core/ui/SearchEdit.h"
#include "core/ui/SearchEditButton.h"
#include "core/ui/SearchEditEdit.h"
#include "drawing/drawings/kDrawing.h"
#include "symbols/ui/CSymbolBarTab.h"
#include "symbols/ui/CSymbolDialog.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <vector>
#include <wx/dcclient.h>

namespace symbol_bar {
namespace {

constexpr char kLogSource[] = "SymbolBar";
constexpr UINT kStrSearch = 8887;
// Only on this layer, compared exactly, does the bar show its search box.
constexpr char kSymbolsLayer[] = "Symbols";
constexpr int kSearchBoxHeight = 22;
// The gap above the search box and above the content window.
constexpr int kGap = 3;
// The line under the tabs when no search box is shown (the colour reference 0xA4A0A0).
const wxColour kTabLine(0xA0, 0xA0, 0xA4);
// The colour of the tab pictures' background.
const wxColour kTabImageMask(0xFF, 0x00, 0xFF);
constexpr COLORREF kPageColour = 0xFFFFFF;

}  // namespace
}  // namespace symbol_bar

CSymbolBar::CSymbolBar(wxWindow* parent, MainWindow mainWindow)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxCLIP_SIBLINGS),
      m_mainWindow(std::move(mainWindow))
{
  m_tabs = new CSymbolBarTab(this, static_cast<wxWindowID>(kTabId), wxPoint(0, 0), wxSize(0, 0));
  // A drawing of one layer still shows its one tab.
  m_tabs->SetHideSingleTab(false);
  m_tabs->SetName("layerTab");
  m_tabs->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChangeActiveTab(); });
  // The strip is cut into its pictures, its magenta left out.
  const wxBitmap strip = LoadBitmap(kTabImages);
  if (strip.IsOk()) {
    m_tabImages = std::make_unique<wxImageList>(kTabImageWidth, strip.GetHeight(), true);
    m_tabImages->Add(strip, symbol_bar::kTabImageMask);
    m_tabs->SetImageList(m_tabImages.get(), wxSize(kTabImageWidth, strip.GetHeight()));
  }
  MakeSearchBox();

  Bind(EVT_POSTED_MESSAGE, &CSymbolBar::OnMessage, this);
  Bind(wxEVT_SIZE, &CSymbolBar::OnSize, this);
  Bind(wxEVT_PAINT, &CSymbolBar::OnPaint, this);
}

void CSymbolBar::MakeSearchBox()
{
  auto search = std::make_unique<Ribbon::SearchEdit>();
  // A box that cannot be made leaves the bar without one.
  if (!search->Create(this, wxRect())) {
    if (search->GetHandle() != nullptr)
      search.release()->Destroy();
    return;
  }
  m_search = search.release();
  m_search->SetName("SymbolSearch");
  m_search->SetSearchCallback([this](const std::string& text) { OnSearchText(text); });
  m_search->SetCueText(LoadResString(symbol_bar::kStrSearch));
  m_search->SetEditFont(ModuleUiFont());
  m_search->GetButton()->LoadIcons();
  m_search->Hide();
}

void CSymbolBar::SetAttached(bool attached)
{
  m_attached = attached;
  Refresh();
}

void CSymbolBar::ShowSearchBox(bool show)
{
  if (m_search != nullptr)
    m_search->Show(show);
}

void CSymbolBar::ClearSearchText()
{
  // The box reports the empty text as it reports typing.
  if (m_search != nullptr)
    m_search->GetEdit()->Clear();
}

void CSymbolBar::ShowWithContent(bool show)
{
  Show(show);
  if (m_content != nullptr)
    m_content->Show(show);
}

kDrawing* CSymbolBar::EditorDrawing() const
{
  return reinterpret_cast<kDrawing*>(m_mainWindow.send(Messages::kEditorDrawing, 0, 0));
}

// --- Tabs ---

void CSymbolBar::PopulateLayerTab()
{
  wxWindow* main = m_mainWindow.window.get();
  if (main == nullptr || !m_mainWindow.send) {
    QLOG_SRC(kLogError, symbol_bar::kLogSource) << "Application main window pointer is null.";
    return;
  }
  // A rebuild asked for while one runs only repeats the closing notice.
  if (!m_populating) {
    m_populating = true;
    ::SendMessageToDescendants(*main, Messages::kForwardLayerTab, 0, 0);
    if (kDrawing* drawing = EditorDrawing()) {
      m_tabs->Freeze();
      m_tabs->RemoveAllTabs();
      std::vector<std::string> names;
      drawing->Qry_LayerNames(names);
      for (std::size_t index = 0; index < names.size(); ++index) {
        // The page goes with its window when the tabs are removed.
        auto* page = new CColorStatic;
        page->Create(m_tabs, static_cast<wxWindowID>(index + 1), std::string(), wxPoint(0, 0), wxSize(0, 0));
        page->SetBackColor(symbol_bar::kPageColour);
        page->SetSelfDelete(true);
        page->Hide();
        m_tabs->AddTab(page, LayerLabel(names[index]), LayerIconIndex(names[index]));
      }
      m_tabs->Thaw();
      RecalcLayout();
      if (m_tabs->GetTabCount() > 0) {
        if (const auto* browser = dynamic_cast<const CSymbolDialog*>(m_content))
          SelectLayer(browser->GetLayerName());
        m_tabs->SetFocus();
        m_tabs->SetTextAlign(CSymbolBarTab::TextAlign::kLeft, true);
      } else {
        m_tabs->RecalcLayout();
        QLOG_SRC(kLogError, symbol_bar::kLogSource)
            << "Error populating symbol layer tab - No layers returned from drawing";
      }
    }
    m_populating = false;
  }
  ::SendMessageToDescendants(*main, Messages::kForwardLayerTab, 0, 1);
}

void CSymbolBar::SelectLayer(const std::string& name)
{
  m_currentLayer = name;
  const std::string label = LayerLabel(name);
  int tab = 0;
  for (int index = 0; index < m_tabs->GetTabCount(); ++index)
    if (m_tabs->GetTabLabel(index) == label) {
      tab = index;
      break;
    }
  m_tabs->SetActiveTab(tab);
  // The frame learns the selection once the running rebuild is over.
  CallAfter(&CSymbolBar::OnChangeActiveTab);
}

void CSymbolBar::OnChangeActiveTab()
{
  if (m_changingTab || m_populating) {
    m_changingTab = false;
    return;
  }
  m_changingTab = true;
  const int active = m_tabs->GetActiveTab();
  if (active >= 0 && m_mainWindow.send) {
    if (kDrawing* drawing = EditorDrawing()) {
      std::vector<std::string> names;
      drawing->Qry_LayerNames(names);
      if (static_cast<std::size_t>(active) < names.size())
        SetCurrentLayer(names[static_cast<std::size_t>(active)]);
    }
  }
  // The frame hears of the change also without a tab or a drawing.
  if (m_mainWindow.send)
    m_mainWindow.send(Messages::kLayerTab, 0, active);
  RecalcLayout();
  Refresh();
  m_changingTab = false;
}

// --- Search ---

void CSymbolBar::OnSearchText(const std::string& text)
{
  m_searchText = text;
  if (m_content != nullptr)
    m_content->GetEventHandler()->QueueEvent(new MessageEvent(Messages::kSearchTextChanged, 0, 0));
}

// --- Layout and painting ---

void CSymbolBar::Place(wxWindow& window, const wxRect& rect)
{
  if (window.GetRect() == rect)
    return;
  window.Refresh();
  window.SetSize(rect);
  window.Refresh();
}

void CSymbolBar::RecalcLayout()
{
  const wxSize client = GetClientSize();
  // The children start one pixel in from the left edge; the tabs reach to it.
  constexpr int left = 1;
  // 1. The tabs from y 1 down to their buttons' height plus 2.
  const int tabsBottom = m_tabs->GetTabCount() * m_tabs->GetTabHeight() + 2;
  Place(*m_tabs, wxRect(0, 1, client.GetWidth(), tabsBottom - 1));
  m_tabs->Show();
  int bottom = tabsBottom;
  // 2. The search box, 22 pixels high, 2 pixels in from either side, only on the layer "Symbols".
  if (m_search != nullptr && m_currentLayer == symbol_bar::kSymbolsLayer) {
    const int top = bottom + symbol_bar::kGap;
    Place(*m_search,
          wxRect(left + 2, top, std::max(0, client.GetWidth() - 2 - (left + 2)), symbol_bar::kSearchBoxHeight));
    m_search->Show();
    m_search->Refresh();
    bottom = top + symbol_bar::kSearchBoxHeight;
  } else if (m_search != nullptr) {
    m_search->Hide();
  }
  // 3. The content window fills the rest.
  if (m_content != nullptr) {
    const int top = bottom + symbol_bar::kGap;
    Place(*m_content, wxRect(left, top, std::max(0, client.GetWidth() - left), std::max(0, client.GetHeight() - top)));
    m_content->Show();
  }
}

void CSymbolBar::OnMessage(MessageEvent& event)
{
  if (event.Message() == Messages::kRebuildTabs)
    PopulateLayerTab();
  else
    event.Skip();
}

void CSymbolBar::OnSize(wxSizeEvent& event)
{
  const wxSize size = event.GetSize();
  if (size.GetWidth() >= 1 && size.GetHeight() >= 1)
    RecalcLayout();
  event.Skip();
}

void CSymbolBar::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  RenderBackground(dc);
}

void CSymbolBar::RenderBackground(wxDC& dc) const
{
  if (!m_attached)
    return;
  const wxSize client = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
  if (m_search == nullptr || !m_search->IsShown()) {
    // One pixel high from x 1 up to the last pixel but one, filled so that it is not smoothed.
    const int y = m_tabs->GetClientSize().GetHeight() + symbol_bar::kGap;
    dc.SetBrush(wxBrush(symbol_bar::kTabLine));
    dc.DrawRectangle(1, y, std::max(0, client.GetWidth() - 2), 1);
  }
}
