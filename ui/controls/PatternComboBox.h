#pragma once
// What the two pattern lists share: a read-only owner-drawn drop-down list whose items each carry a
// number (a fill pattern or a pen style), measured on the parent's font with a margin above and below
// each item, and painted through the drawing layer onto the toolkit's context.

#include "ui/controls/PatternItemDrawing.h"

#include <functional>
#include <optional>
#include <wx/odcombo.h>

class PatternComboBox : public wxOwnerDrawnComboBox {
public:
  // The height of the text "abcjABCJ" in the parent's font; nothing when it cannot be measured.
  using TextHeightSource = std::function<std::optional<int>(wxWindow& parent)>;

  PatternComboBox();
  PatternComboBox(const PatternComboBox&) = delete;
  PatternComboBox& operator=(const PatternComboBox&) = delete;

  // Creates the read-only list in the parent; false when the window cannot be made.
  bool Create(wxWindow* parent, int id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  // Takes the place of the parent's control with that id (a placeholder of a layout), with its id,
  // position and size; the margin becomes 2. False, with nothing changed, when the parent has no such
  // control.
  bool Attach(int controlId, wxWindow& parent);

  // Selects the first item whose number has the same low 16 bits; without one, clears the selection and
  // returns false.
  virtual bool SelectNumber(UINT number);
  // The number of the selected item; nothing without a selection.
  std::optional<UINT> Qry_SelectedNumber() const;
  // The number item `index` carries.
  UINT Qry_ItemNumber(unsigned index) const;

  int Qry_Margin() const { return m_margin; }
  void SetMargin(int margin) { m_margin = margin; }
  // Replaces the measuring of the parent's font (tests measure with fixed metrics).
  void SetTextHeightSource(TextHeightSource source);

  // How high the list drops down (set with SetPopupMaxHeight); -1 leaves it to the toolkit.
  int Qry_DropDownHeight() const { return m_heightPopup; }
  // The height of an item, as the list measures it.
  int MeasureItemHeight() const;
  // Paints item `index` into `dc` over `rect` as the list does.
  void PaintItem(wxDC& dc, const wxRect& rect, int index, bool selected) const;

protected:
  // Adds an item with its number.
  void AddItem(const std::string& name, UINT number);
  // Paints one item on a device context of the drawing layer.
  virtual void DrawPatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours) const = 0;

  wxCoord OnMeasureItem(size_t item) const override;
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
  int m_margin = 2;
  TextHeightSource m_textHeight;
};
