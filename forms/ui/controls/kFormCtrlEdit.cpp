/*
 * Lets text items be edited in place, one at a time, through one native text control that is
 * reused. Create makes the hidden window and hooks its events; Bind loads an item's text, font and
 * limits, places and focuses the control, and ties the item to it; Detach unties the item and
 * hides the control again. In between, a key passes OnKeyDown and, if let through, OnChar, and the
 * change it makes reaches the item through OnText. The binding decides whether there is an item to
 * report to, so the order in which it is set and cleared matters throughout.
 */
#include "forms/ui/controls/kFormCtrlEdit.h"

#include "afx/MessageBox.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feText.h"
#include "forms/entryrules/ControlPlacement.h"
#include "forms/entryrules/EditKeyRules.h"
#include "forms/items/formItem.h"
#include "forms/ui/controls/EntryControlFont.h"
#include "geometry/figures/input/InformationBeep.h"

#include <wx/clipbrd.h>
#include <wx/settings.h>

namespace {
// A colour from a COLORREF (red in the low byte).
wxColour FromColorref(unsigned long colour)
{
  // The blue constant 0xFF0000, for example, gives red 0, green 0 and blue 255.
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

edit_keys::Key KeyOf(int code)
{
  switch (code) {
  case WXK_TAB:
    return edit_keys::Key::kTab;
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    return edit_keys::Key::kEnter;
  case WXK_ESCAPE:
    return edit_keys::Key::kEscape;
  case WXK_DOWN:
    return edit_keys::Key::kDown;
  case WXK_UP:
    return edit_keys::Key::kUp;
  default:
    return edit_keys::Key::kOther;
  }
}
}  // namespace

kFormCtrlEdit::kFormCtrlEdit(IFormEntryWindow& window) : m_binding(window) {}

bool kFormCtrlEdit::Create(DWORD style, const RECT& rect, wxWindow* parent)
{
  m_style = style;
  // Without the want-chars, Tab and Enter styles the toolkit would use those keys for moving
  // between controls, and OnKeyDown could not decide about them.
  long wxStyle = wxWANTS_CHARS | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER | wxTE_NOHIDESEL;
  if ((style & feText::kMultiline) != 0)
    wxStyle |= wxTE_MULTILINE;
  // The centred bit wins when both alignment bits are set.
  if ((style & feText::kCentred) != 0)
    wxStyle |= wxTE_CENTRE;
  else if ((style & feText::kRightAligned) != 0)
    wxStyle |= wxTE_RIGHT;
  if (!CSpellEditCtrl::Create(wxStyle, rect, parent, kControlId))
    return false;
  Hide();
  SetForegroundColour(FromColorref(kBlue));
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  // The class's own Bind for items hides the event one, so the base class has to be named here.
  wxEvtHandler::Bind(wxEVT_KEY_DOWN, &kFormCtrlEdit::OnKeyDown, this);
  wxEvtHandler::Bind(wxEVT_CHAR, &kFormCtrlEdit::OnChar, this);
  wxEvtHandler::Bind(wxEVT_TEXT, &kFormCtrlEdit::OnText, this);
  wxEvtHandler::Bind(wxEVT_KILL_FOCUS, &kFormCtrlEdit::OnKillFocus, this);
  wxEvtHandler::Bind(wxEVT_TEXT_CUT, &kFormCtrlEdit::OnClipboard, this);
  wxEvtHandler::Bind(wxEVT_TEXT_PASTE, &kFormCtrlEdit::OnClipboard, this);
  wxEvtHandler::Bind(wxEVT_CONTEXT_MENU, &kFormCtrlEdit::OnContextMenu, this);
  wxEvtHandler::Bind(wxEVT_MOUSEWHEEL, &kFormCtrlEdit::OnMouseWheel, this);
  return true;
}

bool kFormCtrlEdit::IsMultiline() const
{
  return (m_style & feText::kMultiline) != 0;
}

// A case bit in the style overrides the item's TextCase, and the upper-case bit is tested before
// the lower-case one.
int kFormCtrlEdit::Qry_CaseMode() const
{
  if ((m_style & feText::kUpperCase) != 0)
    return edit_keys::kUpperCase;
  if ((m_style & feText::kLowerCase) != 0)
    return edit_keys::kLowerCase;
  return m_textCase;
}

// Drops the previous item first and ties the new one last, so that focus and text events raised
// during the set-up find no item to act on. Without a usable font it answers false, and the
// control stays unbound.
bool kFormCtrlEdit::Bind(feText& item, const RECT& rect, const std::optional<POINT>& click)
{
  m_binding.Forget();
  m_textCase = item.Qry_TextCaseMode();
  m_textAllowed = item.Qry_TextAllowed();
  m_cancelled = false;
  EnableSpellCheck(item.Qry_ItemFlag(formItem::kShellCheck) != 0);
  // The item's font at its pixel height.
  const int height = item.Qry_FontHeight();
  const wxFont font = EntryItemFont(item, *this);
  if (!font.IsOk())
    return false;
  SetFont(font);
  m_loading = true;
  ChangeValue(wxString::FromUTF8(item.GetText()));
  m_loading = false;
  // A limit of 0 means no limit to the toolkit, so an item without a maximum also lifts the one
  // left by the item before it.
  SetMaxLength(static_cast<unsigned long>(item.Qry_MaxChars() > 0 ? item.Qry_MaxChars() : 0));
  // The toolkit answers -1 for margins it does not know; those count as 0.
  const wxPoint margins = GetMargins();
  const int scrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  const RECT placed = control_placement::EditRect(rect, margins.x > 0 ? margins.x : 0, height,
                                                  (m_style & feText::kVerticalScroll) != 0, scrollWidth);
  SetSize(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
  Show();
  SetFocus();
  if (click) {
    // The caret goes where the user clicked.
    long position = 0;
    // The click and the placement share the parent's coordinates, while the hit test wants the
    // control's own: a click at x 130 on an edit placed at 100 is tested at 30.
    if (HitTest(wxPoint(click->x - placed.left, click->y - placed.top), &position) != wxTE_HT_UNKNOWN)
      SetInsertionPoint(position);
  } else {
    SelectAll();
  }
  m_binding.Bind(item);
  return true;
}

// Does nothing while the spelling dialog is open, so the item stays bound and the control visible
// until a later call.
void kFormCtrlEdit::Detach()
{
  if (IsBusy())
    return;
  // Unbound before the focus goes: its loss is the item being left here, and a leave posted for it
  // would commit the text the item had when it was entered over what it was given since.
  m_binding.Forget();
  if (HasFocus() && GetParent() != nullptr)
    GetParent()->SetFocus();
  Hide();
  m_loading = true;
  ChangeValue(wxString());
  m_loading = false;
}

RECT kFormCtrlEdit::Qry_RectInParent() const
{
  // A wxRect's right and bottom lie inside it, a RECT's just outside: left 10 with width 50 has
  // GetRight 59 and gives right 60.
  const wxRect r = GetRect();
  return RECT{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
}

bool kFormCtrlEdit::PreTranslateMessage(wxKeyEvent& event)
{
  return CSpellEditCtrl::PreTranslateMessage(event);
}

void kFormCtrlEdit::Exec_EmptyAll()
{
  // Replacing the value this way raises no text event, so the item is emptied by hand. If nothing
  // is bound, only the control is emptied.
  auto* item = dynamic_cast<feText*>(m_binding.Qry_Item());
  m_loading = true;
  ChangeValue(wxString());
  m_loading = false;
  if (item != nullptr) {
    item->SetText("");
    item->Exec_SendText(false);
  }
}

void kFormCtrlEdit::OnKeyDown(wxKeyEvent& event)
{
  const int code = event.GetKeyCode();
  // Caught here because OnChar lets Backspace through to the native edit, which would remove a
  // single character instead of the whole text.
  if (m_binding.IsBound() && m_textAllowed == edit_keys::kNothingAllowed && (code == WXK_BACK || code == WXK_DELETE)) {
    Exec_EmptyAll();
    return;
  }
  const edit_keys::Outcome outcome = edit_keys::OnKey(KeyOf(code), event.ShiftDown(), IsMultiline());
  switch (KeyOf(code)) {
  case edit_keys::Key::kTab:
  case edit_keys::Key::kEnter:
    // The key counts as text: skipping the event lets it go on to OnChar, which filters and writes
    // it.
    if (outcome.typed) {
      event.Skip();
      return;
    }
    // Posted before Detach, which forgets the item the message is for.
    if (m_binding.IsBound())
      m_binding.Post(outcome.post);
    Detach();
    return;
  case edit_keys::Key::kEscape:
    // The typed text is already in the item, since OnText hands over each change. Escape just sets
    // the flag and gives the focus away; the item stays bound for the focus loss that follows.
    m_cancelled = true;
    if (GetParent() != nullptr)
      GetParent()->SetFocus();
    return;
  case edit_keys::Key::kDown:
  case edit_keys::Key::kUp:
    // The arrow is skipped even when a message was posted, so the native caret movement still
    // takes place.
    if (outcome.post != 0 && m_binding.IsBound())
      m_binding.Post(outcome.post);
    event.Skip();
    return;
  case edit_keys::Key::kOther:
    break;
  }
  if (PreTranslateMessage(event))
    return;
  event.Skip();
}

void kFormCtrlEdit::OnChar(wxKeyEvent& event)
{
  const wxChar character = event.GetUnicodeKey();
  // Control keys (Backspace, the arrows, Ctrl combinations) keep their own handling.
  if (character == WXK_NONE || character == WXK_BACK || event.ControlDown() ||
      (character < 32 && character != '\r' && character != '\n' && character != '\t'))
  {
    event.Skip();
    return;
  }
  // Enter arrives as 13, is checked by the filter as 13 and is written as the line feed 10.
  const unsigned typed = character == '\r' ? '\n' : static_cast<unsigned>(character);
  // Returning without Skip drops the character. The beep is kept for items that take no text at
  // all; a single unsuitable character is refused silently.
  if (!edit_keys::Accepts(m_textAllowed, typed == '\n' ? '\r' : typed)) {
    if (m_textAllowed == edit_keys::kNothingAllowed)
      InformationBeep(MB_ICONINFORMATION);
    return;
  }
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  // The case can depend on the text around the caret, so the rule gets the whole value with the
  // selection and the insertion point. WriteText then replaces the selection and raises the text
  // event that updates the item; the key event itself is not skipped, or the character would be
  // entered twice.
  const unsigned cased =
      edit_keys::CaseOf(Qry_CaseMode(), typed, GetValue().ToStdWstring(), from, to, GetInsertionPoint());
  WriteText(wxString(static_cast<wxChar>(cased)));
}

void kFormCtrlEdit::OnText(wxCommandEvent& event)
{
  event.Skip();
  auto* item = dynamic_cast<feText*>(m_binding.Qry_Item());
  // Ignores the control's own loading and clearing, which would otherwise be written to the item
  // as if typed.
  if (m_loading || !m_binding.IsBound() || item == nullptr)
    return;
  item->SetText(GetValue().ToStdString(wxConvUTF8));
  item->Exec_SendText(false);
}

void kFormCtrlEdit::OnKillFocus(wxFocusEvent& event)
{
  // The spelling dialog takes the focus as well, but the user has not left the item then.
  if (!IsBusy())
    m_binding.Leave();
  event.Skip();
}

void kFormCtrlEdit::OnClipboard(wxClipboardTextEvent& event)
{
  // A cut is refused only where nothing may be typed, a paste also by the item's own flag. An
  // event that is not skipped keeps the native cut or paste from happening.
  const bool refused = m_textAllowed == edit_keys::kNothingAllowed ||
                       (event.GetEventType() == wxEVT_TEXT_PASTE && m_binding.Qry_Item() != nullptr &&
                        m_binding.Qry_Item()->Qry_ItemFlag(formItem::kPreventPaste) != 0);
  if (!refused)
    event.Skip();
}

void kFormCtrlEdit::OnContextMenu(wxContextMenuEvent& event)
{
  if (m_textAllowed != edit_keys::kNothingAllowed)
    event.Skip();
}

void kFormCtrlEdit::OnMouseWheel(wxMouseEvent& event)
{
  // The wheel scrolls the form, not the edit.
  wxWindow* target = GetParent();
  const wxPoint screen = wxGetMousePosition();
  // The parent gets the wheel while the pointer is over it, otherwise the window under the pointer
  // does. The edit itself is ruled out below, as passing the event back to it would call this
  // handler again without end.
  if (target == nullptr || !target->GetScreenRect().Contains(screen))
    target = wxFindWindowAtPoint(screen);
  if (target != nullptr && target != this)
    target->GetEventHandler()->ProcessEvent(event);
}
