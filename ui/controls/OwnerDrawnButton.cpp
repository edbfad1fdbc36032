#include "ui/controls/OwnerDrawnButton.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/tglbtn.h>

namespace {

// The margin between the face's edge and its content, and between caption and icon.
constexpr int kContentMargin = 4;
constexpr int kIconGap = 4;
// The mouse-over background is at most this much lighter on every channel.
constexpr int kHoverRaise = 30;

// The flat look's face, frame and caption colours, lit while under the mouse.
const wxColour kFlatFace(255, 255, 255);
const wxColour kFlatFrame(225, 225, 225);
const wxColour kFlatLitFace(209, 232, 255);
const wxColour kFlatLitFrame(102, 167, 232);
const wxColour kFlatCaption(0, 0, 0);
const wxColour kFlatDisabledCaption(127, 127, 127);

}  // namespace

wxColour RaisedHoverColour(const wxColour& face)
{
  // The same raise on every channel keeps the hue; the channel nearest 255 bounds it.
  const int raise = std::min({kHoverRaise, 255 - face.Red(), 255 - face.Green(), 255 - face.Blue()});
  return wxColour(face.Red() + raise, face.Green() + raise, face.Blue() + raise);
}

CaptionIconPlacement PlaceCaptionAndIcon(const wxRect& content, const wxSize& caption, const wxSize& icon,
                                         OwnerDrawnButton::IconPlace place, int gap)
{
  const bool hasCaption = caption.x > 0 && caption.y > 0;
  const bool hasIcon = icon.x > 0 && icon.y > 0;
  const int between = hasCaption && hasIcon ? gap : 0;
  const wxSize captionSize = hasCaption ? caption : wxSize(0, 0);
  const wxSize iconSize = hasIcon ? icon : wxSize(0, 0);
  CaptionIconPlacement placement;
  if (place == OwnerDrawnButton::IconPlace::kAboveCaption) {
    // The group is the icon over the caption, centred vertically; each part centred horizontally.
    const int height = iconSize.y + between + captionSize.y;
    const int top = content.y + (content.height - height) / 2;
    placement.icon = wxRect(content.x + (content.width - iconSize.x) / 2, top, iconSize.x, iconSize.y);
    placement.caption = wxRect(content.x + (content.width - captionSize.x) / 2, top + iconSize.y + between,
                               captionSize.x, captionSize.y);
    return placement;
  }
  // The group is caption and icon side by side, centred horizontally; each part centred vertically.
  const int width = captionSize.x + between + iconSize.x;
  const int left = content.x + (content.width - width) / 2;
  const int captionTop = content.y + (content.height - captionSize.y) / 2;
  const int iconTop = content.y + (content.height - iconSize.y) / 2;
  if (place == OwnerDrawnButton::IconPlace::kRightOfCaption) {
    placement.caption = wxRect(left, captionTop, captionSize.x, captionSize.y);
    placement.icon = wxRect(left + captionSize.x + between, iconTop, iconSize.x, iconSize.y);
  } else {
    placement.icon = wxRect(left, iconTop, iconSize.x, iconSize.y);
    placement.caption = wxRect(left + iconSize.x + between, captionTop, captionSize.x, captionSize.y);
  }
  return placement;
}

OwnerDrawnButton::OwnerDrawnButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size)
{
  Create(parent, id, caption, pos, size);
}

bool OwnerDrawnButton::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size)
{
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE))
    return false;
  SetLabel(caption);
  // Painted whole on every paint, so the toolkit need not erase first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Init();
  return true;
}

void OwnerDrawnButton::Init()
{
  Bind(wxEVT_PAINT, &OwnerDrawnButton::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &OwnerDrawnButton::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &OwnerDrawnButton::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &OwnerDrawnButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &OwnerDrawnButton::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &OwnerDrawnButton::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &OwnerDrawnButton::OnCaptureLost, this);
  Bind(wxEVT_KEY_UP, &OwnerDrawnButton::OnKeyUp, this);
  Bind(wxEVT_SET_FOCUS, &OwnerDrawnButton::OnFocusChange, this);
  Bind(wxEVT_KILL_FOCUS, &OwnerDrawnButton::OnFocusChange, this);
}

