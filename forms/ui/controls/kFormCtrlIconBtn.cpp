/*
 * Wraps a native button for one command item and turns its clicks into messages for the form
 * window. Create chooses the kind of button from the item's action; Exec_Layout later refits its
 * font, picture and place. Clicks run through Exec_Click, which posts its messages, so the window
 * acts on them after the click handler is done. Window and item are held by reference and must
 * outlive the wrapper.
 */
#include "forms/ui/controls/kFormCtrlIconBtn.h"

#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feBtn.h"
#include "forms/entryrules/IconButtonRules.h"
#include "forms/items/formItem.h"
#include "wx/WxResources.h"

#include <utility>
#include <wx/button.h>
#include <wx/tglbtn.h>

namespace {
COLORREF ColorrefOf(const wxColour& colour)
{
  // Red 255, green 128 and blue 0 pack to 0x0080FF.
  return static_cast<COLORREF>(colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16));
}
wxColour WxColourOf(COLORREF colour)
{
  return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
}  // namespace

kFormCtrlIconBtn::kFormCtrlIconBtn(IFormEntryWindow& window, feBtn& item, ButtonFonts fonts)
    : m_window(window), m_item(item), m_fonts(std::move(fonts))
{}

kFormCtrlIconBtn::~kFormCtrlIconBtn()
{
  // The native button is also a child of its parent window, so the wrapper has to be destroyed
  // before the parent deletes its children, or this pointer is stale.
  if (m_button != nullptr)
    m_button->Destroy();
}

bool kFormCtrlIconBtn::Create(const RECT& rect, wxWindow* parent, int id)
{
  const icon_buttons::ButtonKind kind = icon_buttons::KindOf(m_item.Qry_Action());
  const bool wide = icon_buttons::IsWide(m_item.Qry_Caption(), rect);
  // A narrow button shows its caption only if the action demands it. The same width test puts the
  // icon left of the caption on a wide button and above it on others.
  const wxString caption = kind.captionAlways || wide ? wxString::FromUTF8(m_item.Qry_Caption()) : wxString();
  const wxPoint at(rect.left, rect.top);
  const wxSize size(rect.right - rect.left, rect.bottom - rect.top);
  m_checkLike = kind.checkLike;
  if (m_checkLike) {
    auto* toggle = new wxToggleButton();
    // A button whose creation failed has no parent to delete it, so it is deleted here. m_button
    // stays null, which the other methods check for.
    if (!toggle->Create(parent, id, caption, at, size, wxCLIP_SIBLINGS)) {
      delete toggle;
      return false;
    }
    toggle->Bind(wxEVT_TOGGLEBUTTON, &kFormCtrlIconBtn::OnClick, this);
    m_button = toggle;
  } else {
    auto* push = new wxButton();
    if (!push->Create(parent, id, caption, at, size, wxCLIP_SIBLINGS)) {
      delete push;
      return false;
    }
    push->Bind(wxEVT_BUTTON, &kFormCtrlIconBtn::OnClick, this);
    m_button = push;
  }
  if (kind.icon != 0) {
    const wxIcon icon = LoadIcon(kind.icon);
    if (icon.IsOk())
      m_button->SetBitmap(icon, wide ? wxLEFT : wxTOP);
  }
  if (const wxFont* font = ChooseButtonFont(rect, m_fonts))
    m_button->SetFont(*font);
  // Kept as the colour to return to. The hover colour is worked out from it on each entry, so
  // repeated entries do not shift it further.
  m_face = m_button->GetBackgroundColour();
  m_button->Bind(wxEVT_ENTER_WINDOW, &kFormCtrlIconBtn::OnEnter, this);
  m_button->Bind(wxEVT_LEAVE_WINDOW, &kFormCtrlIconBtn::OnLeave, this);
  Exec_UpdateEnabled();
  return true;
}

void kFormCtrlIconBtn::Exec_UpdateEnabled()
{
  if (m_button != nullptr)
    m_button->Enable(m_item.Qry_ItemFlag(formItem::kReadOnly) == 0);
}

void kFormCtrlIconBtn::Exec_Layout(const IconButtonLayout& layout)
{
  if (m_button == nullptr)
    return;
  if (const wxFont* font = ChooseButtonFont(layout.device, m_fonts))
    m_button->SetFont(*font);
  // An icon of 0 leaves the picture from Create in place.
  if (layout.icon != 0) {
    // The library's picture at the size the item's height allows.
    wxBitmap loaded;
    loaded.CopyFromIcon(LoadIcon(layout.icon));
    // Scaling needs an image rather than a bitmap; if the icon did not load, the image is invalid
    // and the old picture stays.
    wxImage picture = loaded.IsOk() ? loaded.ConvertToImage() : wxImage();
    if (picture.IsOk()) {
      picture.Rescale(layout.iconSize.cx, layout.iconSize.cy, wxIMAGE_QUALITY_HIGH);
      m_button->SetBitmap(wxBitmap(picture));
    }
  }
  m_button->SetSize(layout.button.left, layout.button.top, layout.button.right - layout.button.left,
                    layout.button.bottom - layout.button.top);
}

void kFormCtrlIconBtn::Exec_Focus()
{
  if (m_button != nullptr)
    m_button->SetFocus();
  m_focused = true;
}

void kFormCtrlIconBtn::Exec_Unfocus()
{
  m_focused = false;
  if (m_button == nullptr)
    return;
  // A toggle stays down until the focus leaves it. Setting its value in code raises no toggle
  // event, so releasing it posts no second click.
  if (auto* toggle = dynamic_cast<wxToggleButton*>(m_button); toggle != nullptr && toggle->GetValue()) {
    toggle->SetValue(false);
    toggle->Refresh();
  }
  // Repaints the parent two pixels beyond the button on each side, to cover what was drawn around
  // it.
  if (wxWindow* parent = m_button->GetParent())
    parent->RefreshRect(m_button->GetRect().Inflate(2));
}

void kFormCtrlIconBtn::Exec_Click()
{
  if (m_button == nullptr)
    return;
  const int action = m_item.Qry_Action();
  const WPARAM index = static_cast<WPARAM>(m_item.Qry_Index());
  const wxRect placed = m_button->GetRect();
  const TargetId window = m_window.Qry_MessageTarget();
  // The corner lies just outside the button: at left 100 with width 24, GetRight is 123 and 124 is
  // posted. An action without a message posts none, but may still post the done message below.
  if (const UINT message = icon_buttons::ActionMessage(action); message != 0)
    PostMessage(window, message, index, icon_buttons::PackPoint(POINT{placed.GetRight() + 1, placed.GetBottom() + 1}));
  if (icon_buttons::PostsDone(action))
    PostMessage(window, Messages::kButtonDone, index, 0);
}

void kFormCtrlIconBtn::OnClick(wxCommandEvent& event)
{
  Exec_Click();
  event.Skip();
}

void kFormCtrlIconBtn::OnEnter(wxMouseEvent& event)
{
  // The tooltip is set on the first entry that finds a text and is not read again after that;
  // while the item's text is empty, each entry asks anew.
  if (!m_tooltipShown && !m_item.Qry_ToolTip().empty()) {
    m_button->SetToolTip(wxString::FromUTF8(m_item.Qry_ToolTip()));
    m_tooltipShown = true;
  }
  m_button->SetBackgroundColour(WxColourOf(icon_buttons::HoverColour(ColorrefOf(m_face))));
  event.Skip();
}

void kFormCtrlIconBtn::OnLeave(wxMouseEvent& event)
{
  m_button->SetBackgroundColour(m_face);
  event.Skip();
}
