/*
 * A text entry that marks misspelt words, offers replacements in a context menu and can take back
 * its last recorded change. Text changes, arrow keys, mouse clicks, resizing and scrolling check
 * nothing directly; they post kRemarkWords, and OnRecheck answers a burst of these once by
 * rebuilding m_errorTags and the underlines. The menu leaves m_pCurrentTag pointing at one of
 * those tags for the commands that follow, so marks are suspended while it is open, and clearing
 * the tags also drops the pointer.
 */
#include "core/ui/CSpellEditCtrl.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/base/GlobalUtil.h"
#include "core/commands/SpellCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/seams/libraries/ISpellMgr.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/ui/SpellDialogSlot.h"
#include "wx/MessageEvent.h"
#include "wx/TextErrorUnderlines.h"

#include <cstdint>
#include <list>
#include <utility>
#include <wx/clipbrd.h>
#include <wx/event.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSpellEditCtrl, wxTextCtrl);

SpellHotKey CSpellEditCtrl::m_hotKey;

namespace {

bool IsArrowKey(int code)
{
  return code == WXK_LEFT || code == WXK_UP || code == WXK_RIGHT || code == WXK_DOWN;
}

// A menu text as the menu shows it: a lone & would underline the next letter.
wxString MenuText(const std::string& utf8)
{
  wxString text = wxString::FromUTF8(utf8);
  // "R&D" becomes "R&&D", which the menu shows as "R&D".
  text.Replace("&", "&&");
  return text;
}

void AppendRows(wxMenu& menu, const std::vector<SpellMenuRow>& rows)
{
  for (const auto& row : rows) {
    switch (row.kind) {
    case SpellMenuRow::Kind::kSeparator:
      menu.AppendSeparator();
      break;
    case SpellMenuRow::Kind::kSubmenu: {
      // The parent menu owns the submenu once it is appended.
      auto* submenu = new wxMenu;
      AppendRows(*submenu, row.children);
      menu.AppendSubMenu(submenu, wxString::FromUTF8(LoadResString(row.textNumber)));
      break;
    }
    case SpellMenuRow::Kind::kCommand: {
      const wxString text =
          row.textNumber != 0 ? wxString::FromUTF8(LoadResString(row.textNumber)) : MenuText(row.text);
      // A row without a command still needs an id of its own to be shown.
      wxMenuItem* item = menu.Append(row.id != 0 ? static_cast<int>(row.id) : wxID_ANY, text);
      item->Enable(row.enabled);
      break;
    }
    }
  }
}

}  // namespace

CSpellEditCtrl::CSpellEditCtrl() : m_target(*this)
{
  // One key for the class, set by every control made.
  m_hotKey = SpellHotKey{0, 0, 0, WXK_F7};
  // Bound before any derived control binds its own handlers, so a derived handler runs first and
  // passes on (skips) what it leaves to this control.
  Bind(EVT_POSTED_MESSAGE, &CSpellEditCtrl::OnMessage, this);
  Bind(wxEVT_TEXT, &CSpellEditCtrl::OnTextChanged, this);
  Bind(wxEVT_KEY_DOWN, &CSpellEditCtrl::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CSpellEditCtrl::OnChar, this);
  Bind(wxEVT_LEFT_DOWN, &CSpellEditCtrl::OnMouseChange, this);
  Bind(wxEVT_LEFT_UP, &CSpellEditCtrl::OnMouseChange, this);
  Bind(wxEVT_MOUSEWHEEL, &CSpellEditCtrl::OnMouseChange, this);
  Bind(wxEVT_SIZE, &CSpellEditCtrl::OnSize, this);
  Bind(wxEVT_CONTEXT_MENU, &CSpellEditCtrl::OnContextMenu, this);
  // All ids in this range share one handler, which works out the chosen suggestion from the id.
  Bind(wxEVT_MENU, &CSpellEditCtrl::OnSuggestion, this, static_cast<int>(Commands::kSpellSuggestionFirst),
       static_cast<int>(Commands::kSpellSuggestionLast));
  Bind(wxEVT_MENU, &CSpellEditCtrl::OnAddWord, this, static_cast<int>(Commands::kSpellAddWord));
  Bind(wxEVT_MENU, &CSpellEditCtrl::OnIgnoreWord, this, static_cast<int>(Commands::kSpellIgnoreWord));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { ShowSpellDialog(); }, static_cast<int>(Commands::kSpellDialog));
  for (const UINT id :
       {Commands::kEditUndo, Commands::kEditCut, Commands::kEditCopy, Commands::kEditPaste, Commands::kEditSelectAll})
    Bind(wxEVT_MENU, &CSpellEditCtrl::OnEditCommand, this, static_cast<int>(id));
}

