/*
 * Binds a combo item to an edit, a button and a drop list and keeps the item's code and text in
 * step with them. Prepare loads the table and builds the windows, Show then puts the item's value
 * in the edit and binds, and Hide or a focus lost to elsewhere unbinds. Typing and picks both end
 * in Ntfy_TextChanged, which writes the item. Three flags steer this: m_quiet drops text changes
 * the control causes itself, m_notify being false drops list selections, and m_picked tells a pick
 * from typing.
 */
#include "forms/controls/ComboControlCore.h"

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "forms/controls/ComboListRows.h"
#include "forms/controls/ComboTableRules.h"
#include "forms/controls/IComboControlView.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feCombo.h"
#include "forms/entryrules/ControlPlacement.h"
#include "forms/items/formItem.h"
#include "geometry/figures/input/InformationBeep.h"

#include <algorithm>

namespace {
// Display mode 2 passes the click that entered the item on to the edit.
constexpr int kDisplayPassesClick = 2;
// Display mode 1 leaves the item once a row is clicked.
constexpr int kDisplayLeavesOnPick = 1;
// In display mode 1 with completion mode 2 the edit takes the drop list's font.
constexpr int kDisplayListFont = 1;
}  // namespace

ComboControlCore::ComboControlCore(std::unique_ptr<IComboControlView> view, const ComboControlSetup& setup)
    : ComboControlCore(*view, setup)
{
  // The delegated constructor has already bound m_view to the object. Moving the pointer hands
  // over ownership but leaves the object where it is, so the reference stays valid.
  m_ownedView = std::move(view);
}

// Defined here because the header only forward-declares IComboControlView, and deleting through
// the unique_ptr needs the complete type.
ComboControlCore::~ComboControlCore() = default;

ComboControlCore::ComboControlCore(IComboControlView& view, const ComboControlSetup& setup)
    : m_view(view),
      m_listMode(setup.listMode),
      m_completion(setup.completion),
      m_display(setup.display),
      m_limitToList(setup.limitToList),
      m_shortListText(setup.shortList)
{}

bool ComboControlCore::IsShown() const
{
  return m_view.IsEditShown();
}

bool ComboControlCore::IsBusy() const
{
  return m_view.IsBusy();
}

bool ComboControlCore::HasSelection() const
{
  int from = 0;
  int to = 0;
  m_view.Qry_TextSelection(from, to);
  return from < to;
}

void ComboControlCore::MoveDropList(int dy)
{
  m_view.Exec_MoveList(dy);
}

RECT ComboControlCore::Qry_RectInParent() const
{
  return m_view.Qry_EditRect();
}

void ComboControlCore::LeaveFullList()
{
  if (!m_fullList)
    return;
  m_fullList = false;
  DestroyList();
  m_table.Clear();
}

void ComboControlCore::Prepare(feCombo& item, RECT& rect, int& extra)
{
  extra = 0;
  m_item = &item;
  m_code = item.Qry_Code();
  m_text = item.Qry_Text();
  m_suggestedCode = item.Qry_SuggestedCode();
  m_typed.clear();
  if (!m_view.Exec_MakeEdit(rect))
    return;
  item.FillEditTable(m_table);
  // In full-list mode the short list is left empty on purpose, which makes showShort false below.
  const kEditTable shortList = m_fullList ? kEditTable() : combo_table::Qry_ShortList(m_table, m_shortListText, m_code);
  m_view.Exec_MakeButton();
  const bool showShort = !m_fullList && !shortList.IsEmpty();
  // No short list, or one whose codes all miss the table, falls back to full-list mode, so Down at
  // the last row does not ask for the whole table again.
  if (!showShort)
    m_fullList = true;
  // Must come before the suggested row is looked up, since DestroyList resets m_suggested to -1.
  DestroyList();
  if (m_view.Exec_MakeList(m_listMode, showShort)) {
    const std::string hint = LoadResString(combo_list::kSuggestionHint);
    m_suggested = m_suggestedCode.empty() ? -1 : m_table.FindCode(m_suggestedCode);
    // The list is filled with the whole table first even when the short list will show, because
    // extra is taken from that size. The short list then replaces it in both the table and the
    // window.
    m_listSize = m_view.Exec_FillList(combo_list::Qry_Rows(m_table, m_listMode, m_suggested, hint));
    extra = m_listSize.cy;
    if (showShort) {
      m_table.CopyFrom(shortList);
      // The suggested row is looked up again: the short list numbers its rows anew.
      m_suggested = m_suggestedCode.empty() ? -1 : m_table.FindCode(m_suggestedCode);
      m_listSize = m_view.Exec_FillList(combo_list::Qry_Rows(m_table, m_listMode, m_suggested, hint));
      // Room for the link is added to the short list's own height only; extra keeps the whole
      // table's height.
      m_listSize.cy += m_view.Qry_LinkHeight();
    }
  }
  if (!m_view.HasList()) {
    DestroyList();
    return;
  }
  const bool listFont = m_display == kDisplayListFont && m_completion == combo_table::kCompleteTexts;
  m_view.Exec_FitEdit(item, listFont, rect);
}

