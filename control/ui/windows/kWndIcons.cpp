/*
 * Turns wx events into calls on m_core and carries out what the core asks back through
 * IIconPaletteWindow: scrolling, cursor, drags, notices, tool tips, colour choice and the corner
 * button. Mouse points become world points through m_sdc, which stays attached to a 1x1 bitmap's
 * context so that the mapping also works between paints; a paint copies the same settings to a
 * second SDC over the off-screen picture. Create comes before SetDrawing, which needs the window's
 * style and scroll bar. The corner button is made at its first showing and goes when the drawing
 * does.
 */
#include "control/ui/windows/kWndIcons.h"

#include "casebook/templates/CCasebookDocTemplate.h"
#include "control/transfer/DragData.h"
#include "control/ui/transfer/WxDragAndDrop.h"
#include "control/ui/transfer/WxViewDropTarget.h"
#include "control/ui/windows/WxInput.h"
#include "control/windows/WindowDrawing.h"
#include "core/commands/WindowMessages.h"
#include "core/documents/OpenNewDocument.h"
#include "gdi/objects/CBrush.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/menu.h>
#include <wx/settings.h>

namespace {

// A COLORREF keeps red in its lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
wxColour ToColour(COLORREF color)
{
  return wxColour(static_cast<unsigned char>(color & 0xFF), static_cast<unsigned char>((color >> 8) & 0xFF),
                  static_cast<unsigned char>((color >> 16) & 0xFF));
}

// The inverse of ToColour; the alpha of the wxColour is dropped.
COLORREF ToColorRef(const wxColour& colour)
{
  return static_cast<COLORREF>(colour.Red()) | (static_cast<COLORREF>(colour.Green()) << 8) |
         (static_cast<COLORREF>(colour.Blue()) << 16);
}

std::optional<CBrush> BrushOf(const CBrush* brush)
{
  return brush != nullptr ? std::optional<CBrush>(*brush) : std::nullopt;
}

}  // namespace

// m_context, m_sdc and m_windowSide are declared before m_core and so exist when it is built on
// them. Attaching the mapping context here lets points be converted before the first paint.
kWndIcons::kWndIcons() : m_windowSide(*this, [] {}), m_core(m_context, m_sdc, *this)
{
  m_sdc.Exec_AttachDC(&m_mappingDc);
  m_context.SetWindow(&m_windowSide, &m_sdc);
}

// m_mappingDc is declared after m_sdc and is destroyed before it, so m_sdc must let go of it here.
kWndIcons::~kWndIcons()
{
  m_sdc.Exec_DetachDC();
}

bool kWndIcons::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style)
{
  // The paint erases and paints in one picture.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, position, size, style))
    return false;
  // Set on the created window, so that x is not mirrored and ToWorld can take the mouse position
  // as it comes.
  SetLayoutDirection(wxLayout_LeftToRight);
  m_core.SetVerticalScrolling((style & wxVSCROLL) != 0);
  Bind(wxEVT_PAINT, &kWndIcons::OnPaint, this);
  Bind(wxEVT_SIZE, &kWndIcons::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &kWndIcons::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &kWndIcons::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &kWndIcons::OnLeftDoubleClick, this);
  Bind(wxEVT_RIGHT_DOWN, &kWndIcons::OnRightDown, this);
  Bind(wxEVT_RIGHT_UP, &kWndIcons::OnRightUp, this);
  Bind(wxEVT_MOTION, &kWndIcons::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &kWndIcons::OnLeave, this);
  Bind(wxEVT_MOUSEWHEEL, &kWndIcons::OnMouseWheel, this);
  Bind(wxEVT_DESTROY, &kWndIcons::OnDestroy, this);
  Bind(wxEVT_BUTTON, &kWndIcons::OnCornerButton, this, kCornerButtonId);
  // One handler serves the eight scroll events and tells them apart by their type.
  for (const auto& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &kWndIcons::OnScroll, this);
  return true;
}

