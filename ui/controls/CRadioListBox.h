#pragma once
// A list whose items show as radio buttons with their texts: the selected item's radio is checked.
// The owner fills it and selects an item as with any list.

#include <vector>
#include <wx/vlbox.h>

class CRadioListBox : public wxVListBox {
public:
  CRadioListBox(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

  int Append(const wxString& text);
  wxString GetString(size_t item) const { return m_texts.at(item); }
  size_t GetCount() const { return m_texts.size(); }

  // Draws one item into the rectangle: the window colour behind it, the radio (checked when the item
  // is selected) inset 2 pixels at its left, the text from one item height in.
  void DrawEntry(wxDC& dc, const wxRect& rect, size_t item) const;

  // The radio's square in an item's rectangle.
  static wxRect RadioRect(const wxRect& item);

private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t item) const override;
  wxCoord OnMeasureItem(size_t item) const override;

  std::vector<wxString> m_texts;
};