void OwnerDrawnButton::SetLook(Look look)
{
  m_look = look;
  Refresh();
}

void OwnerDrawnButton::SetIcon(const wxBitmapBundle& icon)
{
  m_icon = icon;
  InvalidateBestSize();
  Refresh();
}

void OwnerDrawnButton::SetIconPlace(IconPlace place)
{
  m_iconPlace = place;
  InvalidateBestSize();
  Refresh();
}

void OwnerDrawnButton::SetHoverColour(const wxColour& colour)
{
  m_hover = colour;
  Refresh();
}

void OwnerDrawnButton::SetPushLike(bool pushLike)
{
  m_pushLike = pushLike;
  if (!pushLike)
    m_checked = false;
  Refresh();
}

void OwnerDrawnButton::SetChecked(bool checked)
{
  m_checked = m_pushLike && checked;
  Refresh();
}

void OwnerDrawnButton::Click()
{
  if (m_pushLike)
    m_checked = !m_checked;
  Refresh();
  wxCommandEvent event(m_pushLike ? wxEVT_TOGGLEBUTTON : wxEVT_BUTTON, GetId());
  event.SetEventObject(this);
  event.SetInt(m_checked ? 1 : 0);
  ProcessWindowEvent(event);
}

int OwnerDrawnButton::RendererFlags() const
{
  int flags = 0;
  if (!IsEnabled())
    flags |= wxCONTROL_DISABLED;
  if (m_pressed || m_checked)
    flags |= wxCONTROL_PRESSED;
  if (m_hot)
    flags |= wxCONTROL_CURRENT;
  if (HasFocus())
    flags |= wxCONTROL_FOCUSED;
  return flags;
}

void OwnerDrawnButton::Render(wxDC& dc)
{
  const wxRect client(GetClientSize());
  PaintFace(dc, client);
  PaintOverFace(dc, client);
  PaintCaption(dc, client);
  if (HasFocus() && m_look != Look::kFlat)
    wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(client).Deflate(3), 0);
}

void OwnerDrawnButton::PaintOverFace(wxDC&, const wxRect&) {}

void OwnerDrawnButton::PaintFace(wxDC& dc, const wxRect& client)
{
  if (m_look == Look::kFlat) {
    // A one-pixel frame inside the client rectangle around one fill; only the mouse changes them.
    // Both are filled areas, so that no pen's corners blend with what lay there before.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_hot ? kFlatLitFrame : kFlatFrame));
    dc.DrawRectangle(client);
    dc.SetBrush(wxBrush(m_hot ? kFlatLitFace : kFlatFace));
    dc.DrawRectangle(wxRect(client).Deflate(1));
    return;
  }
  // The parent's background first, so that a themed face with round corners sits on it.
  dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
  dc.Clear();
  const bool down = m_pressed || m_checked;
  if (m_hot && m_hover && IsEnabled() && !down) {
    // Under the mouse with a colour of its own: that colour, framed in the shadow colour.
    dc.SetBrush(wxBrush(*m_hover));
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawRectangle(client);
    return;
  }
  switch (m_look) {
  case Look::kFlat:
    return;
  case Look::kThemed:
    wxRendererNative::Get().DrawPushButton(this, dc, client, RendererFlags());
    return;
  case Look::kPlain: {
    // The background colour, raised by a light top-left and dark bottom-right edge, or sunken while down.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(client);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const int right = client.GetRight();
    const int bottom = client.GetBottom();
    dc.SetPen(wxPen(down ? dark : light));
    dc.DrawLine(client.x, client.y, right, client.y);
    dc.DrawLine(client.x, client.y, client.x, bottom);
    dc.SetPen(wxPen(down ? light : dark));
    dc.DrawLine(client.x, bottom, right + 1, bottom);
    dc.DrawLine(right, client.y, right, bottom);
    return;
  }
  }
}