void kWndIcons::SetDrawing(kDrawing* drawing, const CBrush* brush, int cellSize, wxWindow* notify, bool dragMoves)
{
  SetDrawing(drawing != nullptr ? std::make_unique<WindowDrawing>(*drawing) : nullptr, brush, cellSize, notify,
             dragMoves);
}

// Both overloads end here. The core takes over the IWindowDrawing; for a kDrawing that is just the
// adapter around it.
void kWndIcons::SetDrawing(std::unique_ptr<IWindowDrawing> drawing, const CBrush* brush, int cellSize, wxWindow* notify,
                           bool dragMoves)
{
  // The window owns its drop target and deletes the one it held before.
  SetDropTarget(new WxViewDropTarget(DragFormats::Current()));
  m_notify = notify;
  // With a thumb of 1 and a range of kScrollRange + 1, positions run from 0 to kScrollRange.
  if (HasFlag(wxVSCROLL))
    SetScrollbar(wxVERTICAL, 0, 1, kWndIconsCore::kScrollRange + 1);
  m_core.SetDrawing(std::move(drawing), BrushOf(brush), cellSize, dragMoves);
}

void kWndIcons::ClearDrawing()
{
  m_core.ClearDrawing();
  DeleteCornerButton();
}

std::unique_ptr<IWindowDrawing> kWndIcons::DetachDrawing()
{
  DeleteCornerButton();
  return m_core.DetachDrawing();
}

// If the button can't be created, m_cornerButton stays null and the icon, menu and owner of an
// earlier call are kept.
void kWndIcons::ShowCornerButton(DWORD iconId, UINT menu, wxWindow* menuOwner)
{
  if (m_cornerButton == nullptr) {
    const int side = Qry_ScrollBarWidth();
    auto* button = new wxBitmapButton;
    // Hidden before it is created, so it never flashes at its first place.
    button->Hide();
    if (!button->Create(this, kCornerButtonId, LoadIcon(kCornerButtonIcon), wxPoint(0, 0), wxSize(side, side))) {
      delete button;
      return;
    }
    m_cornerButton = button;
  }
  // The icon goes to the core before the rectangle is asked for, since the button's place depends
  // on it.
  m_core.SetCornerIcon(iconId);
  // Without an owner the menu and owner of an earlier call stay in force.
  if (menuOwner != nullptr) {
    m_menu = menu;
    m_menuOwner = menuOwner;
  }
  if (const std::optional<RECT> rect = m_core.Qry_CornerButtonRect())
    PlaceCornerButton(*rect);
  m_cornerButton->Show();
}

void kWndIcons::HideCornerButton()
{
  if (m_cornerButton != nullptr)
    m_cornerButton->Hide();
}

// Clearing the pointer makes later placing and hiding do nothing, and the next ShowCornerButton
// builds a new button.
void kWndIcons::DeleteCornerButton()
{
  if (m_cornerButton == nullptr)
    return;
  m_cornerButton->Destroy();
  m_cornerButton = nullptr;
}

void kWndIcons::ScrollByPixels(int /*dx*/, int dy)
{
  m_core.ScrollByPixels(dy);
}

RECT kWndIcons::Qry_ClientRect() const
{
  return m_windowSide.Qry_ClientRect();
}

int kWndIcons::Qry_ScrollBarWidth() const
{
  return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
}

void kWndIcons::ApplyCursor(int cursor)
{
  m_windowSide.SetCursor(cursor);
}

void kWndIcons::StartDrag(UINT format, const GlobalBlock& block)
{
  StartBlockDrag(*this, format, block, DragFormats::Current());
}

// The message is handled before this returns. The weak reference reads as null once the notify
// window is destroyed, and the click is then dropped.
void kWndIcons::NotifyOwner(int code)
{
  wxWindow* notify = m_notify.get();
  if (notify == nullptr)
    return;
  MessageEvent message(Messages::kIconClick, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(this));
  notify->GetEventHandler()->ProcessEvent(message);
}

