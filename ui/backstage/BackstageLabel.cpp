/*
 * Provides the backstage's text labels and its vertical line as white, self-painted windows. A
 * label needs its font first, because the text measured with it decides the window's size. After
 * that the window's own label string is the text's single store: painting and the best-size query
 * both read it back. Measuring and painting share one routine, so the painted text and the window
 * size come from the same extent.
 */
#include "ui/backstage/BackstageLabel.h"

#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "ui/backstage/BackstageFonts.h"
#include "ui/backstage/BackstageLook.h"
#include "ui/backstage/BackstagePainting.h"

#include <wx/dcclient.h>

namespace {

// Every label text: one line, vertically centred, not clipped.
constexpr UINT kLabelFlags = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
// What a label adds to its text's extent.
constexpr int kExtraWidth = 1;
constexpr int kExtraHeight = 16;

}  // namespace

BackstageLabelBase::Style BackstageLabelBase::StyleOf(Kind kind)
{
  switch (kind) {
  case Kind::kTitle:
    // A COLORREF keeps red in its low byte, so the sub-title's 0x9A572B is red 0x2B, green 0x57,
    // blue 0x9A: a blue, not a brown.
    return Style{"Segoe UI Light", 51, 0x4E4E4E};
  case Kind::kSubTitle:
    return Style{"Segoe UI", 30, 0x9A572B};
  }
  return Style{"Segoe UI", 30, 0x9A572B};
}

BackstageLabelBase::BackstageLabelBase(Kind kind) : m_kind(kind) {}

bool BackstageLabelBase::CreateLabelFont()
{
  const Style style = StyleOf(m_kind);
  m_font = MakeBackstageFont(style.face, style.height);
  return m_font.IsValid();
}

bool BackstageLabelBase::CreateLabel(wxWindow* parent, const std::string& text, int x, int y, int id)
{
  // The font must exist before the measuring below, which returns (0, 0) without one.
  if (!CreateLabelFont())
    return false;
  const SIZE size = MeasureText(text);
  const wxWindowID windowId = id == kNoControlNumber ? wxID_ANY : id;
  if (!Create(parent, windowId, wxPoint(x, y), wxSize(size.cx, size.cy), wxBORDER_NONE))
    return false;
  SetLabel(wxString::FromUTF8(text));
  SetBackgroundColour(*wxWHITE);
  // With this style the toolkit does not erase the background, so Draw has to fill the whole
  // client area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &BackstageLabelBase::OnPaint, this);
  return true;
}

void BackstageLabelBase::SetText(const std::string& text)
{
  const SIZE size = MeasureText(text);
  SetSize(wxSize(size.cx, size.cy));
  SetLabel(wxString::FromUTF8(text));
  Refresh();
}

// Needs no window, which lets CreateLabel call it before Create. The one-pixel bitmap merely
// supplies a context to select the font into; its size does not limit the extent, as nothing is
// drawn.
SIZE BackstageLabelBase::MeasureText(const std::string& text) const
{
  if (!m_font.IsValid())
    return SIZE{0, 0};
  CBitmap screen(1, 1, 32);
  CDC dc = CDC::ForBitmap(screen);
  if (!dc.IsValid())
    return SIZE{0, 0};
  return DrawOrMeasure(dc, text, false);
}

SIZE BackstageLabelBase::DrawOrMeasure(CDC& dc, const std::string& text, bool draw) const
{
  if (m_measurer)
    dc.SetTextMeasurer(m_measurer);
  const CFont previous = dc.SelectObject(m_font);
  // The text's one-line rectangle, anchored at the control's top left corner.
  RECT rect{0, 0, 0, 0};
  // DT_CALCRECT writes the extent into the rectangle and draws nothing. Text of 120 by 40 gives a
  // size of 121 by 56, and the drawing call then centres it in those 56 rows, 8 above and 8 below.
  dc.DrawText(text, rect, kLabelFlags | DT_CALCRECT);
  const SIZE size{rect.right - rect.left + kExtraWidth, rect.bottom - rect.top + kExtraHeight};
  if (draw) {
    RECT area{0, 0, size.cx, size.cy};
    dc.DrawText(text, area, kLabelFlags);
  }
  // Put the earlier font back so that the context does not keep the label's font selected.
  dc.SelectObject(previous);
  return size;
}

void BackstageLabelBase::Draw(CDC& dc) const
{
  const wxSize client = GetClientSize();
  dc.FillSolidRect(RECT{0, 0, client.x, client.y}, kBackstageWhite);
  dc.SetTextColor(StyleOf(m_kind).colour);
  dc.SetBkColor(kBackstageWhite);
  dc.SetBkMode(TRANSPARENT);
  DrawOrMeasure(dc, GetLabel().utf8_string(), true);
}

void BackstageLabelBase::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  PaintThroughPicture(dc, wxRect(GetClientSize()), [this](CDC& picture) { Draw(picture); });
}

wxSize BackstageLabelBase::DoGetBestClientSize() const
{
  const SIZE size = MeasureText(GetLabel().utf8_string());
  return wxSize(size.cx, size.cy);
}

bool BackstageVerticalLine::CreateLine(wxWindow* parent)
{
  // The height of 0 leaves the line invisible until its parent gives the window a size.
  if (!Create(parent, wxID_ANY, wxPoint(0, 0), wxSize(1, 0), wxBORDER_NONE))
    return false;
  SetBackgroundColour(*wxWHITE);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &BackstageVerticalLine::OnPaint, this);
  return true;
}

void BackstageVerticalLine::Draw(CDC& dc, const SIZE& size)
{
  dc.FillSolidRect(RECT{0, 0, size.cx, size.cy}, kBackstageWhite);
  // One grey column over the full height, in the middle.
  const int x = size.cx / 2;
  // The right edge is exclusive, so this is one column: a width of 5 gives x = 2 and fills column
  // 2, and a width of 1 fills column 0.
  dc.FillSolidRect(RECT{x, 0, x + 1, size.cy}, kBackstageLineGrey);
}

void BackstageVerticalLine::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  const wxSize client = GetClientSize();
  PaintThroughPicture(dc, wxRect(client), [client](CDC& picture) { Draw(picture, SIZE{client.x, client.y}); });
}