void OwnerDrawnButton::PaintCaption(wxDC& dc, const wxRect& client)
{
  const wxString caption = wxControl::RemoveMnemonics(GetLabel());
  dc.SetFont(GetFont());
  const wxSize captionSize = caption.empty() ? wxSize(0, 0) : dc.GetMultiLineTextExtent(caption);
  const wxBitmap icon = m_icon.IsOk() ? m_icon.GetBitmapFor(this) : wxBitmap();
  const wxSize iconSize = icon.IsOk() ? icon.GetSize() : wxSize(0, 0);
  wxRect content = client;
  content.Deflate(kContentMargin);
  // A pressed face moves its content one pixel down and right, as a pushed button does; a flat face
  // does not move.
  if ((m_pressed || m_checked) && m_look != Look::kFlat)
    content.Offset(1, 1);
  const CaptionIconPlacement placement = PlaceCaptionAndIcon(content, captionSize, iconSize, m_iconPlace, kIconGap);
  if (icon.IsOk())
    dc.DrawBitmap(IsEnabled() ? icon : icon.ConvertToDisabled(), placement.icon.GetTopLeft(), true);
  if (!caption.empty()) {
    if (m_look == Look::kFlat)
      dc.SetTextForeground(IsEnabled() ? kFlatCaption : kFlatDisabledCaption);
    else
      dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(caption, placement.caption, wxALIGN_CENTRE);
  }
}

wxSize OwnerDrawnButton::DoGetBestClientSize() const
{
  wxClientDC dc(const_cast<OwnerDrawnButton*>(this));
  dc.SetFont(GetFont());
  const wxString caption = wxControl::RemoveMnemonics(GetLabel());
  const wxSize captionSize = caption.empty() ? wxSize(0, 0) : dc.GetMultiLineTextExtent(caption);
  const wxSize iconSize = m_icon.IsOk() ? m_icon.GetPreferredBitmapSizeFor(this) : wxSize(0, 0);
  const int between = captionSize.x > 0 && iconSize.x > 0 ? kIconGap : 0;
  wxSize content = m_iconPlace == IconPlace::kAboveCaption
                       ? wxSize(std::max(captionSize.x, iconSize.x), captionSize.y + between + iconSize.y)
                       : wxSize(captionSize.x + between + iconSize.x, std::max(captionSize.y, iconSize.y));
  return content + wxSize(4 * kContentMargin, 2 * kContentMargin);
}

void OwnerDrawnButton::OnPaint(wxPaintEvent&)
{
  wxAutoBufferedPaintDC dc(this);
  Render(dc);
}

void OwnerDrawnButton::OnEnter(wxMouseEvent& event)
{
  m_hot = true;
  Refresh();
  Update();
  event.Skip();
}

void OwnerDrawnButton::OnLeave(wxMouseEvent& event)
{
  m_hot = false;
  Refresh();
  Update();
  event.Skip();
}

void OwnerDrawnButton::OnLeftDown(wxMouseEvent&)
{
  if (!IsEnabled())
    return;
  SetFocus();
  m_pressed = true;
  // Held until the release even when the mouse leaves; a window not on screen cannot hold it.
  if (!HasCapture() && IsShownOnScreen())
    CaptureMouse();
  Refresh();
}

void OwnerDrawnButton::OnLeftUp(wxMouseEvent& event)
{
  if (!m_pressed)
    return;
  m_pressed = false;
  if (HasCapture())
    ReleaseMouse();
  // Released away from the button, the press is abandoned.
  if (wxRect(GetClientSize()).Contains(event.GetPosition()))
    Click();
  else
    Refresh();
}

void OwnerDrawnButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
  m_pressed = false;
  Refresh();
}

void OwnerDrawnButton::OnKeyUp(wxKeyEvent& event)
{
  if (event.GetKeyCode() == WXK_SPACE && IsEnabled()) {
    Click();
    return;
  }
  event.Skip();
}

void OwnerDrawnButton::OnFocusChange(wxFocusEvent& event)
{
  Refresh();
  event.Skip();
}