void kWndIcons::PostToParent(UINT message)
{
  // Queued, so the parent handles it when the event loop runs; wx takes ownership of the event.
  if (wxWindow* parent = GetParent())
    wxQueueEvent(parent->GetEventHandler(), new MessageEvent(message, 0, reinterpret_cast<LPARAM>(this)));
}

void kWndIcons::Invalidate()
{
  Refresh(true);
}

void kWndIcons::ScrollContents(int dy)
{
  m_sdc.Exec_ScrollView(m_windowSide, 0, dy);
  // Paints the uncovered part at once instead of at the next idle moment.
  Update();
}

void kWndIcons::SetScrollPosition(int position)
{
  if (HasFlag(wxVSCROLL))
    SetScrollPos(wxVERTICAL, position);
}

std::vector<DWORD> kWndIcons::SetToolTips(const std::vector<ToolTip>& tips)
{
  m_tips = tips;
  // Without this, a new tip with the old text would count as shown already, though UnsetToolTip
  // has removed it.
  m_shownTip.clear();
  UnsetToolTip();
  std::vector<DWORD> ids;
  for (const ToolTip& tip : m_tips)
    ids.push_back(tip.id);
  return ids;
}

void kWndIcons::ShowToolTipAt(const wxPoint& point)
{
  const auto under = std::find_if(m_tips.begin(), m_tips.end(), [&](const ToolTip& tip) {
    // Right and bottom are outside: with left 10 and right 42, x = 41 hits and x = 42 belongs to
    // the neighbour. Where tips overlap, the first one wins.
    return point.x >= tip.rect.left && point.x < tip.rect.right && point.y >= tip.rect.top && point.y < tip.rect.bottom;
  });
  const std::string text = under != m_tips.end() ? under->text : std::string();
  // Runs on every mouse move, so the toolkit's tip is touched only when the text changes.
  if (text == m_shownTip)
    return;
  m_shownTip = text;
  if (text.empty())
    UnsetToolTip();
  else
    SetToolTip(wxString::FromUTF8(text));
}

