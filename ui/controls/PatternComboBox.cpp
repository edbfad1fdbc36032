/*
 * Runs a read-only drop-down in which an item pairs a name with a pattern number. Attach puts the
 * control in the place of a placeholder window, and AddItem stores the number in the item's client
 * data, from where selecting, querying and painting read it back. The toolkit asks for heights
 * through OnMeasureItem and for painting through OnDrawItem, which hands over to PaintItem.
 */
#include "ui/controls/PatternComboBox.h"

#include "gdi/dc/CDC.h"

#include <cairo/cairo.h>
#include <cstdint>
#include <string>
#include <wx/dcclient.h>
#include <wx/settings.h>

namespace {

// A measured height is taken only from a parent font's real text.
std::optional<int> MeasureParentText(wxWindow& parent)
{
  // Without a usable context or a positive height the result is empty, and PatternItemHeight is
  // given no text height.
  wxClientDC dc(&parent);
  if (!dc.IsOk())
    return std::nullopt;
  dc.SetFont(parent.GetFont());
  const wxSize extent = dc.GetTextExtent(kPatternMeasureText);
  if (extent.y <= 0)
    return std::nullopt;
  return extent.y;
}

COLORREF ToColorRef(const wxColour& colour)
{
  // Red goes in the low byte: red 255, green 128, blue 0 gives 0x000080FF.
  return static_cast<COLORREF>(colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16));
}

PatternItemColours SystemColours()
{
  // Read afresh for each painted item, so a change of system colours shows at the next paint.
  PatternItemColours colours;
  colours.highlight = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  colours.highlightText = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  colours.window = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  colours.windowText = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  return colours;
}

// The list's font for the drawing layer, its size in pixels.
CFont FontOf(const wxFont& font)
{
  CFont result;
  if (!font.IsOk())
    return result;
  LOGFONT logFont;
  // A negative height means the character height, not the cell height, by the LOGFONT convention:
  // a 12-pixel font gives -12.
  logFont.lfHeight = -font.GetPixelSize().GetHeight();
  logFont.lfWeight = font.GetNumericWeight();
  // A slanted font counts as italic too.
  logFont.lfItalic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
  const std::string face = font.GetFaceName().utf8_string();
  face.copy(logFont.lfFaceName, sizeof(logFont.lfFaceName) - 1);
  result.CreateFontIndirect(logFont);
  return result;
}

}  // namespace

PatternComboBox::PatternComboBox() = default;

bool PatternComboBox::Create(wxWindow* parent, int id, const wxPoint& position, const wxSize& size)
{
  return wxOwnerDrawnComboBox::Create(parent, id, wxEmptyString, position, size, 0, nullptr, wxCB_READONLY);
}

bool PatternComboBox::Attach(int controlId, wxWindow& parent)
{
  wxWindow* placeholder = parent.FindWindow(controlId);
  // The second test covers a repeated call, when the id already belongs to this control and it
  // would otherwise destroy itself.
  if (!placeholder || placeholder == this)
    return false;
  const wxRect rect = placeholder->GetRect();
  // If creation fails, the placeholder is still there untouched.
  if (!Create(&parent, controlId, rect.GetPosition(), rect.GetSize()))
    return false;
  m_margin = 2;
  // The tab order is taken from the placeholder, so this has to happen before it is destroyed.
  MoveAfterInTabOrder(placeholder);
  placeholder->Destroy();
  return true;
}

bool PatternComboBox::SelectNumber(UINT number)
{
  const unsigned count = GetCount();
  for (unsigned index = 0; index < count; ++index) {
    // Only the low 16 bits count, so 0x10005 finds an item numbered 5. The first match wins, and
    // without one the selection is cleared.
    if ((Qry_ItemNumber(index) & 0xFFFF) == (number & 0xFFFF)) {
      SetSelection(static_cast<int>(index));
      return true;
    }
  }
  SetSelection(wxNOT_FOUND);
  return false;
}

std::optional<UINT> PatternComboBox::Qry_SelectedNumber() const
{
  const int selection = GetSelection();
  if (selection == wxNOT_FOUND)
    return std::nullopt;
  return Qry_ItemNumber(static_cast<unsigned>(selection));
}

UINT PatternComboBox::Qry_ItemNumber(unsigned index) const
{
  // The client data is the number itself in a pointer's clothing; it must never be dereferenced or
  // freed.
  return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(GetClientData(index)));
}

void PatternComboBox::SetTextHeightSource(TextHeightSource source)
{
  // An empty source brings back the measuring of the parent's own font.
  m_textHeight = std::move(source);
}

void PatternComboBox::AddItem(const std::string& name, UINT number)
{
  const int index = Append(wxString::FromUTF8(name));
  // A failed add carries no number.
  if (index != wxNOT_FOUND)
    SetClientData(static_cast<unsigned>(index), reinterpret_cast<void*>(static_cast<std::uintptr_t>(number)));
}

int PatternComboBox::MeasureItemHeight() const
{
  // A source that was set is asked before MeasureParentText. With no parent the text height stays
  // empty, and PatternItemHeight works from that and the margin.
  wxWindow* parent = GetParent();
  std::optional<int> textHeight;
  if (parent)
    textHeight = m_textHeight ? m_textHeight(*parent) : MeasureParentText(*parent);
  return PatternItemHeight(textHeight, m_margin);
}

wxCoord PatternComboBox::OnMeasureItem(size_t) const
{
  // The index is ignored: all items share one height.
  return MeasureItemHeight();
}

void PatternComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
  PaintItem(dc, rect, item, (flags & wxODCB_PAINTING_SELECTED) != 0);
}

void PatternComboBox::PaintItem(wxDC& dc, const wxRect& rect, int index, bool selected) const
{
  // The index can be -1 when the closed control is painted with nothing selected.
  if (index < 0 || static_cast<unsigned>(index) >= GetCount() || rect.IsEmpty())
    return;
  // Relies on a toolkit build whose contexts draw through Cairo; without a handle nothing is
  // painted.
  auto* cr = static_cast<cairo_t*>(dc.GetHandle());
  if (!cr)
    return;
  // The item is painted on a picture of its own, over the window colour, and the picture put in place.
  const PatternItemColours colours = SystemColours();
  CBitmap picture(rect.width, rect.height, 32);
  {
    // The inner block ends this context before the picture's surface is used as a source below.
    CDC pictureDc = CDC::ForBitmap(picture);
    pictureDc.FillSolidRect(RECT{0, 0, rect.width, rect.height}, colours.window);
    pictureDc.SelectObject(FontOf(GetFont()));
    PatternItem item;
    // The picture has its own origin, so the item starts at 0, 0; the move to rect.x, rect.y comes
    // when the surface is set as the source.
    item.rect = RECT{0, 0, rect.width, rect.height};
    item.text = GetString(static_cast<unsigned>(index)).utf8_string();
    item.number = Qry_ItemNumber(static_cast<unsigned>(index));
    item.selected = selected;
    DrawPatternItem(pictureDc, item, colours);
  }
  // Save and restore keep the toolkit's own source and state on the shared context unchanged.
  cairo_save(cr);
  cairo_set_source_surface(cr, picture.Surface(), rect.x, rect.y);
  cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(cr);
  cairo_restore(cr);
}