CSpellEditCtrl::~CSpellEditCtrl()
{
  ClearErrorTags();
}

bool CSpellEditCtrl::Create(long style, const RECT& rect, wxWindow* parent, int id)
{
  // Sizes as 64-bit differences: the sides are 32-bit.
  const wxSize size(static_cast<int>(std::int64_t{rect.right} - rect.left),
                    static_cast<int>(std::int64_t{rect.bottom} - rect.top));
  return wxTextCtrl::Create(parent, id, wxEmptyString, wxPoint(rect.left, rect.top), size, style | wxBORDER_SUNKEN);
}

ISpellMgr* CSpellEditCtrl::SpellMgr()
{
  CAppCommon* app = GetAppCommon();
  return app != nullptr ? app->GetSpellMgr() : nullptr;
}

std::u32string CSpellEditCtrl::Text32() const
{
  // wx keeps its strings as wide characters, one per code point on this platform.
  const std::wstring wide = GetValue().ToStdWstring();
  return std::u32string(wide.begin(), wide.end());
}

// Only queues the request, so it can be called from inside an event handler; the check then runs
// after the control has taken the change in.
void CSpellEditCtrl::PostRecheck()
{
  PostMessage(m_target.Id(), Messages::kRemarkWords, 0, 0);
}

void CSpellEditCtrl::OnMessage(MessageEvent& event)
{
  if (event.Message() != Messages::kRemarkWords) {
    event.Skip();
    return;
  }
  OnRecheck();
}

void CSpellEditCtrl::OnRecheck()
{
  // A request while marks are suspended or checking is off is dropped, not kept for later.
  if (m_marksSuspended || !m_spellCheck)
    return;
  // Each way out from here has to resume the marks, or later rechecks would be dropped by the test
  // above.
  SuspendMarks();
  // A burst of requests costs one recheck.
  GlobalUtil::FlushMessages(m_target.Id(), Messages::kRemarkWords);
  const wxSize client = GetClientSize();
  // A control that has no size yet shows no lines to check; OnSize posts again once it gets one.
  if (client.GetWidth() == 0 && client.GetHeight() == 0) {
    ResumeMarks();
    return;
  }
  if (!m_scrollWatched) {
    m_scrollWatched = true;
    // Watching starts once, on the first recheck with a size. The callback keeps only the target
    // id, not the control itself.
    const TargetId target = m_target.Id();
    WatchTextScrolling(*this, [target] { PostMessage(target, Messages::kRemarkWords, 0, 0); });
  }
  ClearSuggestions();
  ClearErrorTags();
  ISpellMgr* spell = SpellMgr();
  // Without a spell manager the tags stay empty, and SetErrorUnderlines below is handed no ranges.
  if (spell != nullptr) {
    SpellEditView view;
    view.text = Text32();
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    view.caret = static_cast<int>(to);
    for (const TextVisualLine& line : VisibleTextLines(*this))
      view.lines.push_back(SpellEditView::Line{static_cast<int>(line.start), line.y});
    view.clientHeight = client.GetHeight();
    const SpellTextMeasure measure{[this](int position) {
                                     const wxPoint p = CharacterPosition(*this, position);
                                     return POINT{p.x, p.y};
                                   },
                                   [this](const CString& word) {
                                     const wxSize extent = GetTextExtent(wxString::FromUTF8(word));
                                     return SIZE{extent.GetWidth(), extent.GetHeight()};
                                   }};
    m_errorTags = MarkVisibleLines(*spell, view, measure);
  }
  std::vector<std::pair<long, long>> ranges;
  // The second number is one past the word, counted in the converted text and not in UTF-8 bytes:
  // a word of five characters at 10 gives 10 to 15.
  for (const auto& tag : m_errorTags)
    ranges.emplace_back(tag.nPos, tag.nPos + static_cast<long>(SpellTextFromUtf8(tag.strWord).size()));
  SetErrorUnderlines(*this, ranges);
  ResumeMarks();
}