int ComboControlCore::Qry_ItemEntry() const
{
  // A code decides alone: if the table lacks it the result is -1, even when the item's text is in
  // the table.
  if (!m_code.empty())
    return m_table.FindCode(m_code);
  if (m_text.empty())
    return -1;
  for (int i = 0; i < m_table.GetCount(); ++i)
    if (m_table.GetText(i) == m_text)
      return i;
  return -1;
}

void ComboControlCore::Show(const RECT& rect, const std::optional<POINT>& click, bool reopened)
{
  if (m_item == nullptr)
    return;
  // List reports stay ignored until the end of Show, so selecting the initial row does not write
  // to the item.
  m_notify = false;
  m_view.Exec_EnableMarks(m_item->Qry_ItemFlag(formItem::kShellCheck) != 0);
  const control_placement::ComboParts parts = control_placement::Qry_ComboParts(rect);
  m_view.Exec_ShowParts(parts.edit, parts.button);
  const int entry = Qry_ItemEntry();
  // Without m_quiet, putting the item's own value in the edit would count as typing and start a
  // completion.
  m_quiet = true;
  if (entry >= 0)
    m_view.SetEditText(combo_list::Qry_ShownText(m_table, entry, m_listMode));
  else if (m_listMode == combo_list::kShowCodes)
    m_view.SetEditText(m_code);
  else if (m_listMode == combo_list::kShowTexts)
    m_view.SetEditText(m_text);
  m_quiet = false;
  m_view.Exec_FocusEdit();
  // The key is read once and cleared, so an Up or Down that led into the item opens the list this
  // time but not at the next Show.
  const int pendingKey = m_item->pendingKey;
  m_item->pendingKey = 0;
  if (m_view.HasList()) {
    SelectShownRow();
    if (m_current < 0 || reopened || pendingKey == form_entry::kVkUp || pendingKey == form_entry::kVkDown)
      OpenList();
    // The suggested row is scrolled into view only when no row is current; otherwise the current
    // row keeps its place.
    if (!m_suggestedCode.empty() && m_view.IsListOpen() && m_current < 0 && m_suggested >= 0)
      m_view.Exec_ScrollToRow(m_suggested);
  }
  // The click is made relative to the rectangle: with its corner at (100, 50), a click at (112,
  // 58) reaches the edit as (12, 8).
  if (click && m_display == kDisplayPassesClick)
    m_view.Exec_PressEdit(POINT{click->x - rect.left, click->y - rect.top});
  m_notify = true;
  m_bound = true;
}

void ComboControlCore::Hide()
{
  // Cleared before the focus moves, since Ntfy_FocusLost would otherwise take the loss as the user
  // leaving and post kLeaveItem.
  m_bound = false;
  if (m_view.EditHasFocus())
    m_view.Exec_FocusWindow();
  m_view.Exec_HideParts();
  DestroyList();
  m_table.Clear();
}

void ComboControlCore::SelectShownRow()
{
  const std::string shown = m_view.Qry_EditText();
  int row = -1;
  for (int i = 0; i < m_table.GetCount() && row < 0; ++i)
    if (combo_list::Qry_ShownText(m_table, i, m_listMode) == shown)
      row = i;
  SetCurrent(row);
}

// Saves and restores m_notify rather than setting it to true, so callers that already switched it
// off, such as PickQuietly and Complete, keep it off afterwards. Row -1 clears the current row and
// scrolls nowhere.
void ComboControlCore::SetCurrent(int row)
{
  // What the list reports of the rows the control selects itself is not the user's.
  const bool notify = m_notify;
  m_notify = false;
  m_current = row;
  m_view.Exec_MarkRows(m_current, m_suggested);
  if (row >= 0)
    m_view.Exec_ScrollToRow(row);
  m_notify = notify;
}

void ComboControlCore::OpenList()
{
  m_view.Exec_OpenList(m_listSize);
}

