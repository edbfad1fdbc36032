/*
 * Edits a cell as free text. A key meets the char hook first, where keypad operators, cell moves
 * and Esc are taken; what is left arrives as a character and is checked against the input mode.
 * Page keys act only on release. Esc and loss of focus both end in Commit, which reports once.
 */
#include "measure/ui/cells/kEditCell.h"

#include "measure/grids/CellInputFilter.h"
#include "measure/ui/cells/kMeasureListCtrl.h"

#include <algorithm>
#include <optional>

namespace {
// Room beside the typed text before the box widens.
constexpr int kGrowMargin = 5;

std::optional<KeypadKey> KeypadOperator(int key)
{
  switch (key) {
  case WXK_NUMPAD_ADD:
    return KeypadKey::kAdd;
  case WXK_NUMPAD_SUBTRACT:
    return KeypadKey::kSubtract;
  case WXK_NUMPAD_MULTIPLY:
    return KeypadKey::kMultiply;
  case WXK_NUMPAD_DIVIDE:
    return KeypadKey::kDivide;
  default:
    return std::nullopt;
  }
}
}  // namespace

kEditCell::kEditCell(kMeasureListCtrl& grid, wxWindow* parent, const GridCell& cell, const wxString& text, BYTE mode,
                     const wxRect& rect, long align)
    : CellEditor(grid, cell), m_mode(mode)
{
  Create(parent, kCellEditorId, text, rect.GetPosition(), rect.GetSize(),
         wxBORDER_SIMPLE | wxWANTS_CHARS | wxTE_PROCESS_ENTER | align);
  SetFont(grid.GetFont());
  Bind(wxEVT_CHAR_HOOK, &kEditCell::OnCharHook, this);
  Bind(wxEVT_CHAR, &kEditCell::OnChar, this);
  Bind(wxEVT_KEY_UP, &kEditCell::OnKeyUp, this);
  Bind(wxEVT_TEXT, &kEditCell::OnText, this);
  Bind(wxEVT_KILL_FOCUS, &kEditCell::OnKillFocus, this);
  SetFocus();
  SelectAll();
}

void kEditCell::Commit()
{
  Finish(*this, m_cancelled ? std::nullopt : std::optional<std::string>(GetValue().utf8_string()));
}

void kEditCell::OnCharHook(wxKeyEvent& event)
{
  // The keys the dialog would take for itself come here first, before it sees them.
  if (const std::optional<KeypadKey> key = KeypadOperator(event.GetKeyCode())) {
    // Either way the operator key ends here: as a typed blank, or skipped so that it goes on to
    // OnChar like any other character.
    if (KeypadTypesBlank(m_mode, *key))
      WriteText(" ");
    else
      event.Skip();
    return;
  }
  if (MoveOnKey(event) || RowKeyToGrid(event, true))
    return;
  if (event.GetKeyCode() == WXK_ESCAPE) {
    // Must be set before Commit, which reads it to report no text. The focus loss that follows
    // finds the edit finished and does nothing.
    m_cancelled = true;
    Commit();
    Grid().FocusListArea();
    return;
  }
  event.Skip();
}

void kEditCell::OnChar(wxKeyEvent& event)
{
  const wxChar character = event.GetUnicodeKey();
  // Keys without a character and control characters other than Backspace are the box's own.
  if (character == WXK_NONE || (character < ' ' && character != WXK_BACK)) {
    event.Skip();
    return;
  }
  long from = 0;
  long to = 0;
  // Without a selection both ends are the insertion point, so `from` is where the character would
  // land, 0 at the start.
  GetSelection(&from, &to);
  if (CellAcceptsChar(m_mode, static_cast<char32_t>(character), from))
    event.Skip();
}

void kEditCell::OnKeyUp(wxKeyEvent& event)
{
  if (!RowKeyToGrid(event, false))
    event.Skip();
}

void kEditCell::OnText(wxCommandEvent& event)
{
  event.Skip();
  // Wider than the box: grow rightwards, within the list area.
  const int wanted = GetTextExtent(GetValue()).GetWidth() + kGrowMargin;
  if (wanted <= GetClientSize().GetWidth() || GetParent() == nullptr)
    return;
  const wxRect rect = GetRect();
  // A box at left 100, 60 wide and needing 80, gets right = 180 and becomes 80 wide. In an area
  // 150 wide right is 150, short of the present edge 159, so the box keeps its size; it never
  // shrinks.
  const int right = std::min(rect.GetLeft() + wanted, GetParent()->GetClientSize().GetWidth());
  if (right > rect.GetRight())
    SetSize(rect.GetLeft(), rect.GetTop(), right - rect.GetLeft(), rect.GetHeight());
}

void kEditCell::OnKillFocus(wxFocusEvent& event)
{
  event.Skip();
  FocusLeft(*this);
}