void CSpellEditCtrl::OnTextChanged(wxCommandEvent& event)
{
  // The parent still hears of the change.
  event.Skip();
  PostRecheck();
}

void CSpellEditCtrl::OnKeyDown(wxKeyEvent& event)
{
  // The hot key is used up here. Other keys are passed on, and the recheck posted for an arrow key
  // runs after the caret has moved.
  if (PreTranslateMessage(event))
    return;
  event.Skip();
  if (IsArrowKey(event.GetKeyCode()))
    PostRecheck();
}

void CSpellEditCtrl::OnChar(wxKeyEvent& event)
{
  const wxChar typed = static_cast<wxChar>(event.GetUnicodeKey());
  // Characters below the space, such as backspace, record no undo state. For the others the text
  // is saved before the toolkit inserts the character.
  if (typed != WXK_NONE && typed >= ' ')
    RememberForUndo();
  event.Skip();
  if (!m_spellCheck)
    return;
  // The rest needs the character in the text, which the toolkit puts there after this handler.
  CallAfter([this, typed] { AfterChar(typed); });
}

// The manager and the switch are looked at again because this runs later than OnChar, and either
// may have changed since.
void CSpellEditCtrl::AfterChar(wxChar typed)
{
  ISpellMgr* spell = SpellMgr();
  if (spell == nullptr || !m_spellCheck)
    return;
  if (!spell->IsCheckAfterWordOnly()) {
    PostRecheck();
    return;
  }
  // When checking waits for whole words, a typed separator is what ends one, and only then is a
  // replacement looked for.
  if (typed != WXK_NONE && spell->IsWordSeparator(static_cast<char32_t>(typed)))
    AutoReplaceLastWord();
}

void CSpellEditCtrl::AutoReplaceLastWord()
{
  ISpellMgr* spell = SpellMgr();
  if (spell == nullptr)
    return;
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  const auto replacement = FindAutoReplacement(*spell, Text32(), static_cast<int>(to));
  if (!replacement)
    return;
  const std::wstring wide(replacement->replacement.begin(), replacement->replacement.end());
  ReplaceWithUndo(replacement->from, replacement->to, wxString(wide));
  SetSelection(replacement->caret, replacement->caret);
  ScrollCaretIntoView();
}

// Saves the text and selection once per run of typing: while m_typing is set, further calls change
// nothing, so an undo after typing "abc" goes back to before the "a". A mouse event, a replacement
// or an undo ends the run.
void CSpellEditCtrl::RememberForUndo()
{
  if (m_typing)
    return;
  m_undo.valid = true;
  m_undo.text = GetValue();
  GetSelection(&m_undo.from, &m_undo.to);
  m_typing = true;
}

void CSpellEditCtrl::ReplaceWithUndo(long from, long to, const wxString& text)
{
  // Clearing m_typing first forces a fresh state even in the middle of a run; clearing it again
  // lets the next typed character start a step of its own. The state is saved before the selection
  // moves, so undo brings back the user's own selection.
  m_typing = false;
  RememberForUndo();
  m_typing = false;
  SetSelection(from, to);
  ScrollCaretIntoView();
  Replace(from, to, text);
}