void kWndIcons::PlaceCornerButton(const RECT& rect)
{
  if (m_cornerButton != nullptr)
    m_cornerButton->SetSize(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The caller's colour changes only on OK; after a cancel it is as it was.
bool kWndIcons::ChooseColor(COLORREF& color)
{
  wxColourData data;
  data.SetColour(ToColour(color));
  wxColourDialog dialog(this, &data);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  color = ToColorRef(dialog.GetColourData().GetColour());
  return true;
}

void kWndIcons::OpenDocument(const std::string& path)
{
  if (auto* casebooks = dynamic_cast<CCasebookDocTemplate*>(FirstDocumentTemplate()))
    casebooks->OpenDocumentFile(path, true, true);
}

SPoint kWndIcons::ToWorld(const wxPoint& point) const
{
  return m_sdc.DeviceToWorld(POINT{point.x, point.y});
}

void kWndIcons::OnPaint(wxPaintEvent&)
{
  // The icons are asked for just the box around the damaged region, while the background is erased
  // over the whole client area, and first, as it would cover them.
  const RECT update = ToDeviceRect(GetUpdateRegion().GetBox());
  PaintThroughPicture(*this, [this, &update](CDC& picture, const RECT& client) {
    m_core.EraseBackground(picture, client);
    SDC paint(&picture, m_sdc.Qry_Scale(), false);
    // Icons must be painted with the mapping that ToWorld uses, or a click would land beside the
    // icon it was aimed at.
    paint.Exec_CopySettings(m_sdc);
    m_core.Paint(paint, update);
  });
}

void kWndIcons::OnSize(wxSizeEvent& event)
{
  event.Skip();
  m_core.Resized();
}

void kWndIcons::OnLeftDown(wxMouseEvent& event)
{
  // Skipped so that wx's own handling of a press, such as taking the focus, still runs.
  event.Skip();
  m_core.LeftDown(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kWndIcons::OnLeftUp(wxMouseEvent& event)
{
  event.Skip();
  m_core.LeftUp(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kWndIcons::OnLeftDoubleClick(wxMouseEvent&)
{
  m_core.LeftDoubleClick();
}

// Not skipped, unlike the left button, so the toolkit's default handling of a right click does not
// follow.
void kWndIcons::OnRightDown(wxMouseEvent& event)
{
  m_core.RightDown(ToWorld(event.GetPosition()), MouseKeyFlags(event));
}

void kWndIcons::OnRightUp(wxMouseEvent& event)
{
  m_core.RightUp(MouseKeyFlags(event));
}

void kWndIcons::OnMotion(wxMouseEvent& event)
{
  m_core.Move(ToWorld(event.GetPosition()), MouseKeyFlags(event));
  ShowToolTipAt(event.GetPosition());
}

void kWndIcons::OnLeave(wxMouseEvent& event)
{
  event.Skip();
  m_core.Leave();
}

void kWndIcons::OnMouseWheel(wxMouseEvent& event)
{
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    event.Skip();
    return;
  }
  m_core.Wheel(event.GetWheelRotation());
}

void kWndIcons::OnScroll(wxScrollWinEvent& event)
{
  if (event.GetOrientation() != wxVERTICAL) {
    event.Skip();
    return;
  }
  // The position passed on with the code has a meaning for the two thumb events; the line and page
  // steps are known by their code alone.
  const wxEventType type = event.GetEventType();
  int code = -1;
  if (type == wxEVT_SCROLLWIN_LINEUP)
    code = kWndIconsCore::kLineUp;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN)
    code = kWndIconsCore::kLineDown;
  else if (type == wxEVT_SCROLLWIN_PAGEUP)
    code = kWndIconsCore::kPageUp;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
    code = kWndIconsCore::kPageDown;
  else if (type == wxEVT_SCROLLWIN_THUMBTRACK)
    code = kWndIconsCore::kThumbTrack;
  else if (type == wxEVT_SCROLLWIN_THUMBRELEASE)
    code = kWndIconsCore::kThumbPosition;
  m_core.Scroll(code, event.GetPosition());
}

void kWndIcons::OnCornerButton(wxCommandEvent&)
{
  wxWindow* owner = m_menuOwner.get();
  if (owner == nullptr || m_cornerButton == nullptr)
    return;
  // The menu is loaded anew at each click, so the items appended below don't pile up. The loaded
  // menu owns the submenu and must live until PopupMenu returns.
  const std::unique_ptr<wxMenu> loaded(m_menu != 0 ? LoadMenu(m_menu) : nullptr);
  wxMenuItem* first = loaded ? loaded->FindItemByPosition(0) : nullptr;
  wxMenu* resource = first != nullptr ? first->GetSubMenu() : nullptr;
  wxMenu extra;
  wxMenu* popup = resource != nullptr ? resource : &extra;
  for (const auto& [command, text] : m_menuItems)
    popup->Append(static_cast<int>(command), wxString::FromUTF8(text));
  if (popup->GetMenuItemCount() == 0)
    return;
  // Below the button, in the owner's coordinates, so the chosen command goes to the owner.
  const wxPoint below = m_cornerButton->GetScreenRect().GetBottomLeft();
  owner->PopupMenu(popup, owner->ScreenToClient(below));
}

void kWndIcons::OnDestroy(wxWindowDestroyEvent& event)
{
  event.Skip();
  // Destroy events travel up from child windows, so the end of the corner button arrives here too
  // and must not take the palette's drop target away.
  if (event.GetEventObject() != this)
    return;
  SetDropTarget(nullptr);
  m_cornerButton = nullptr;
}