void ComboControlCore::DestroyList()
{
  m_view.Exec_DestroyList();
  m_current = -1;
  m_suggested = -1;
}

bool ComboControlCore::Exec_Key(Key key, bool shift)
{
  if (m_item == nullptr)
    return false;
  switch (key) {
  case Key::kTab:
    m_item->Exec_PostWindow(shift ? Messages::kPreviousItem : Messages::kNextItem);
    // Hide unbinds first, so the focus loss it causes does not post kLeaveItem on top of the
    // message just posted.
    Hide();
    return true;
  case Key::kEnter:
    if (m_view.IsListOpen()) {
      m_view.Exec_CloseList(true);
      return true;
    }
    // With the list closed, Enter moves on exactly as Tab does, including backwards with Shift.
    return Exec_Key(Key::kTab, shift);
  case Key::kEscape:
    m_cancelled = true;
    // The control is still bound here, so a focus loss reported as kElsewhere goes through
    // Ntfy_FocusLost and leaves the item.
    m_view.Exec_FocusWindow();
    return true;
  case Key::kUp:
  case Key::kDown:
    MoveByKey(key == Key::kDown);
    return true;
  case Key::kF12:
    if (m_suggested >= 0) {
      PickQuietly(m_suggested);
      m_item->Exec_PostWindow(Messages::kNextItem);
    }
    return false;
  case Key::kOther:
    return false;
  }
  return false;
}

void ComboControlCore::MoveByKey(bool down)
{
  if (!m_view.HasList() || m_table.IsEmpty())
    return;
  const int last = m_table.GetCount() - 1;
  // With no current row the first Down picks row 0 and the first Up the last row. With a current
  // row but a closed list, the key only opens the list and does not move.
  if (m_current < 0) {
    PickQuietly(down ? 0 : last);
    OpenList();
  } else if (!m_view.IsListOpen()) {
    OpenList();
  } else if (down) {
    if (m_current < last)
      PickQuietly(m_current + 1);
    else if (!m_fullList)
      m_view.PostToSelf(Messages::kComboFullList);
  } else if (m_current > 0) {
    PickQuietly(m_current - 1);
  }
}

void ComboControlCore::PickQuietly(int row)
{
  m_notify = false;
  SetCurrent(row);
  // Forgetting the typed text lets the next typing complete again, since Complete compares against
  // it to detect deletions.
  m_typed.clear();
  Exec_Pick(row, false);
  m_notify = true;
}

bool ComboControlCore::Exec_Char(const std::string& character)
{
  if (!m_limitToList)
    return true;
  const std::string text = m_view.Qry_EditText();
  int from = 0;
  int to = 0;
  m_view.Qry_TextSelection(from, to);
  // Builds the text as it would be after the character replaces the selection: "Bern" with 1 to 4
  // selected and "a" typed gives "Ba". It is accepted if some entry begins with that, such as
  // "Basel".
  const std::string wouldBe = TextUtil::Left(text, from) + character + TextUtil::Mid(text, to);
  std::string matched;
  if (wouldBe.empty() ||
      combo_table::MatchEntry(m_table, m_completion, wouldBe, TextUtil::CharCount(wouldBe), matched) < 0)
  {
    InformationBeep(MB_ICONINFORMATION);
    return false;
  }
  return true;
}

void ComboControlCore::Ntfy_TextChanged()
{
  if (m_item == nullptr || m_quiet)
    return;
  // Completion sets the edit's text, and the change this reports must not enter here again.
  m_quiet = true;
  std::string code;
  std::string text;
  if (m_picked) {
    // After a pick the current row supplies both values, whichever column the edit shows.
    if (m_current >= 0 && m_current < m_table.GetCount()) {
      code = m_table.GetCode(m_current);
      text = m_table.GetText(m_current);
    }
  } else {
    Complete(code, text);
  }
  // Writing only on a difference keeps a pick from being sent twice when setting the edit's text
  // has already reported it.
  if (code != m_item->Qry_Code() || text != m_item->Qry_Text()) {
    m_item->SetValue(code, text);
    m_item->Exec_SendText(false);
  }
  m_quiet = false;
}

