/*
 * Keeps a list of page buttons, lays them out above and below the active page, paints them and
 * reacts to the mouse. RecalcLayout stores a rectangle in each tab, and both painting and HitTest
 * read those rectangles, so a change to the tabs, their visibility, their height or the active
 * index has to be followed by it. Mouse movement sets the hot tab and only repaints. A click goes
 * through HitTest to SetActiveTab, which swaps the pages and lays out again, and then an event
 * tells the owner.
 */
#include "symbols/ui/CSymbolBarTab.h"

#include "core/ui/ModuleUiFont.h"

#include <algorithm>
#include <wx/dcbuffer.h>

namespace symbol_bar_tab {
namespace {

const wxColour kActiveFill(133, 178, 239);
const wxColour kActiveFrame(44, 128, 243);
const wxColour kHotFill(213, 225, 242);
const wxColour kHotFrame(102, 167, 232);
// The picture stands this far from the button's left edge; the label starts this far past the
// picture's width.
constexpr int kImageIndent = 4;
// With a picture 16 wide, it covers 4 to 20 from the left edge and the label starts at 16 + 6 =
// 22.
constexpr int kTextIndent = 6;

}  // namespace
}  // namespace symbol_bar_tab

CSymbolBarTab::CSymbolBarTab(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxControl(parent, id, position, size, wxBORDER_NONE)
{
  // Tells wxWidgets that the paint handler draws the whole background, as buffered painting
  // expects.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSymbolBarTab::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CSymbolBarTab::OnEraseBackground, this);
  Bind(wxEVT_SIZE, &CSymbolBarTab::OnSize, this);
  Bind(wxEVT_MOTION, &CSymbolBarTab::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CSymbolBarTab::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &CSymbolBarTab::OnLeftDown, this);
}

int CSymbolBarTab::AddTab(wxWindow* page, const std::string& label, int imageIndex)
{
  m_tabs.push_back({page, label, imageIndex, true, {}});
  const int index = GetTabCount() - 1;
  // True for the first tab and again for the first one after RemoveAllTabs. Later pages are hidden
  // at once so that they don't cover the active one.
  if (m_active == kNoTab)
    SetActiveTab(index);
  else if (page != nullptr)
    page->Hide();
  // A second visible button can make the strip appear, since a single one may be hidden, so the
  // earlier buttons need new rectangles too.
  RecalcLayout();
  return index;
}

void CSymbolBarTab::RemoveAllTabs()
{
  for (const Tab& tab : m_tabs)
    if (tab.page != nullptr)
      tab.page->Destroy();
  m_tabs.clear();
  // Both indexes must be reset with the list, or they would point past its end.
  m_active = kNoTab;
  m_hot = kNoTab;
  Refresh();
}

std::string CSymbolBarTab::GetTabLabel(int tab) const
{
  return tab >= 0 && tab < GetTabCount() ? m_tabs[tab].label : std::string();
}

int CSymbolBarTab::GetTabImage(int tab) const
{
  return tab >= 0 && tab < GetTabCount() ? m_tabs[tab].imageIndex : -1;
}

// Hiding the active button does not choose another one: m_active stays, and its page remains shown
// and sized.
void CSymbolBarTab::ShowTab(int tab, bool show)
{
  if (tab < 0 || tab >= GetTabCount())
    return;
  m_tabs[tab].visible = show;
  RecalcLayout();
}

void CSymbolBarTab::SetHideSingleTab(bool hide)
{
  m_hideSingleTab = hide;
  RecalcLayout();
}

// Sends no event, so code that calls it gets no wxEVT_CHOICE back; that comes from OnLeftDown
// alone.
void CSymbolBarTab::SetActiveTab(int tab)
{
  if (tab < 0 || tab >= GetTabCount())
    return;
  m_active = tab;
  for (int i = 0; i < GetTabCount(); ++i)
    if (m_tabs[i].page != nullptr)
      m_tabs[i].page->Show(i == tab);
  RecalcLayout();
}

void CSymbolBarTab::SetHotTab(int tab)
{
  // An index outside the buttons counts as no hot tab. The comparison that follows saves a repaint
  // for each mouse move within one button.
  const int hot = tab >= 0 && tab < GetTabCount() ? tab : kNoTab;
  if (hot == m_hot)
    return;
  m_hot = hot;
  Refresh();
}

void CSymbolBarTab::SetTabHeight(int height)
{
  // At least one pixel, so that a visible button never gets an empty or negative height.
  m_tabHeight = std::max(1, height);
  RecalcLayout();
}

void CSymbolBarTab::SetTextAlign(TextAlign align, bool redraw)
{
  m_textAlign = align;
  if (redraw)
    Refresh();
}

void CSymbolBarTab::SetImageList(wxImageList* images, const wxSize& imageSize)
{
  m_images = images;
  m_imageSize = imageSize;
  Refresh();
}

wxRect CSymbolBarTab::GetTabRect(int tab) const
{
  return tab >= 0 && tab < GetTabCount() && m_tabs[tab].visible ? m_tabs[tab].rect : wxRect();
}

int CSymbolBarTab::HitTest(const wxPoint& point) const
{
  // Without painted buttons the page has the whole client area, and no point belongs to a tab.
  if (!PaintsTabs())
    return kNoTab;
  for (int i = 0; i < GetTabCount(); ++i)
    if (!GetTabRect(i).IsEmpty() && GetTabRect(i).Contains(point))
      return i;
  return kNoTab;
}

int CSymbolBarTab::VisibleCount() const
{
  return static_cast<int>(std::ranges::count_if(m_tabs, [](const Tab& tab) { return tab.visible; }));
}

// With hiding on, one visible button gives false and two give true. With hiding off it is true for
// any number.
bool CSymbolBarTab::PaintsTabs() const
{
  return VisibleCount() > 1 || !m_hideSingleTab;
}

void CSymbolBarTab::RecalcLayout()
{
  const wxSize client = GetClientSize();
  const bool buttons = PaintsTabs();
  // The visible buttons up to the active one stack downwards from the top, the rest upwards from the
  // bottom; the active page fills the room between.
  int top = 0;
  // Example: height 300, four visible buttons of 24, tab 1 active. Tabs 3 and 2 go to 276 and 252,
  // tabs 0 and 1 to 0 and 24, and the page gets the 204 pixels from 48 to 252.
  int bottom = client.GetHeight();
  // Runs from the last tab backwards so that the last one ends up lowest and the index order still
  // reads downwards.
  for (int i = GetTabCount() - 1; i > m_active; --i)
    if (m_tabs[i].visible && buttons) {
      bottom -= m_tabHeight;
      m_tabs[i].rect = wxRect(0, bottom, client.GetWidth(), m_tabHeight);
    }
  for (int i = 0; i <= m_active && i < GetTabCount(); ++i)
    if (m_tabs[i].visible && buttons) {
      m_tabs[i].rect = wxRect(0, top, client.GetWidth(), m_tabHeight);
      top += m_tabHeight;
    }
  // Clears rectangles left from an earlier layout, which HitTest and DrawTab would otherwise still
  // use.
  for (Tab& tab : m_tabs)
    if (!tab.visible || !buttons)
      tab.rect = wxRect();
  // The height is held at zero when the buttons need more room than the client has.
  if (m_active != kNoTab && m_tabs[m_active].page != nullptr)
    m_tabs[m_active].page->SetSize(0, top, client.GetWidth(), std::max(0, bottom - top));
  Refresh();
}

void CSymbolBarTab::PaintStrip(wxDC& dc)
{
  const wxSize client = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, client.GetWidth(), client.GetHeight());
  if (!PaintsTabs())
    return;
  for (int i = 0; i < GetTabCount(); ++i)
    if (m_tabs[i].visible)
      DrawTab(dc, i);
}

