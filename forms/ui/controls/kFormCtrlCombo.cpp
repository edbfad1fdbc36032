/*
 * Supplies the windows of a combo entry control: the edit itself, a button beside it and a
 * drop-down list in a host window. The decisions lie with ComboControlCore, which owns this object
 * as its view; keys, typed text, focus losses and posted messages go to the core, which works the
 * parts through the view's methods. The parts are made on demand, so methods check m_created,
 * m_button or m_host before using them. Two flags, m_writing and m_losingFocus, mark the moments
 * when the core is called from inside a toolkit event.
 */
#include "forms/ui/controls/kFormCtrlCombo.h"

#include "core/commands/WindowMessages.h"
#include "forms/controls/ComboControlCore.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feCombo.h"
#include "forms/entryrules/ControlPlacement.h"
#include "forms/ui/controls/EntryControlFont.h"
#include "forms/ui/controls/kFormCtrlComboBtn.h"
#include "forms/ui/controls/kFormCtrlGrid.h"
#include "forms/ui/controls/kFormCtrlGridHost.h"
#include "wx/MessageEvent.h"

#include <algorithm>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

namespace {
// RECT's right and bottom lie one past the last pixel, wxRect's on it: left 5 and width 10 give 14
// there and 15 here.
RECT RectOf(const wxRect& r)
{
  return RECT{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
}
}  // namespace

// The core owns the edit through the view pointer; Attach gives the edit an unowned pointer back.
// The caller owns the core and with it the whole control.
std::unique_ptr<IEntryComboControl> MakeComboEntryControl(IFormEntryWindow& window, wxWindow& parent,
                                                          const ComboControlSetup& setup)
{
  auto* edit = new kFormCtrlCombo(window, parent);
  auto core = std::make_unique<ComboControlCore>(std::unique_ptr<IComboControlView>(edit), setup);
  edit->Attach(*core);
  return core;
}

kFormCtrlCombo::kFormCtrlCombo(IFormEntryWindow& window, wxWindow& parent) : m_window(window), m_parent(parent) {}

kFormCtrlCombo::~kFormCtrlCombo()
{
  // The list host and the button are windows of their own, so they have to be destroyed
  // explicitly.
  Exec_DestroyList();
  if (m_button != nullptr)
    m_button->Destroy();
}

kFormCtrlGrid* kFormCtrlCombo::Qry_Grid() const
{
  return m_host != nullptr ? m_host->Qry_Grid() : nullptr;
}

// Repeated calls do nothing once the edit exists. After a failed Create m_created stays false, so
// a later call tries again.
bool kFormCtrlCombo::Exec_MakeEdit(const RECT& rect)
{
  if (m_created)
    return true;
  const long style = wxWANTS_CHARS | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER | wxTE_NOHIDESEL;
  if (!CSpellEditCtrl::Create(style, rect, &m_parent, m_window.NextControlId()))
    return false;
  m_created = true;
  wxTextCtrl::Hide();
  wxEvtHandler::Bind(wxEVT_KEY_DOWN, &kFormCtrlCombo::OnKeyDown, this);
  wxEvtHandler::Bind(wxEVT_CHAR, &kFormCtrlCombo::OnChar, this);
  wxEvtHandler::Bind(wxEVT_TEXT, &kFormCtrlCombo::OnText, this);
  wxEvtHandler::Bind(wxEVT_KILL_FOCUS, &kFormCtrlCombo::OnKillFocus, this);
  wxEvtHandler::Bind(EVT_POSTED_MESSAGE, &kFormCtrlCombo::OnMessage, this);
  return true;
}

void kFormCtrlCombo::Exec_MakeButton()
{
  if (m_button != nullptr)
    return;
  // The button is given the edit's id, so the edit should be made before it.
  auto* button = new kFormCtrlComboBtn(GetId());
  if (!button->Create(&m_parent, m_window.NextControlId())) {
    delete button;
    return;
  }
  m_button = button;
}

// On entry rect is the item's area, on return the edit's; it stays unchanged when no usable font
// is found. With listFont the edit takes the list's font, provided a list exists.
bool kFormCtrlCombo::Exec_FitEdit(feCombo& item, bool listFont, RECT& rect)
{
  wxFont font = listFont && m_host != nullptr ? m_host->GetFont() : wxNullFont;
  if (!font.IsOk())
    font = EntryItemFont(item, *this);
  if (!font.IsOk())
    return false;
  SetFont(font);
  // A limit of 0 means no limit. Negative counts are raised to 0, as the cast would turn them into
  // huge ones.
  SetMaxLength(static_cast<unsigned long>(std::max(item.Qry_MaxChars(), 0)));
  // The toolkit reports -1 for margins it does not know, hence the clamp to 0 below.
  const wxPoint margins = GetMargins();
  rect = control_placement::EditRect(rect, std::max(margins.x, 0), item.Qry_FontHeight(), false, 0);
  return true;
}

void kFormCtrlCombo::Exec_ShowParts(const RECT& edit, const RECT& button)
{
  SetSize(edit.left, edit.top, edit.right - edit.left, edit.bottom - edit.top);
  Show();
  Raise();
  if (m_button != nullptr) {
    m_button->SetSize(button.left, button.top, button.right - button.left, button.bottom - button.top);
    m_button->Show();
    m_button->Raise();
  }
}

void kFormCtrlCombo::Exec_HideParts()
{
  if (m_created)
    wxTextCtrl::Hide();
  if (m_button != nullptr)
    m_button->Hide();
}

bool kFormCtrlCombo::IsEditShown() const
{
  return m_created && IsShown();
}

RECT kFormCtrlCombo::Qry_EditRect() const
{
  return m_created ? RectOf(GetRect()) : RECT{};
}

std::string kFormCtrlCombo::Qry_EditText() const
{
  return m_created ? GetValue().utf8_string() : std::string();
}

void kFormCtrlCombo::SetEditText(const std::string& text)
{
  // ChangeValue raises no text event, so text set by the core does not come back to it through
  // OnText.
  if (m_created)
    ChangeValue(wxString::FromUTF8(text));
}

void kFormCtrlCombo::Qry_TextSelection(int& from, int& to) const
{
  long start = 0;
  long end = 0;
  if (m_created)
    GetSelection(&start, &end);
  from = static_cast<int>(start);
  to = static_cast<int>(end);
}

void kFormCtrlCombo::Exec_SelectText(int from, int to)
{
  // The toolkit scrolls the selection's end into view.
  SetSelection(from, to);
}

// The core may call this from inside Ntfy_FocusLost, while OnKillFocus has m_losingFocus set; only
// then is the focus request deferred.
void kFormCtrlCombo::Exec_FocusEdit()
{
  if (!m_losingFocus) {
    SetFocus();
    return;
  }
  // Taking the focus back while the toolkit is still moving it away waits until it has.
  CallAfter([this] {
    // Checked again because the edit may have been hidden in the meantime.
    if (IsShown())
      SetFocus();
  });
}

bool kFormCtrlCombo::EditHasFocus() const
{
  return m_created && HasFocus();
}

void kFormCtrlCombo::Exec_FocusWindow()
{
  m_parent.SetFocus();
}

void kFormCtrlCombo::Exec_PressEdit(POINT at)
{
  long position = 0;
  // A point the toolkit cannot place leaves the caret where it was.
  if (HitTest(wxPoint(at.x, at.y), &position) != wxTE_HT_UNKNOWN)
    SetInsertionPoint(position);
}

bool kFormCtrlCombo::Exec_MakeList(int listMode, bool showLink)
{
  // List mode and link are fixed when the host is built, so a new list replaces the old one.
  Exec_DestroyList();
  m_host = new kFormCtrlGridHost(this, listMode, showLink, m_target.Id());
  if (m_core != nullptr && m_host->Qry_Grid() != nullptr)
    m_host->Qry_Grid()->SetCombo(m_core);
  // The host can exist without a grid, so success is judged by the grid.
  return HasList();
}

bool kFormCtrlCombo::HasList() const
{
  return Qry_Grid() != nullptr;
}

void kFormCtrlCombo::Exec_DestroyList()
{
  if (m_host == nullptr)
    return;
  m_host->Destroy();
  m_host = nullptr;
  // Cleared so that the next host is placed when it opens, even if the edit has not moved.
  m_placedAt = RECT{};
}

SIZE kFormCtrlCombo::Exec_FillList(const combo_list::Rows& rows)
{
  kFormCtrlGrid* grid = Qry_Grid();
  return grid != nullptr ? grid->Fill(rows) : SIZE{0, 0};
}

int kFormCtrlCombo::Qry_LinkHeight() const
{
  return m_host != nullptr ? m_host->Qry_LinkHeight() : 0;
}

void kFormCtrlCombo::Exec_MarkRows(int current, int suggested)
{
  if (kFormCtrlGrid* grid = Qry_Grid())
    grid->SetMarks(current, suggested);
}

void kFormCtrlCombo::Exec_ScrollToRow(int row)
{
  // Rows outside 0 to count - 1 are ignored, which covers a negative row and an empty list.
  if (kFormCtrlGrid* grid = Qry_Grid(); grid != nullptr && row >= 0 && row < grid->GetItemCount())
    grid->EnsureVisible(row);
}

bool kFormCtrlCombo::IsListOpen() const
{
  return m_host != nullptr && m_host->IsShown();
}

// The list is kept to the top window's screen area; the whole display serves only when there is no
// such window.
RECT kFormCtrlCombo::Qry_ListArea() const
{
  if (const wxWindow* frame = wxGetTopLevelParent(const_cast<kFormCtrlCombo*>(this)))
    return RectOf(frame->GetScreenRect());
  return RectOf(wxDisplay(this).GetGeometry());
}

void kFormCtrlCombo::Exec_OpenList(SIZE size)
{
  if (m_host == nullptr)
    return;
  const RECT edit = RectOf(GetScreenRect());
  // The list is placed only if the edit's screen position or size differs from the last placement.
  // Reopened over an unmoved edit, it keeps its former rectangle, whatever size is passed.
  if (edit != m_placedAt) {
    const int buttonWidth = m_button != nullptr ? m_button->GetSize().x : 0;
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    const RECT placed = control_placement::DropListRect(edit, buttonWidth, scrollBar, size, Qry_ListArea());
    m_host->SetSize(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
    m_placedAt = edit;
  }
  m_host->Show();
  m_host->Raise();
}

void kFormCtrlCombo::Exec_CloseList(bool clearSelection)
{
  if (m_host == nullptr)
    return;
  if (clearSelection && Qry_Grid() != nullptr)
    Qry_Grid()->ClearSelection();
  // Hidden, not destroyed, so the filled grid can be opened again.
  m_host->Hide();
}

void kFormCtrlCombo::Exec_MoveList(int dy)
{
  if (!IsListOpen())
    return;
  const wxPoint at = m_host->GetPosition();
  m_host->Move(at.x, at.y + dy);
  // The remembered edit rectangle moves along with the list. If the edit was at 200 and both move
  // by -30, the record says 170 and Exec_OpenList sees no need to place the list again.
  m_placedAt.top += dy;
  m_placedAt.bottom += dy;
}

void kFormCtrlCombo::PostToSelf(UINT msg)
{
  // Posted, so OnMessage handles it only after the current event is done.
  PostMessage(m_target.Id(), msg, 0, 0);
}

void kFormCtrlCombo::OnKeyDown(wxKeyEvent& event)
{
  using Key = ComboControlCore::Key;
  Key key = Key::kOther;
  switch (event.GetKeyCode()) {
  case WXK_TAB:
    key = Key::kTab;
    break;
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    key = Key::kEnter;
    break;
  case WXK_ESCAPE:
    key = Key::kEscape;
    break;
  case WXK_UP:
    key = Key::kUp;
    break;
  case WXK_DOWN:
    key = Key::kDown;
    break;
  case WXK_F12:
    key = Key::kF12;
    break;
  default:
    break;
  }
  // The core sees every key first, others as kOther. What it declines goes to PreTranslateMessage
  // and only then to the toolkit.
  if (m_core != nullptr && m_core->Exec_Key(key, event.ShiftDown()))
    return;
  if (PreTranslateMessage(event))
    return;
  event.Skip();
}

void kFormCtrlCombo::OnChar(wxKeyEvent& event)
{
  const wxChar character = event.GetUnicodeKey();
  // Control keys (Backspace, the arrows, Ctrl combinations) keep their own handling.
  if (character == WXK_NONE || character < ' ' || character == WXK_DELETE || event.ControlDown() || m_core == nullptr) {
    event.Skip();
    return;
  }
  const wxString typed(character);
  // A character the core refuses is dropped, since the event is not skipped.
  if (!m_core->Exec_Char(typed.utf8_string()))
    return;
  // The change is worked out once the character is in and the caret behind it, so a completion's
  // selection stays.
  m_writing = true;
  // WriteText raises a text event; m_writing makes OnText ignore it, so the core hears of the
  // change once, below.
  WriteText(typed);
  m_writing = false;
  m_core->Ntfy_TextChanged();
}

// Catches changes that do not come through OnChar's own writing, such as Backspace or a paste.
void kFormCtrlCombo::OnText(wxCommandEvent&)
{
  if (m_core != nullptr && !m_writing)
    m_core->Ntfy_TextChanged();
}

void kFormCtrlCombo::OnKillFocus(wxFocusEvent& event)
{
  // Skipped before the early return, because the toolkit needs the focus event for its own
  // handling.
  event.Skip();
  if (m_core == nullptr)
    return;
  const wxWindow* to = event.GetWindow();
  ComboControlCore::FocusTo where = ComboControlCore::FocusTo::kElsewhere;
  // The focus usually lands on a window inside the host, so descendants count as the list too.
  if (to != nullptr && m_host != nullptr && (to == m_host || m_host->IsDescendant(const_cast<wxWindow*>(to))))
    where = ComboControlCore::FocusTo::kList;
  else if (to != nullptr && to == m_button)
    where = ComboControlCore::FocusTo::kButton;
  // Set only around the call, so that Exec_FocusEdit can tell a request made during the focus
  // change from a later one.
  m_losingFocus = true;
  m_core->Ntfy_FocusLost(where);
  m_losingFocus = false;
}

// Receives what PostToSelf posts, and the view's move, which closes the list. Messages it does not
// know, or that come before a core is attached, are passed on.
void kFormCtrlCombo::OnMessage(MessageEvent& event)
{
  if (m_core == nullptr) {
    event.Skip();
    return;
  }
  switch (event.Message()) {
  case Messages::kComboFullList:
    m_core->Exec_ShowWholeTable();
    break;
  case Messages::kViewMoved:
    m_core->Exec_CloseList();
    break;
  default:
    event.Skip();
    break;
  }
}
