/*
 * Lays out and runs a tabbed panel of child controls. The Add methods take a position from
 * tab_placement relative to m_cursor, create the control and pass it to Host, which records it in
 * m_hosted and moves m_cursor, so the order of the Add calls decides both the layout and the focus
 * order. SelectPage shows and hides the recorded windows by page number. Key and mouse handlers
 * queue a MessageEvent to this same window, and OnMessage later turns it into a focus move or a
 * report to the parent.
 */
#include "ui/controls/kTabCtrl.h"

#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "ui/controls/CSetColorStatic.h"
#include "wx/MessageEvent.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace {

constexpr const char* kLogSource = "kTabCtrl.cpp";
// The hosted controls' font: 11 pixels high, normal weight.
constexpr int kFontPixels = 11;
constexpr const char* kFontFace = "MS Shell Dlg 2";
// What the controls add to their text: check boxes their box, labels and check boxes some height,
// push buttons a margin around the text.
constexpr int kBoxWidth = 16;
constexpr int kTextMargin = 4;
constexpr int kButtonMargin = 10;
constexpr int kButtonWidth = 100;
constexpr int kFieldHeight = 20;
// The tab strip's tabs: a margin around each title.
constexpr int kTabPadding = 8;
constexpr int kTabHeight = 24;

// The width of 0 leaves the character width to the toolkit. On failure the result is wxNullFont,
// so users of m_font test IsOk() first and otherwise stay with a default font.
wxFont MakeControlFont()
{
  wxFont font(wxFontInfo(wxSize(0, kFontPixels)).FaceName(kFontFace));
  if (!font.IsOk()) {
    QLOG_SRC(kLogError, kLogSource) << "Error in call to \"CreatingFontIndirect\" for kTabCtrl";
    return wxNullFont;
  }
  return font;
}

// A plain push button: not a check box, radio button, group box or other button style.
bool IsPlainPushButton(const wxWindow* window)
{
  // wxCheckBox and wxRadioButton do not derive from wxButton, so the cast alone tells them apart.
  // A null window gives false.
  return dynamic_cast<const wxButton*>(window) != nullptr;
}

}  // namespace

kTabCtrl::kTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL), m_font(MakeControlFont())
{
  // A char hook event starts at the focused window and travels up through its parents, so this
  // binding also sees keys pressed while a hosted control has the focus.
  Bind(wxEVT_CHAR_HOOK, &kTabCtrl::OnCharHook, this);
  Bind(EVT_POSTED_MESSAGE, &kTabCtrl::OnMessage, this);
  Bind(wxEVT_LEFT_DOWN, &kTabCtrl::OnLeftDown, this);
  Bind(wxEVT_PAINT, &kTabCtrl::OnPaint, this);
}

void kTabCtrl::InsertItem(const wxString& title)
{
  m_titles.push_back(title);
  // The first tab becomes selected without a SelectPage call; index 0 agrees with the initial
  // m_currentPage of 0.
  if (m_selectedTab < 0) {
    m_selectedTab = 0;
  }
  Refresh();
}

// Marks the tab only; the controls on show change in SelectPage. An index without a tab, or the
// tab already selected, is ignored and causes no repaint.
void kTabCtrl::SetCurSel(int tab)
{
  if (tab >= 0 && tab < GetItemCount() && tab != m_selectedTab) {
    m_selectedTab = tab;
    Refresh();
  }
}

