#pragma once
// The attachment tools host's column of tab buttons: one flat toggle button per page, the selected
// one pressed. Each tab carries its page. The strip never takes the focus; a click selects the tab
// and tells the owner through the selection handler.

#include <functional>
#include <vector>
#include <wx/panel.h>

class wxToggleButton;

class kButtonListEx : public wxPanel {
public:
  // The height of a button, in the parent's dialog units.
  static constexpr int kItemUnits = 11;
  static constexpr int kNoTab = -1;

  kButtonListEx(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

  // Appends a tab showing `title` as it stands (no mnemonics) and carrying `page`.
  void AppendItem(const wxString& title, wxWindow* page);
  // Removes the tab; the selection moves off it.
  void DeleteItem(int tab);
  int GetItemCount() const { return static_cast<int>(m_tabs.size()); }
  wxString GetItemText(int tab) const;
  // The tab's button, in the strip's coordinates; empty outside the tabs.
  wxRect GetItemRect(int tab) const;
  int GetCurSel() const { return m_selected; }
  // Selects the tab without telling the owner; kNoTab clears the selection.
  void SetCurSel(int tab);
  // The page of the tab; null outside the tabs.
  wxWindow* PageOfTab(int tab) const;

  // Lays the buttons out in `rows` rows filling `area` (the parent's client coordinates); nothing for
  // rows <= 0 or without a parent.
  void ResizeToRows(const wxRect& area, int rows);

  // Heard after the user selects a tab.
  void SetSelectionHandler(std::function<void()> handler) { m_onSelect = std::move(handler); }

private:
  struct Tab {
    wxToggleButton* button;
    wxWindow* page;
  };

  void PlaceButtons();
  void OnButton(int tab);

  std::vector<Tab> m_tabs;
  int m_selected = kNoTab;
  wxSize m_buttonSize;
  // The distance between neighbouring buttons.
  int m_gap = 3;
  std::function<void()> m_onSelect;
};
