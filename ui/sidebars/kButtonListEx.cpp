/*
 * Keeps a list of tabs, each a toggle button paired with a page window, and holds the buttons'
 * pressed states and positions in step with it. A click is resolved to the tab's present index,
 * selected through SetCurSel and then reported to the owner. ResizeToRows sets the button size and
 * gap that PlaceButtons works from, so tabs added or removed later are placed at the last size
 * until the owner lays the strip out again. Pages are only carried here, not shown or destroyed.
 */
#include "ui/sidebars/kButtonListEx.h"

#include "ui/sidebars/ButtonRows.h"

#include <algorithm>
#include <optional>
#include <wx/settings.h>
#include <wx/tglbtn.h>

kButtonListEx::kButtonListEx(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE)
{
  SetCanFocus(false);
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  m_buttonSize = wxSize(size.GetWidth(), parent ? parent->ConvertDialogToPixels(wxSize(0, kItemUnits)).y : 0);
}

void kButtonListEx::AppendItem(const wxString& title, wxWindow* page)
{
  auto* button = new wxToggleButton(this, wxID_ANY, wxString(), wxDefaultPosition, m_buttonSize, wxBORDER_NONE);
  button->SetLabelText(title);
  button->SetCanFocus(false);
  const int tab = GetItemCount();
  // The handler looks its button up at each click: deleting a tab shifts those after it, so an
  // index captured here would go stale.
  button->Bind(wxEVT_TOGGLEBUTTON, [this, button](wxCommandEvent&) {
    for (std::size_t index = 0; index < m_tabs.size(); ++index) {
      if (m_tabs[index].button == button)
        OnButton(static_cast<int>(index));
    }
  });
  m_tabs.push_back(Tab{button, page});
  if (m_selected == kNoTab && tab == 0)
    SetCurSel(0);
  PlaceButtons();
}

void kButtonListEx::DeleteItem(int tab)
{
  if (tab < 0 || tab >= GetItemCount())
    return;
  m_tabs[static_cast<std::size_t>(tab)].button->Destroy();
  m_tabs.erase(m_tabs.begin() + tab);
  // With tab 3 selected, deleting tab 1 moves the selection to 2, the same page; deleting tab 3
  // leaves none, and the owner has to choose another.
  if (m_selected == tab)
    m_selected = kNoTab;
  else if (m_selected > tab)
    --m_selected;
  PlaceButtons();
}

wxString kButtonListEx::GetItemText(int tab) const
{
  return tab >= 0 && tab < GetItemCount() ? m_tabs[static_cast<std::size_t>(tab)].button->GetLabelText() : wxString();
}

wxRect kButtonListEx::GetItemRect(int tab) const
{
  return tab >= 0 && tab < GetItemCount() ? m_tabs[static_cast<std::size_t>(tab)].button->GetRect() : wxRect();
}

void kButtonListEx::SetCurSel(int tab)
{
  m_selected = tab >= 0 && tab < GetItemCount() ? tab : kNoTab;
  // Setting the value from code sends no toggle event, so this cannot loop back into OnButton. It
  // also presses the selected button again when a click has just released it.
  for (std::size_t index = 0; index < m_tabs.size(); ++index)
    m_tabs[index].button->SetValue(static_cast<int>(index) == m_selected);
}

wxWindow* kButtonListEx::PageOfTab(int tab) const
{
  return tab >= 0 && tab < GetItemCount() ? m_tabs[static_cast<std::size_t>(tab)].page : nullptr;
}

void kButtonListEx::ResizeToRows(const wxRect& area, int rows)
{
  wxWindow* parent = GetParent();
  if (rows <= 0 || !parent)
    return;
  const auto unitHeight = [parent](int units) { return parent->ConvertDialogToPixels(wxSize(100, units)).y; };
  // The spacing the strip draws between its first two buttons, as they stand side by side.
  std::optional<int> spacing;
  if (GetItemCount() > 1)
    spacing = m_gap;
  const std::optional<button_rows::Layout> layout =
      button_rows::ResizeToRows(area, rows, GetItemCount(), spacing, unitHeight);
  if (!layout)
    return;
  m_gap = layout->strip.x - area.x;
  m_buttonSize = layout->button;
  // The strip takes its new size before the buttons are placed, because PlaceButtons derives the
  // columns from the client width.
  if (GetRect() != layout->strip)
    SetSize(layout->strip);
  PlaceButtons();
  Refresh();
}

void kButtonListEx::PlaceButtons()
{
  // The buttons fill the rows from the left; as many columns as fit the strip's width.
  const int step = m_buttonSize.GetWidth() + m_gap;
  // The last column needs no gap after it, so one is added to the width: 117 pixels with buttons
  // of 113 and a gap of 3 give 120 / 116, one column.
  const int columns = step > 0 ? std::max(1, (GetClientSize().GetWidth() + m_gap) / step) : 1;
  for (std::size_t index = 0; index < m_tabs.size(); ++index) {
    const int row = static_cast<int>(index) / columns;
    const int column = static_cast<int>(index) % columns;
    m_tabs[index].button->SetSize(column * step, row * (m_buttonSize.GetHeight() + m_gap), m_buttonSize.GetWidth(),
                                  m_buttonSize.GetHeight());
  }
}

void kButtonListEx::OnButton(int tab)
{
  SetCurSel(tab);
  if (m_onSelect)
    m_onSelect();
}
