#include "core/ui/SearchEditButton.h"

#include "core/ui/SearchEditColours.h"
#include "wx/WxResources.h"

#include <wx/dcbuffer.h>

namespace Ribbon {

SearchEditButton::SearchEditButton(wxWindow* parent, wxWindowID id)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxCLIP_SIBLINGS)
{
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &SearchEditButton::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &SearchEditButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &SearchEditButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &SearchEditButton::OnLeftUp, this);
}

void SearchEditButton::LoadIcons()
{
  // Search, pressed search, clear, pressed clear.
  constexpr std::array<unsigned, 4> kIcons = {3059, 3060, 3061, 3062};
  for (std::size_t index = 0; index < kIcons.size(); ++index)
    m_icons[index] = LoadIcon(kIcons[index]);
  Refresh();
}

void SearchEditButton::SetHasText(int mode)
{
  if (mode == m_mode)
    return;
  m_mode = mode;
  Refresh();
  Update();
}

const wxIcon& SearchEditButton::CurrentIcon() const
{
  const std::size_t index = (m_mode == kClear ? 2 : 0) + (m_pressed ? 1 : 0);
  return m_icons[index];
}

void SearchEditButton::Render(wxDC& dc, const wxSize& size) const
{
  // 1. White, or the pressed fill inside a frame of the box's frame colour.
  //    The frame is filled, not stroked: a stroked line of one pixel may be smoothed over two.
  dc.SetPen(*wxTRANSPARENT_PEN);
  if (m_pressed) {
    dc.SetBrush(wxBrush(search_edit::kFrameColour));
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    dc.SetBrush(wxBrush(search_edit::kPressedFill));
    dc.DrawRectangle(1, 1, size.GetWidth() - 2, size.GetHeight() - 2);
  } else {
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
  }
  // 2. The picture centred: half the size less half the picture's side.
  const wxIcon& icon = CurrentIcon();
  if (icon.IsOk())
    dc.DrawIcon(icon, size.GetWidth() / 2 - kIconSide / 2, size.GetHeight() / 2 - kIconSide / 2);
}

void SearchEditButton::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  Render(dc, GetClientSize());
}

void SearchEditButton::SetPressed(bool pressed)
{
  if (pressed == m_pressed)
    return;
  m_pressed = pressed;
  Refresh();
}

void SearchEditButton::OnLeftDown(wxMouseEvent&)
{
  // The toolkit holds the pointer for the pressed window until the release, so no capture is taken.
  SetPressed(true);
}

void SearchEditButton::OnLeftUp(wxMouseEvent& event)
{
  const bool clicked = m_pressed && wxRect(GetClientSize()).Contains(event.GetPosition());
  SetPressed(false);
  if (!clicked)
    return;
  wxCommandEvent command(wxEVT_BUTTON, GetId());
  command.SetEventObject(this);
  ProcessWindowEvent(command);
}

}  // namespace Ribbon
