#include "xtp/XtpBackstageView.h"

#include <wx/dcbuffer.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>

wxDEFINE_EVENT(EVT_XTP_BACKSTAGE_PAGE, XtpBackstagePageEvent);

namespace {

// The flat white look of the backstage's column.
const wxColour kColumnWhite(255, 255, 255);
const wxColour kSelectedFill(194, 213, 242);
const wxColour kHotFill(213, 225, 242);
const wxColour kCaptionColour(38, 38, 38);
const wxColour kDisabledCaption(160, 160, 160);
const wxColour kEdgeGrey(225, 225, 225);
// The captions start this far in from the column's left edge.
constexpr int kCaptionIndent = 24;
// The back button's arrow: its centre's distance from the column's top left and its half length.
constexpr int kArrowCentre = 28;
constexpr int kArrowHalf = 9;

}  // namespace

XtpBackstageView::XtpBackstageView(wxWindow* parent, int theme, bool doubleBuffered)
    : wxPanel(parent, wxID_ANY), m_theme(theme)
{
  SetDoubleBuffered(doubleBuffered);
  SetBackgroundColour(kColumnWhite);
  Hide();
  // The column takes the arrow keys itself: no dialog navigation moves the focus away with them.
  m_column = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(kColumnWidth, -1), wxBORDER_NONE | wxWANTS_CHARS);
  m_column->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_column->SetFont(GetFont().Scaled(1.2f));
  m_pages = new wxSimplebook(this, wxID_ANY);
  m_pages->SetBackgroundColour(kColumnWhite);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_column, 0, wxEXPAND);
  sizer->Add(m_pages, 1, wxEXPAND);
  SetSizer(sizer);

  m_column->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(m_column);
    PaintColumn(dc);
  });
  m_column->Bind(wxEVT_MOTION, &XtpBackstageView::OnColumnMouse, this);
  m_column->Bind(wxEVT_LEAVE_WINDOW, &XtpBackstageView::OnColumnMouse, this);
  m_column->Bind(wxEVT_LEFT_DOWN, &XtpBackstageView::OnColumnMouse, this);
  m_column->Bind(wxEVT_LEFT_UP, &XtpBackstageView::OnColumnMouse, this);
  m_column->Bind(wxEVT_KEY_DOWN, &XtpBackstageView::OnColumnKey, this);
  // Escape closes the backstage from wherever the focus is inside it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && IsShown())
      CloseBackstage();
    else
      event.Skip();
  });
  // Closing the view leaves the page that was shown; opening it asks the frame for the entries' states
  // and gives the column the focus, which the window under the view had.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (event.IsShown()) {
      UpdateEntryStates();
      m_column->SetFocus();
    } else if (m_activePage) {
      NotifyPage(m_activePage, false);
      m_activePage = nullptr;
      m_selected = kNoEntry;
    }
    event.Skip();
  });
  // The frame's command states change while the view is open (the document became read-only).
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    if (IsShown())
      UpdateEntryStates();
    event.Skip();
  });
}

void XtpBackstageView::AddTab(wxWindow* page, int commandId, const std::string& caption)
{
  page->Reparent(m_pages);
  m_pages->AddPage(page, wxString::FromUTF8(caption));
  m_entries.push_back(Entry{commandId, caption, static_cast<int>(m_pages->GetPageCount()) - 1, true});
  m_ids.push_back(commandId);
  m_captions.push_back(caption);
  m_column->Refresh();
}

void XtpBackstageView::AddCommand(int commandId, const std::string& caption)
{
  m_entries.push_back(Entry{commandId, caption, -1, true});
  m_ids.push_back(commandId);
  m_captions.push_back(caption);
  m_column->Refresh();
}

void XtpBackstageView::SetDefaultItem(int index)
{
  m_default = index;
}

wxWindow* XtpBackstageView::GetSelectedPage() const
{
  if (m_selected == kNoEntry)
    return nullptr;
  return m_pages->GetPage(static_cast<std::size_t>(m_entries[static_cast<std::size_t>(m_selected)].page));
}

void XtpBackstageView::SelectEntry(int index)
{
  if (index < 0 || index >= static_cast<int>(m_entries.size()))
    return;
  const Entry& entry = m_entries[static_cast<std::size_t>(index)];
  if (!entry.enabled)
    return;
  if (entry.page >= 0) {
    ActivateTab(index);
    return;
  }
  // A command runs in the frame like a menu command; a tab only shows its page.
  wxCommandEvent command(wxEVT_MENU, entry.id);
  command.SetEventObject(this);
  GetParent()->GetEventHandler()->ProcessEvent(command);
}

void XtpBackstageView::SelectDefaultEntry()
{
  if (IsEntryEnabled(m_default) && m_entries[static_cast<std::size_t>(m_default)].page >= 0) {
    ActivateTab(m_default);
    return;
  }
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].enabled && m_entries[i].page >= 0) {
      ActivateTab(static_cast<int>(i));
      return;
    }
}

void XtpBackstageView::ActivateTab(int index)
{
  wxWindow* page = m_pages->GetPage(static_cast<std::size_t>(m_entries[static_cast<std::size_t>(index)].page));
  if (page == m_activePage)
    return;
  // The page going away may keep its place; the new one may refuse its activation.
  if (m_activePage && !NotifyPage(m_activePage, false))
    return;
  m_activePage = nullptr;
  if (!NotifyPage(page, true)) {
    m_selected = kNoEntry;
    m_column->Refresh();
    return;
  }
  m_pages->ChangeSelection(static_cast<std::size_t>(m_entries[static_cast<std::size_t>(index)].page));
  m_activePage = page;
  m_selected = index;
  m_column->Refresh();
}