void CSpellEditCtrl::UndoEdit()
{
  if (!m_undo.valid)
    return;
  // Undoing again takes the change back, as the platform's edits do.
  UndoState before{true, GetValue(), 0, 0};
  GetSelection(&before.from, &before.to);
  // The present state takes the place of the saved one: undoing from "abc" to "ab" leaves "abc" in
  // m_undo for the next undo.
  const UndoState restored = std::exchange(m_undo, before);
  m_typing = false;
  SetValue(restored.text);
  SetSelection(restored.from, restored.to);
}

void CSpellEditCtrl::OnMouseChange(wxMouseEvent& event)
{
  event.Skip();
  // A click can move the caret elsewhere, so typing after it counts as a new undo step.
  m_typing = false;
  PostRecheck();
}

void CSpellEditCtrl::OnSize(wxSizeEvent& event)
{
  event.Skip();
  PostRecheck();
}

// Fills the rows for the marked word under the point. Without a ready manager or a marked word it
// gives false and leaves the rows alone, and OnContextMenu then passes the event on.
bool CSpellEditCtrl::PrepareSpellMenu(const wxPoint& point, std::vector<SpellMenuRow>& rows)
{
  ISpellMgr* spell = SpellMgr();
  if (spell == nullptr || !spell->IsReady())
    return false;
  const SpellErrorTag* tag = FindErrorTagAt(point.x, point.y);
  if (tag == nullptr)
    return false;
  // Kept for OnSuggestion, OnAddWord and OnIgnoreWord, which are told nothing but a command id.
  m_pCurrentTag = tag;
  std::list<CString> suggestions;
  bool replaced = false;
  spell->CheckWord(spell->StripToWord(tag->strWord), suggestions, true, replaced);
  // The order is that of the list given to BuildSpellMenu; GetSuggestion later picks from this
  // copy by number.
  m_suggestions.assign(suggestions.begin(), suggestions.end());
  SpellMenuState state;
  state.canUndo = CanUndoEdit();
  state.hasSelection = HasSelection();
  state.clipboardHasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
  rows = BuildSpellMenu(suggestions, state);
  return true;
}

void CSpellEditCtrl::OnContextMenu(wxContextMenuEvent& event)
{
  wxPoint point = event.GetPosition();
  // A menu asked for from the keyboard has no position and opens at the caret; a mouse position is
  // in screen coordinates and is turned into client ones.
  point = point == wxDefaultPosition ? CharacterPosition(*this, GetInsertionPoint()) : ScreenToClient(point);
  if (!ShowSpellMenu(point))
    event.Skip();
}

bool CSpellEditCtrl::ShowSpellMenu(const wxPoint& point)
{
  ISpellMgr* spell = SpellMgr();
  if (spell == nullptr || !spell->IsReady())
    return false;
  // No recheck may replace the tags while the menu that points at one is open.
  SuspendMarks();
  std::vector<SpellMenuRow> rows;
  if (!PrepareSpellMenu(point, rows)) {
    ResumeMarks();
    return false;
  }
  wxMenu menu;
  AppendRows(menu, rows);
  PopupMenu(&menu, point);
  ResumeMarks();
  return true;
}

void CSpellEditCtrl::OnSuggestion(wxCommandEvent& event)
{
  ReplaceWithSuggestion(static_cast<UINT>(event.GetId()));
}

void CSpellEditCtrl::ReplaceWithSuggestion(UINT commandId)
{
  if (m_pCurrentTag == nullptr)
    return;
  // The first suggestion id gives 1 and the third gives 3, as GetSuggestion counts from 1.
  const std::string suggestion = GetSuggestion(static_cast<int>(commandId - (Commands::kSpellSuggestionFirst - 1)));
  const long from = m_pCurrentTag->nPos;
  const long to = from + static_cast<long>(SpellTextFromUtf8(m_pCurrentTag->strWord).size());
  ReplaceWithUndo(from, to, wxString::FromUTF8(suggestion));
  RedrawNow();
}

void CSpellEditCtrl::OnAddWord(wxCommandEvent&)
{
  ISpellMgr* spell = SpellMgr();
  if (m_pCurrentTag == nullptr || spell == nullptr)
    return;
  // The text itself does not change, so no text event follows; RedrawNow asks for the recheck that
  // looks at the word again.
  spell->AddUserWord(m_pCurrentTag->strWord);
  RedrawNow();
}