void CSymbolBarTab::DrawTab(wxDC& dc, int tab)
{
  namespace bar = symbol_bar_tab;
  const Tab& button = m_tabs[tab];
  const wxRect rect = button.rect;
  if (rect.IsEmpty())
    return;
  // 1. The fill and a one-pixel frame in the colours of the button's state.
  wxColour fill = *wxWHITE;
  wxColour frame = *wxWHITE;
  if (tab == m_active) {
    fill = bar::kActiveFill;
    frame = bar::kActiveFrame;
  } else if (tab == m_hot) {
    fill = bar::kHotFill;
    frame = bar::kHotFrame;
  }
  // Both as filled rectangles on whole pixels: a stroked frame would be smoothed into its neighbours.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(frame));
  dc.DrawRectangle(rect);
  dc.SetBrush(wxBrush(fill));
  // The inner rectangle covers all but a one-pixel ring of the frame colour. Deflate changes its
  // object, hence the copy.
  dc.DrawRectangle(wxRect(rect).Deflate(1));
  // 2. The picture at the left, centred vertically, when the button is wide enough for it.
  const bool hasImage = m_images != nullptr && button.imageIndex >= 0 && button.imageIndex < m_images->GetImageCount();
  // Depends on the index and not on hasImage, so the label keeps its place even when the picture
  // can't be drawn.
  const int imageWidth = button.imageIndex >= 0 ? m_imageSize.GetWidth() : 0;
  if (hasImage && rect.GetWidth() >= imageWidth + bar::kImageIndent)
    m_images->Draw(button.imageIndex, dc, rect.GetLeft() + bar::kImageIndent,
                   rect.GetTop() + (rect.GetHeight() - m_imageSize.GetHeight()) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
  // 3. The label in black on one line after the picture, cut with an ellipsis at its end.
  wxRect textRect = rect;
  // SetLeft moves the rectangle without changing its width; SetRight then works the width out from
  // the new left edge, so the order matters. A button 200 wide with its label at 22 leaves 178.
  textRect.SetLeft(rect.GetLeft() + imageWidth + bar::kTextIndent);
  textRect.SetRight(rect.GetRight());
  if (textRect.GetWidth() <= 0)
    return;
  const wxFont previous = dc.GetFont();
  // Has to be set before Ellipsize, which measures the text with the font of the context.
  dc.SetFont(ModuleUiFont());
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxString text = wxControl::Ellipsize(wxString::FromUTF8(button.label), dc, wxELLIPSIZE_END, textRect.GetWidth(),
                                             wxELLIPSIZE_FLAGS_NONE);
  int alignment = wxALIGN_LEFT;
  switch (m_textAlign) {
  case TextAlign::kLeft:
    alignment = wxALIGN_LEFT;
    break;
  case TextAlign::kCenter:
    alignment = wxALIGN_CENTER_HORIZONTAL;
    break;
  case TextAlign::kRight:
    alignment = wxALIGN_RIGHT;
    break;
  }
  dc.DrawLabel(text, textRect, alignment | wxALIGN_CENTER_VERTICAL);
  dc.SetFont(previous);
}

void CSymbolBarTab::OnPaint(wxPaintEvent&)
{
  wxBufferedPaintDC dc(this);
  PaintStrip(dc);
}

void CSymbolBarTab::OnEraseBackground(wxEraseEvent&)
{
  // The paint covers the whole client: nothing to erase.
}

void CSymbolBarTab::OnSize(wxSizeEvent& event)
{
  RecalcLayout();
  event.Skip();
}

void CSymbolBarTab::OnMotion(wxMouseEvent& event)
{
  SetHotTab(HitTest(event.GetPosition()));
  event.Skip();
}

void CSymbolBarTab::OnLeave(wxMouseEvent& event)
{
  // No motion events arrive once the mouse is outside, so the highlight has to be dropped here.
  SetHotTab(kNoTab);
  event.Skip();
}

void CSymbolBarTab::OnLeftDown(wxMouseEvent& event)
{
  const int tab = HitTest(event.GetPosition());
  if (tab != kNoTab && tab != m_active) {
    // Activated before the event is sent, so a handler that calls GetActiveTab already sees the
    // new index. A click on the active button or between the buttons sends nothing.
    SetActiveTab(tab);
    wxCommandEvent changed(wxEVT_CHOICE, GetId());
    changed.SetInt(tab);
    changed.SetEventObject(this);
    ProcessWindowEvent(changed);
  }
  // Skipping lets the default handling of the click go on as well.
  event.Skip();
}