void ComboControlCore::Complete(std::string& code, std::string& text)
{
  const std::string typed = m_view.Qry_EditText();
  const std::string previous = m_typed;
  // An emptied edit is remembered too, so that typing again completes again.
  m_typed = typed;
  // Code and text stay empty here, so an emptied edit empties the item.
  if (typed.empty())
    return;
  m_notify = false;
  const int typedLength = TextUtil::CharCount(typed);
  std::string matched;
  int row = combo_table::MatchEntry(m_table, m_completion, typed, typedLength, matched);
  // A trailing blank asks for a whole match: "Bern " finds no entry by its five characters, then
  // "Bern" is compared in full and finds "Bern" but not "Berne".
  if (row < 0 && typed.back() == ' ')
    row = combo_table::MatchEntry(m_table, m_completion, TextUtil::TrimRight(typed, " "), std::nullopt, matched);
  // Characters deleted since the last completion are not put back (the edit may show them in the
  // entry's case).
  if (row >= 0 && !TextUtil::StartsWithNoCase(previous, typed)) {
    m_view.SetEditText(matched);
    SetCurrent(row);
    // m_quiet is set during completion, so this only puts the row's shown text in the edit; the
    // caller writes the item from code and text.
    Exec_Pick(row, false);
    // The completed part after the typed characters is selected; a row that shows another column
    // than the one matched leaves the caret at its end.
    const std::string shown = m_view.Qry_EditText();
    const int end = TextUtil::CharCount(shown);
    // For "be" completed to "Bern" characters 2 to 4 are selected, so the next key replaces them.
    // If "zu" matched a text but the edit shows the code "8000", the caret goes to 4.
    m_view.Exec_SelectText(TextUtil::StartsWithNoCase(shown, typed) ? std::min(typedLength, end) : end, end);
    code = m_table.GetCode(row);
    text = m_table.GetText(row);
  } else {
    // Free text has no row and no code; the item receives the typed text with an empty code.
    SetCurrent(-1);
    text = typed;
  }
  m_notify = true;
}

void ComboControlCore::Ntfy_RowSelected(int row, bool click)
{
  if (m_notify)
    Exec_Pick(row, click);
}

void ComboControlCore::Exec_Pick(int row, bool click)
{
  if (m_item == nullptr)
    return;
  if (row >= 0 && row < m_table.GetCount()) {
    if (row != m_current)
      SetCurrent(row);
    const std::string& shown = combo_list::Qry_ShownText(m_table, row, m_listMode);
    m_picked = true;
    if (shown != m_view.Qry_EditText())
      m_view.SetEditText(shown);
    // Even when the edit already shows it, the picked row's code and text are the item's.
    Ntfy_TextChanged();
    m_picked = false;
  }
  // Keyboard picks end here. A click also closes the list and sends the text, even when the row
  // was out of range.
  if (!click)
    return;
  m_view.Exec_CloseList(true);
  if (m_display == kDisplayLeavesOnPick)
    m_item->Exec_PostWindow(Messages::kLeaveItem);
  m_item->Exec_SendText(true);
}

void ComboControlCore::Ntfy_FocusLost(FocusTo to)
{
  // Losses while unbound or while the view is busy are not the user leaving the item.
  if (!m_bound || m_view.IsBusy() || m_item == nullptr)
    return;
  switch (to) {
  case FocusTo::kList:
    m_view.Exec_FocusEdit();
    break;
  case FocusTo::kButton:
    // The button works as a toggle: it closes an open list, returns from the whole table to a
    // configured short list, or else opens the list at the row the edit shows.
    if (m_view.IsListOpen()) {
      m_view.Exec_CloseList(true);
    } else if (m_fullList && !m_shortListText.empty()) {
      LeaveFullList();
      Reopen();
    } else {
      SelectShownRow();
      OpenList();
    }
    m_view.Exec_FocusEdit();
    break;
  case FocusTo::kElsewhere:
    m_item->Exec_PostWindow(Messages::kLeaveItem);
    // Unbinding makes a second loss post nothing, and ending full-list mode lets the next Prepare
    // try the short list again.
    m_bound = false;
    m_fullList = false;
    break;
  }
}

void ComboControlCore::Exec_ShowWholeTable()
{
  DestroyList();
  // Set before Reopen, because Prepare reads it to decide between the short list and the whole
  // table.
  m_fullList = true;
  m_table.Clear();
  Reopen();
}

void ComboControlCore::Exec_CloseList()
{
  if (m_view.IsListOpen())
    m_view.Exec_CloseList(true);
}

void ComboControlCore::Reopen()
{
  if (m_item == nullptr)
    return;
  RECT rect = m_item->Qry_DeviceRect();
  int extra = 0;
  // Rereads code, text and table from the item, so changes already written to it survive the
  // rebuild.
  Prepare(*m_item, rect, extra);
  Show(rect, std::nullopt, true);
}