// Controls already in m_hosted, the tab titles and the selected tab are left as they are. The next
// control added is placed from a fresh cursor.
void kTabCtrl::Initialise()
{
  m_cursor = {};
  m_currentPage = 0;
  m_focusIndex = -1;
  // Every desktop theme draws the pages; they take the button face as their background.
  m_themed = true;
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

void kTabCtrl::SetTextMeasure(TextMeasure measure)
{
  m_measure = std::move(measure);
}

// A measure function, once set, replaces the device context entirely. Otherwise an unusable
// control font falls back to the system's GUI font, in step with Host, which then leaves the
// control's font alone.
wxSize kTabCtrl::Measure(const wxString& text, MeasureFont font) const
{
  if (m_measure) {
    return m_measure(text, font);
  }
  wxClientDC dc(const_cast<kTabCtrl*>(this));
  dc.SetFont(font == MeasureFont::kControl && m_font.IsOk() ? m_font
                                                            : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  return dc.GetTextExtent(text);
}

wxPoint kTabCtrl::PlaceAt(std::uint32_t flags, int dx, int dy) const
{
  return tab_placement::PlaceAt(m_cursor, wxRect(GetClientSize()), flags, dx, dy);
}

// Every Add method ends here. A failed creation leaves m_hosted and m_cursor untouched, so the
// next control is placed as if the failed one had never been asked for.
wxWindow* kTabCtrl::Host(wxWindow* window, bool created, const wxRect& rect, int page, bool takesFocus,
                         bool alwaysShown)
{
  // A window that could not be made is left out, so that page switching never reaches it.
  if (!created) {
    delete window;
    return nullptr;
  }
  // Buttons are skipped because AddPushButton has already given them the panel's font.
  if (m_font.IsOk() && dynamic_cast<wxButton*>(window) == nullptr) {
    window->SetFont(m_font);
  }
  window->Show(alwaysShown || page == m_currentPage);
  // Key-up and mouse events do not propagate to a parent window, so each hosted control needs its
  // own binding.
  window->Bind(wxEVT_KEY_UP, &kTabCtrl::OnHostedKeyUp, this);
  window->Bind(wxEVT_LEFT_UP, &kTabCtrl::OnHostedLeftUp, this);
  m_hosted.push_back({window, page, takesFocus});
  // The cursor follows the rectangle asked for: themes may draw a control larger than that.
  m_cursor = tab_placement::Cursor::Of(rect);
  return window;
}

wxWindow* kTabCtrl::AddCheckBox(bool checked, const wxString& text, int id, int page, std::uint32_t flags, int dx,
                                int dy)
{
  // The rectangle grows with the text: an extent of 50 by 13 gives a check box of 66 by 17.
  const wxSize extent = Measure(text, MeasureFont::kControl);
  const wxRect rect(PlaceAt(flags, dx, dy), wxSize(extent.x + kBoxWidth, extent.y + kTextMargin));
  auto* box = new wxCheckBox;
  const bool created = box->Create(this, id, text, rect.GetPosition(), rect.GetSize());
  if (created) {
    box->SetValue(checked);
  }
  return Host(box, created, rect, page, true, false);
}

wxWindow* kTabCtrl::AddRadioButton(bool checked, const wxString& text, int id, std::uint32_t flags, int dx, int dy)
{
  const wxSize extent = Measure(text, MeasureFont::kControl);
  const wxRect rect(PlaceAt(flags, dx, dy), wxSize(extent.x + kBoxWidth, extent.y + kTextMargin));
  auto* radio = new wxRadioButton;
  const bool created = radio->Create(this, id, text, rect.GetPosition(), rect.GetSize());
  if (created) {
    radio->SetValue(checked);
  }
  return Host(radio, created, rect, 0, true, true);
}

wxWindow* kTabCtrl::AddComboBox(int id, int page, std::uint32_t flags, int dx, int dy, int width)
{
  // The list's height is the toolkit's; the layout goes on from a 20-pixel field.
  const wxRect rect(PlaceAt(flags, dx, dy), wxSize(width, kFieldHeight));
  auto* combo = new wxChoice;
  const bool created = combo->Create(this, id, rect.GetPosition(), wxSize(width, -1));
  return Host(combo, created, rect, page, true, false);
}

wxWindow* kTabCtrl::AddEdit(int id, int page, std::uint32_t flags, int dx, int dy, int width)
{
  const wxRect rect(PlaceAt(flags, dx, dy), wxSize(width, kFieldHeight));
  auto* edit = new wxTextCtrl;
  const bool created = edit->Create(this, id, wxString(), rect.GetPosition(), rect.GetSize());
  if (created) {
    edit->SetMaxLength(kEditLimit);
  }
  return Host(edit, created, rect, page, true, false);
}

wxWindow* kTabCtrl::AddLabel(const wxString& text, int id, int page, std::uint32_t flags, int dx, int dy)
{
  // Labels are measured in the plain font of the tab control, then shown in the control font.
  const wxSize extent = Measure(text, MeasureFont::kDefault);
  const wxRect rect(PlaceAt(flags, dx, dy), wxSize(extent.x, extent.y + kTextMargin));
  auto* label = new CSetColorStatic;
  // wxST_NO_AUTORESIZE keeps the label at the measured size; without it the label could refit
  // itself to its text when Host sets the control font, and differ from the rectangle the cursor
  // follows.
  const bool created =
      label->Create(this, id, text, rect.GetPosition(), rect.GetSize(), wxALIGN_LEFT | wxST_NO_AUTORESIZE);
  return Host(label, created, rect, page, false, false);
}

// Takes no flags or offsets, since the position follows from the cursor alone. The width is 100
// whatever the text, while the height follows it: text 13 high gives a button 23 high.
wxWindow* kTabCtrl::AddPushButton(const wxString& text, int id, int page)
{
  const wxSize extent = Measure(text, MeasureFont::kControl);
  const wxRect rect(tab_placement::PushButtonAt(m_cursor), wxSize(kButtonWidth, extent.y + kButtonMargin));
  auto* button = new wxButton;
  const bool created = button->Create(this, id, text, rect.GetPosition(), rect.GetSize());
  // The push button keeps the tab control's own font.
  if (created) {
    button->SetFont(GetFont());
  }
  return Host(button, created, rect, page, true, false);
}

wxWindow* kTabCtrl::AddGroupBox(const wxString& text)
{
  // The box is sized from the control added last and the client area. Host then moves the cursor
  // to the box, so the next control is placed relative to the box.
  const wxRect rect = tab_placement::GroupBoxAt(m_cursor, wxRect(GetClientSize()));
  auto* box = new wxStaticBox;
  const bool created = box->Create(this, kGroupBoxId, text, rect.GetPosition(), rect.GetSize());
  return Host(box, created, rect, 0, false, true);
}

void kTabCtrl::SelectPage(int page)
{
  // Reset even when the page stays the same, so the next Down key searches from the first hosted
  // control again.
  m_focusIndex = -1;
  if (page == m_currentPage) {
    return;
  }
  const int oldPage = m_currentPage;
  m_currentPage = page;
  if (m_selectedTab != page) {
    // SetCurSel only marks the tab and never calls back here, so the two cannot loop. After a
    // click on a tab it is already marked.
    SetCurSel(page);
  }
  // Controls of pages other than these two need no change, as they are hidden already.
  for (const Hosted& hosted : m_hosted) {
    if (hosted.page == oldPage) {
      hosted.window->Hide();
    } else if (hosted.page == page) {
      hosted.window->Show();
    }
  }
}

void kTabCtrl::MoveFocus(bool back)
{
  const int count = static_cast<int>(m_hosted.size());
  // Besides saving work, this keeps std::clamp valid: with no controls its upper bound of -1 would
  // lie below the lower bound of 0.
  if (count == 0) {
    return;
  }
  // One step in the direction, within the list; then the first focusable control of the selected
  // tab's page from there on in the same direction.
  const int step = back ? -1 : 1;
  // Take a label, an edit and a check box on the selected page, with m_focusIndex at -1. Down
  // starts at 0, passes the label and focuses the edit at 1. Up then starts at 0, finds only the
  // label and runs off the list, so focus and index stay. There is no wrap-around: Down on the
  // last entry is clamped to that entry.
  const int start = std::clamp(m_focusIndex + step, 0, count - 1);
  for (int index = start; index >= 0 && index < count; index += step) {
    const Hosted& hosted = m_hosted[static_cast<std::size_t>(index)];
    if (hosted.page == m_selectedTab && hosted.takesFocus) {
      hosted.window->SetFocus();
      m_focusIndex = index;
      return;
    }
  }
}

void kTabCtrl::ReportRelease(wxWindow* window, bool bySpace)
{
  // Deflate(1) drops a one-pixel border, so a 100 by 23 button accepts releases in its inner 98 by
  // 21 pixels. The space bar has no position and bypasses the test, as m_releaseAt belongs to the
  // mouse.
  const bool inside = window->GetScreenRect().Deflate(1).Contains(m_releaseAt);
  if ((inside || bySpace) && IsPlainPushButton(window) && GetParent() != nullptr) {
    // The same message carries different data here: the parent gets the control id in WParam,
    // whereas the one this class queues to itself carries the window pointer.
    wxQueueEvent(GetParent()->GetEventHandler(), new MessageEvent(Messages::kTabButtonPressed, window->GetId(), 0));
  }
}

void kTabCtrl::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
  case WXK_TAB:
  case WXK_LEFT:
  case WXK_RIGHT:
    // These keys move the focus by the toolkit's own rules, after which the remembered index would
    // no longer match the focused control.
    m_focusIndex = -1;
    event.Skip();
    return;
  case WXK_ESCAPE:
    // The options sheet stays open.
    return;
  // Up and Down are not skipped, so the focused control never gets them to change its own value or
  // caret. WParam 1 stands for backwards, as OnMessage reads it.
  case WXK_UP:
    wxQueueEvent(GetEventHandler(), new MessageEvent(Messages::kTabMoveFocus, 1, 0));
    return;
  case WXK_DOWN:
    wxQueueEvent(GetEventHandler(), new MessageEvent(Messages::kTabMoveFocus, 0, 0));
    return;
  default:
    event.Skip();
    return;
  }
}

