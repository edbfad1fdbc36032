#include "measure/ui/cells/CellEditor.h"

#include "measure/ui/cells/kMeasureListCtrl.h"

#include <wx/app.h>
#include <wx/ctrlsub.h>
#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

void CellEditor::Finish(wxWindow& editor, const std::optional<std::string>& text)
{
  if (m_finished)
    return;
  m_finished = true;
  m_grid.Ntfy_EditorGone(*this);
  m_grid.EndEdit(m_cell, text);
  // The focus stays with the grid rather than going wherever the toolkit sends it from a hidden window.
  if (wxWindow::FindFocus() == &editor)
    m_grid.FocusListArea();
  editor.Hide();
  // Never inside the editor's own handlers, and not at all once its grid has taken it down.
  if (wxTheApp != nullptr)
    wxTheApp->CallAfter([window = wxWeakRef<wxWindow>(&editor)] {
      if (window)
        window->Destroy();
    });
}

void CellEditor::FocusLeft(wxWindow& editor)
{
  // Once the focus has settled: the edit ends when another window of the program took it. When it
  // went to no window of ours (another program, or the sheet not yet active) the window keeps this
  // editor as its focus and gives it back.
  editor.CallAfter([this, &editor] {
    const wxWindow* focus = wxWindow::FindFocus();
    if (!m_finished && focus != nullptr && focus != &editor)
      Commit();
  });
}

bool CellEditor::MoveOnKey(const wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  if (key != WXK_TAB && key != WXK_RETURN && key != WXK_NUMPAD_ENTER)
    return false;
  m_grid.PostCellMessage(event.ShiftDown() ? UWM_PREV_CELL : UWM_NEXT_CELL, m_cell);
  return true;
}

bool CellEditor::RowKeyToGrid(const wxKeyEvent& event, bool down)
{
  GridKey key = GridKey::kOther;
  switch (event.GetKeyCode()) {
  case WXK_UP:
  case WXK_NUMPAD_UP:
    key = GridKey::kUp;
    break;
  case WXK_DOWN:
  case WXK_NUMPAD_DOWN:
    key = GridKey::kDown;
    break;
  case WXK_HOME:
  case WXK_NUMPAD_HOME:
    key = event.ControlDown() ? GridKey::kHome : GridKey::kOther;
    break;
  case WXK_END:
  case WXK_NUMPAD_END:
    key = event.ControlDown() ? GridKey::kEnd : GridKey::kOther;
    break;
  case WXK_PAGEUP:
  case WXK_NUMPAD_PAGEUP:
    key = GridKey::kPageUp;
    break;
  case WXK_PAGEDOWN:
  case WXK_NUMPAD_PAGEDOWN:
    key = GridKey::kPageDown;
    break;
  default:
    break;
  }
  // Rows change on Up, Down and the Ctrl keys going down, by pages on the page keys coming up.
  const bool paging = key == GridKey::kPageUp || key == GridKey::kPageDown;
  if (key == GridKey::kOther || paging == down)
    return false;
  m_grid.PostRowKey(key, event.ControlDown(), down, m_cell);
  return true;
}

void CellEditor::SelectCellText(wxControlWithItems& choices, const std::string& text)
{
  if (!text.empty())
    choices.SetSelection(choices.FindString(wxString::FromUTF8(text), true));
}

std::string CellEditor::SelectedText(const wxControlWithItems& choices)
{
  const int selected = choices.GetSelection();
  return selected == wxNOT_FOUND ? std::string() : choices.GetString(static_cast<unsigned>(selected)).utf8_string();
}
