/*
 * Ties a list model, which owns the entries and their hot marks, to a wxVListBox, which keeps the
 * selection and scrolling. The two share nothing but positions, so a change to the model must be
 * followed by a new item count and, where entries moved, a corrected selection. The toolkit asks
 * for heights and drawing row by row, and each request is passed to the item at that position.
 * While the list is empty and has a hint, painting bypasses the rows and draws the hint.
 */
#include "ui/backstage/BackstageListBox.h"

#include "core/base/Log.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "ui/backstage/BackstageFonts.h"
#include "ui/backstage/BackstageLook.h"
#include "ui/backstage/BackstagePainting.h"

#include <wx/dcclient.h>

namespace {

constexpr char kListFace[] = "Segoe UI";
constexpr int kListFontWeight = 500;
constexpr int kTitleFontHeight = 22;
constexpr int kDescriptionFontHeight = 14;
// The hint: centred, word-wrapped, shortened with an ellipsis, no prefixes, not clipped.
constexpr UINT kHintFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK | DT_VCENTER | DT_CENTER;

// Turns position and size into edges, right and bottom exclusive: (10, 20) sized 30 by 40 becomes
// {10, 20, 40, 60}.
RECT ToRect(const wxRect& rect)
{
  return RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

}  // namespace

BackstageListBox::BackstageListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxBORDER_NONE)
{
  SetBackgroundColour(*wxWHITE);
  InitializeFonts();
  Bind(wxEVT_MOTION, &BackstageListBox::OnMouseMove, this);
  Bind(wxEVT_LEAVE_WINDOW, &BackstageListBox::OnMouseLeave, this);
  Bind(wxEVT_LEFT_DOWN, &BackstageListBox::OnLeftDown, this);
  Bind(wxEVT_PAINT, &BackstageListBox::OnPaint, this);
}

// The constructor ignores the result: the drawing code tests a font before selecting it, so a list
// without its fonts still paints with whatever font the context has.
bool BackstageListBox::InitializeFonts()
{
  m_titleFont = MakeBackstageFont(kListFace, kTitleFontHeight, kListFontWeight);
  m_descriptionFont = MakeBackstageFont(kListFace, kDescriptionFontHeight, kListFontWeight);
  if (!m_titleFont.IsValid() || !m_descriptionFont.IsValid()) {
    QLOG(kLogError) << "Failed to create font(s)! Error: 0";
    return false;
  }
  return true;
}

bool BackstageListBox::AddItem(const BackstageListBoxItem& item, int position)
{
  const std::optional<int> at = m_model.AddItem(item, position);
  if (!at)
    return false;
  // The selection follows its entry when one is inserted above it.
  const int selection = GetSelection();
  SetItemCount(static_cast<std::size_t>(m_model.Count()));
  // With entry 2 selected, an insertion at 0 to 2 moves the selection to 3, while one at 3 leaves
  // it alone.
  if (selection != wxNOT_FOUND && *at <= selection)
    SetSelection(selection + 1);
  Refresh();
  return true;
}

// The item stays owned by the list, so the pointer must not be kept past the entry's deletion.
BackstageListBoxItem* BackstageListBox::GetSelectedItem() const
{
  const int selection = GetSelection();
  return selection == wxNOT_FOUND ? nullptr : m_model.ItemAt(selection);
}

bool BackstageListBox::DeleteItem(int position)
{
  // Read before the entry goes, because the comparisons below are between old positions. With 3
  // selected, deleting 1 selects 2, deleting 3 clears the selection and deleting 5 changes
  // nothing.
  const int selection = GetSelection();
  if (!m_model.DeleteItem(position))
    return false;
  SetItemCount(static_cast<std::size_t>(m_model.Count()));
  if (selection == position)
    SetSelection(wxNOT_FOUND);
  else if (selection > position)
    SetSelection(selection - 1);
  Refresh();
  return true;
}

int BackstageListBox::DeleteAllItems()
{
  if (!GetHandle())
    return -1;
  m_model.DeleteAll();
  Clear();
  Refresh();
  return 0;
}

void BackstageListBox::SetEmptyText(const std::string& text)
{
  m_emptyText = text;
  Refresh();
}

void BackstageListBox::Prepare(CDC& dc) const
{
  if (m_measurer)
    dc.SetTextMeasurer(m_measurer);
}

void BackstageListBox::DrawEntry(CDC& dc, const RECT& rect, std::size_t n) const
{
  BackstageListBoxItem* item = m_model.ItemAt(static_cast<int>(n));
  if (!item)
    return;
  // Selected wins over hot.
  using DrawType = BackstageListBoxItem::DrawType;
  const DrawType type = IsSelected(n) ? DrawType::kSelected : item->IsHot() ? DrawType::kHot : DrawType::kNormal;
  BackstageListBoxItem::DrawContext context{dc, rect, &m_titleFont, &m_descriptionFont, type};
  item->Draw(context);
}

void BackstageListBox::DrawEmptyHint(CDC& dc, const RECT& client) const
{
  dc.FillSolidRect(client, kBackstageWhite);
  if (m_descriptionFont.IsValid())
    dc.SelectObject(m_descriptionFont);
  dc.SetTextColor(kBackstageGreyText);
  dc.SetBkColor(kBackstageWhite);
  // A copy, because DrawText takes the rectangle by reference and may write to it.
  RECT rect = client;
  dc.DrawText(m_emptyText, rect, kHintFlags);
}

wxCoord BackstageListBox::OnMeasureItem(size_t n) const
{
  const BackstageListBoxItem* item = m_model.ItemAt(static_cast<int>(n));
  return item ? item->GetHeight() : 0;
}

void BackstageListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
  // The picture starts at the entry's own corner, so only the width and height are passed on: a
  // row at y = 55 is still drawn from 0.
  PaintThroughPicture(dc, rect, [&](CDC& picture) {
    Prepare(picture);
    DrawEntry(picture, RECT{0, 0, rect.width, rect.height}, n);
  });
}

void BackstageListBox::OnDrawBackground(wxDC&, const wxRect&, size_t) const
{
  // Every item paints its own background, the selection's included.
}

void BackstageListBox::OnPaint(wxPaintEvent& event)
{
  if (!ShowsEmptyHint()) {
    // Skipping hands the event to wxVListBox's own paint handler, which calls OnDrawItem for the
    // visible rows.
    event.Skip();
    return;
  }
  wxPaintDC dc(this);
  const wxRect client = GetClientRect();
  PaintThroughPicture(dc, client, [&](CDC& picture) {
    Prepare(picture);
    DrawEmptyHint(picture, ToRect(wxRect(client.GetSize())));
  });
}

// Takes the positions whose hot mark changed, as the model reports them, so that a mouse move
// redraws those rows and not the whole list.
void BackstageListBox::Repaint(const std::vector<int>& entries)
{
  for (const int entry : entries)
    RefreshRow(static_cast<std::size_t>(entry));
}

void BackstageListBox::OnMouseMove(wxMouseEvent& event)
{
  // Below the last entry this is wxNOT_FOUND, a negative position that makes TrackHot clear the
  // mark.
  const int entry = VirtualHitTest(event.GetPosition().y);
  Repaint(m_model.TrackHot(entry));
  event.Skip();
}

void BackstageListBox::OnMouseLeave(wxMouseEvent& event)
{
  Repaint(m_model.ClearHot());
  event.Skip();
}

void BackstageListBox::OnLeftDown(wxMouseEvent& event)
{
  // Below the last entry the click is swallowed: no selection change, no notification.
  if (VirtualHitTest(event.GetPosition().y) != wxNOT_FOUND)
    event.Skip();
}