void kTabCtrl::OnHostedKeyUp(wxKeyEvent& event)
{
  if (event.GetKeyCode() == WXK_SPACE) {
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    // Every hosted control posts this, edits included; ReportRelease later filters out all but
    // push buttons. LParam 1 marks the space bar, 0 the mouse.
    wxQueueEvent(GetEventHandler(), new MessageEvent(Messages::kTabButtonPressed, reinterpret_cast<WPARAM>(window), 1));
  }
  // The control still has to see the release to finish its own handling of the key.
  event.Skip();
}

void kTabCtrl::OnHostedLeftUp(wxMouseEvent& event)
{
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (window != nullptr) {
    // Converted at once, because the event's position is relative to the control while
    // ReportRelease compares it with a screen rectangle.
    m_releaseAt = window->ClientToScreen(event.GetPosition());
    wxQueueEvent(GetEventHandler(), new MessageEvent(Messages::kTabButtonPressed, reinterpret_cast<WPARAM>(window), 0));
  }
  event.Skip();
}

void kTabCtrl::OnMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case Messages::kTabMoveFocus:
    MoveFocus(event.WParam() == 1);
    return;
  case Messages::kTabButtonPressed: {
    // Only a window still hosted here is reported; one destroyed meanwhile is not looked at.
    auto* window = reinterpret_cast<wxWindow*>(event.WParam());
    const bool hosted =
        std::any_of(m_hosted.begin(), m_hosted.end(), [window](const Hosted& entry) { return entry.window == window; });
    if (window != nullptr && hosted) {
      ReportRelease(window, event.LParam() != 0);
    }
    return;
  }
  default:
    event.Skip();
    return;
  }
}

