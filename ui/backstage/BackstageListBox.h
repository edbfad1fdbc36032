#pragma once
// The owner-drawn list of the backstage pages: a page's targets on its left, the Save As page's
// folders. Entries are the list's own copies of the items it is given, drawn by the items in the flat
// white look, with the entry under the mouse marked and a grey hint painted while the list is empty.
// Entries go where they are added, never sorted. A click below the last entry changes nothing.

#include "gdi/objects/CFont.h"
#include "ui/backstage/BackstageListModel.h"

#include <memory>
#include <string>
#include <wx/vlbox.h>

class CDC;
class TextMeasurer;

class BackstageListBox : public wxVListBox {
public:
  BackstageListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

  // (Re)makes the title and description fonts; false, with an error record, when they cannot be made.
  bool InitializeFonts();
  const CFont& TitleFont() const { return m_titleFont; }
  const CFont& DescriptionFont() const { return m_descriptionFont; }

  // A copy of the item as a new entry at `position` (-1 the end; 0 into an empty list); false when it
  // could not be added.
  bool AddItem(const BackstageListBoxItem& item, int position);
  BackstageListBoxItem* GetItem(int position) const { return m_model.ItemAt(position); }
  // The selected entry's item, or null.
  BackstageListBoxItem* GetSelectedItem() const;
  bool DeleteItem(int position);
  // Frees every entry and empties the list; -1 when the list has no window.
  int DeleteAllItems();
  int Count() const { return m_model.Count(); }

  // The hint painted while the list is empty.
  void SetEmptyText(const std::string& text);
  const std::string& GetEmptyText() const { return m_emptyText; }

  // The measurer the painting contexts use (tests give fixed metrics); null for the system's.
  void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer) { m_measurer = std::move(measurer); }

  // Paints entry `n` as the window shows it, on any context with the entry's rectangle.
  void DrawEntry(CDC& dc, const RECT& rect, std::size_t n) const;
  // Paints the empty list's hint over the client rectangle.
  void DrawEmptyHint(CDC& dc, const RECT& client) const;
  // Whether the list paints its hint (it is empty and has a hint).
  bool ShowsEmptyHint() const { return m_model.Count() == 0 && !m_emptyText.empty(); }

  // The mouse handlers, reachable by tests without a pointer device.
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);

private:
  wxCoord OnMeasureItem(size_t n) const override;
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
  void OnPaint(wxPaintEvent& event);
  void Repaint(const std::vector<int>& entries);
  void Prepare(CDC& dc) const;

  BackstageListModel m_model;
  CFont m_titleFont;
  CFont m_descriptionFont;
  std::string m_emptyText;
  std::shared_ptr<TextMeasurer> m_measurer;
};