bool XtpBackstageView::NotifyPage(wxWindow* page, bool activating)
{
  XtpBackstagePageEvent event(EVT_XTP_BACKSTAGE_PAGE, activating);
  event.SetEventObject(page);
  page->GetEventHandler()->ProcessEvent(event);
  return !event.IsRefused();
}

void XtpBackstageView::UpdateEntryStates()
{
  wxWindow* frame = GetParent();
  bool changed = false;
  for (Entry& entry : m_entries) {
    wxUpdateUIEvent update(entry.id);
    update.SetEventObject(this);
    frame->ProcessWindowEvent(update);
    const bool enabled = update.GetSetEnabled() ? update.GetEnabled() : true;
    changed = changed || enabled != entry.enabled;
    entry.enabled = enabled;
  }
  if (changed)
    m_column->Refresh();
}

bool XtpBackstageView::IsEntryEnabled(int index) const
{
  return index >= 0 && index < static_cast<int>(m_entries.size()) && m_entries[static_cast<std::size_t>(index)].enabled;
}

wxRect XtpBackstageView::EntryRect(int index) const
{
  if (index == kBackButton)
    return wxRect(0, 0, kColumnWidth, kBackButtonHeight);
  return wxRect(0, kBackButtonHeight + index * kEntryHeight, kColumnWidth, kEntryHeight);
}

int XtpBackstageView::EntryAt(const wxPoint& point) const
{
  if (point.x < 0 || point.x >= kColumnWidth || point.y < 0)
    return kNoEntry;
  if (point.y < kBackButtonHeight)
    return kBackButton;
  const int index = (point.y - kBackButtonHeight) / kEntryHeight;
  return index < static_cast<int>(m_entries.size()) ? index : kNoEntry;
}

void XtpBackstageView::OnColumnMouse(wxMouseEvent& event)
{
  const wxEventType type = event.GetEventType();
  const int entry = type == wxEVT_LEAVE_WINDOW ? kNoEntry : EntryAt(event.GetPosition());
  if (entry != m_hot) {
    m_hot = entry;
    m_column->Refresh();
  }
  if (type == wxEVT_LEFT_DOWN) {
    m_pressed = entry;
    m_column->SetFocus();
  } else if (type == wxEVT_LEFT_UP) {
    // An entry acts when the button is released over the entry it went down on.
    const int pressed = m_pressed;
    m_pressed = kNoEntry;
    if (pressed == entry && entry == kBackButton)
      CloseBackstage();
    else if (pressed == entry && entry >= 0)
      SelectEntry(entry);
  }
  event.Skip();
}

void XtpBackstageView::OnColumnKey(wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  const int step = key == WXK_DOWN || key == WXK_NUMPAD_DOWN ? 1 : key == WXK_UP || key == WXK_NUMPAD_UP ? -1 : 0;
  if (step == 0) {
    event.Skip();
    return;
  }
  const int next = NextTab(step);
  if (next == kNoEntry)
    return;
  ActivateTab(next);
  // The page just shown may have put the focus on its own controls; the user is still in the column.
  m_column->SetFocus();
}

int XtpBackstageView::NextTab(int step) const
{
  const int count = static_cast<int>(m_entries.size());
  const int from = m_selected == kNoEntry ? (step > 0 ? -1 : count) : m_selected;
  for (int index = from + step; index >= 0 && index < count; index += step) {
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (entry.enabled && entry.page >= 0)
      return index;
  }
  return kNoEntry;
}

void XtpBackstageView::CloseBackstage()
{
  if (m_close)
    m_close();
  else
    Hide();
}

void XtpBackstageView::PaintColumn(wxDC& dc) const
{
  const wxSize size = m_column->GetClientSize();
  dc.SetBackground(wxBrush(kColumnWhite));
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);
  // The back button: a left arrow in a circle, filled while the mouse is over it.
  if (m_hot == kBackButton) {
    dc.SetBrush(wxBrush(kHotFill));
    dc.DrawCircle(kArrowCentre, kArrowCentre, kArrowHalf + 6);
  }
  dc.SetPen(wxPen(kCaptionColour, 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawCircle(kArrowCentre, kArrowCentre, kArrowHalf + 6);
  dc.DrawLine(kArrowCentre - kArrowHalf + 2, kArrowCentre, kArrowCentre + kArrowHalf - 2, kArrowCentre);
  dc.DrawLine(kArrowCentre - kArrowHalf + 2, kArrowCentre, kArrowCentre - 2, kArrowCentre - 5);
  dc.DrawLine(kArrowCentre - kArrowHalf + 2, kArrowCentre, kArrowCentre - 2, kArrowCentre + 5);
  // The entries: the selected tab and the entry under the mouse filled, captions grey when disabled.
  dc.SetFont(m_column->GetFont());
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const Entry& entry = m_entries[i];
    const int index = static_cast<int>(i);
    const wxRect rect = EntryRect(index);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (index == m_selected || (index == m_hot && entry.enabled)) {
      dc.SetBrush(wxBrush(index == m_selected ? kSelectedFill : kHotFill));
      dc.DrawRectangle(rect);
    }
    dc.SetTextForeground(entry.enabled ? kCaptionColour : kDisabledCaption);
    const wxSize text = dc.GetTextExtent(wxString::FromUTF8(entry.caption));
    dc.DrawText(wxString::FromUTF8(entry.caption), rect.x + kCaptionIndent, rect.y + (rect.height - text.y) / 2);
  }
  // A thin grey edge between the column and the page.
  dc.SetPen(wxPen(kEdgeGrey));
  dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
}