// Adds up the widths of the tabs to the left. Titles 30 and 40 pixels wide give tab 0 at x 2 with
// width 46, and tab 1 at x 48 with width 56. The index must be valid, as m_titles is read without
// a check.
wxRect kTabCtrl::TabRect(int tab) const
{
  wxClientDC dc(const_cast<kTabCtrl*>(this));
  int left = 2;
  for (int index = 0; index < tab; ++index) {
    left += dc.GetTextExtent(m_titles[static_cast<std::size_t>(index)]).x + 2 * kTabPadding;
  }
  const int width = dc.GetTextExtent(m_titles[static_cast<std::size_t>(tab)]).x + 2 * kTabPadding;
  return {left, tab_placement::kStripHeight - kTabHeight, width, kTabHeight};
}

int kTabCtrl::HitTestTab(const wxPoint& point) const
{
  for (int tab = 0; tab < GetItemCount(); ++tab) {
    if (TabRect(tab).Contains(point)) {
      return tab;
    }
  }
  return -1;
}

void kTabCtrl::OnLeftDown(wxMouseEvent& event)
{
  // Skipped first so that the panel's default handling of the click goes on. A point outside the
  // tabs gives -1 and changes nothing.
  event.Skip();
  const int tab = HitTestTab(event.GetPosition());
  if (tab >= 0) {
    SetCurSel(tab);
    SelectPage(tab);
  }
}

void kTabCtrl::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const int width = GetClientSize().x;
  dc.SetPen(wxPen(shadow));
  // The line under the tabs; the selected tab opens into the page below it.
  dc.DrawLine(0, tab_placement::kStripHeight - 1, width, tab_placement::kStripHeight - 1);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  for (int tab = 0; tab < GetItemCount(); ++tab) {
    const wxRect rect = TabRect(tab);
    dc.SetBrush(wxBrush(tab == m_selectedTab ? face : shadow.ChangeLightness(160)));
    // The selected tab is one pixel taller, so its face-coloured inside covers the strip line.
    // That works only because the line is drawn before the tabs.
    dc.DrawRectangle(rect.x, rect.y, rect.width, rect.height + (tab == m_selectedTab ? 1 : 0));
    dc.DrawLabel(m_titles[static_cast<std::size_t>(tab)], rect, wxALIGN_CENTER);
  }
}