void CSpellEditCtrl::OnIgnoreWord(wxCommandEvent&)
{
  ISpellMgr* spell = SpellMgr();
  if (m_pCurrentTag == nullptr || spell == nullptr)
    return;
  spell->IgnoreAll(m_pCurrentTag->strWord);
  RedrawNow();
}

void CSpellEditCtrl::OnEditCommand(wxCommandEvent& event)
{
  switch (static_cast<UINT>(event.GetId())) {
  case Commands::kEditUndo:
    // Uses the state kept in m_undo and not the toolkit's undo, so changes made through
    // ReplaceWithUndo can be taken back.
    UndoEdit();
    break;
  case Commands::kEditCut:
    Cut();
    break;
  case Commands::kEditCopy:
    Copy();
    break;
  case Commands::kEditPaste:
    Paste();
    break;
  case Commands::kEditSelectAll:
    SelectAllText();
    break;
  default:
    event.Skip();
    break;
  }
}

void CSpellEditCtrl::ScrollCaretIntoView()
{
  // A one-line entry keeps its caret in view by itself, and placing its caret would drop the selection.
  if (IsMultiLine())
    ShowPosition(GetInsertionPoint());
}

void CSpellEditCtrl::RedrawNow()
{
  Refresh();
  Update();
  // The native control paints without telling wx, so the marks are asked for here rather than by the
  // repaint.
  PostRecheck();
}

// The modifiers must match exactly: with the key set to F7 alone, Shift+F7 is not the hot key.
bool CSpellEditCtrl::IsHotKey(const wxKeyEvent& event, const SpellHotKey& key) const
{
  return event.GetEventType() == wxEVT_KEY_DOWN && event.GetKeyCode() == key.nVirtKey &&
         event.ShiftDown() == (key.bShift != 0) && event.ControlDown() == (key.bControl != 0) &&
         event.AltDown() == (key.bAlt != 0);
}

void CSpellEditCtrl::ShowSpellDialog()
{
  SetInSpellDialog(true);
  const std::optional<int> result = RunSpellDialog(*this);
  if (result && (*result == -1 || *result == IDABORT) && IsMessageDisplayOn())
    AfxMessageBox("Could not start modal dialog.  Reason: " + std::to_string(*result) + " \n", MB_ICONERROR);
  SetInSpellDialog(false);
  SetFocus();
}

std::string CSpellEditCtrl::GetSuggestion(int n) const
{
  // Numbers start at 1; one outside the list gives an empty string.
  if (n < 1 || static_cast<std::size_t>(n) > m_suggestions.size())
    return {};
  return m_suggestions[static_cast<std::size_t>(n - 1)];
}

void CSpellEditCtrl::SelectAllText()
{
  SelectAll();
  ScrollCaretIntoView();
  // The immediate repaint happens with marks suspended. The recheck is posted after they are
  // resumed, since OnRecheck drops requests that arrive before.
  SuspendMarks();
  Refresh();
  Update();
  ResumeMarks();
  PostRecheck();
}

bool CSpellEditCtrl::HasSelection() const
{
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  return from != to;
}

const SpellErrorTag* CSpellEditCtrl::FindErrorTagAt(int x, int y) const
{
  return ::FindErrorTagAt(m_errorTags, x, y);
}

void CSpellEditCtrl::ClearSuggestions()
{
  m_suggestions.clear();
  m_pCurrentTag = nullptr;
}

void CSpellEditCtrl::ClearErrorTags()
{
  // The tag under the last right click goes with them.
  m_pCurrentTag = nullptr;
  m_errorTags.clear();
}

// True means the key is used up. With checking off, the hot key goes to the control like any other
// key.
bool CSpellEditCtrl::PreTranslateMessage(wxKeyEvent& event)
{
  if (!m_spellCheck || !IsHotKey(event, m_hotKey))
    return false;
  ShowSpellDialog();
  return true;
}
