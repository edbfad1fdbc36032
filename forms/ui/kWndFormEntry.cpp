/*
 * Hosts one form page and lends a few shared controls to its entry items. BindPage sets the page,
 * the opening zoom and the items; a press on an item, or an arrow key on a framed one, then posts
 * kMsgEnterItem to the window's own target. OnPostedMessage and SendMessage both lead to
 * HandleMessage, which passes the message to the item array, and ShowItem answers the array with
 * the item's device rectangle. BindPage and ClearFormDrawing detach the controls before they free
 * the items.
 */
#include "forms/ui/kWndFormEntry.h"

#include "control/windows/WindowDrawing.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/entry/EditControlStyle.h"
#include "forms/entry/EntryScrollRules.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/FormZoomRules.h"
#include "forms/entry/feItem.h"
#include "forms/entry/feViewport.h"
#include "forms/ui/ButtonFonts.h"
#include "forms/ui/kFormCtrlEdit.h"
#include "forms/ui/kFormCtrlIconBtn.h"
#include "wx/MessageEvent.h"

#include <utility>
#include <wx/event.h>
#include <wx/settings.h>

namespace {

// The virtual key codes of Up and Down, as the combo control reads the pending key.
constexpr int kVkUp = 0x26;
constexpr int kVkDown = 0x28;

}  // namespace

kWndFormEntry::kWndFormEntry()
    : kDrawingIntWnd([](kDrawWndContext& context, SDC& dc, IDrawingHost& host) {
        return std::make_unique<FormEntryCore>(context, dc, host);
      })
{}

// m_items is declared before the check box, button and calendar, so by default it would be
// destroyed after them; freeing the items by hand reverses that.
kWndFormEntry::~kWndFormEntry()
{
  // The items hold the shared controls; they go before the controls do.
  m_items.Exec_FreeEntryItems();
}

bool kWndFormEntry::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  if (!kDrawingIntWnd::Create(parent, id, position, size))
    return false;
  m_checkbox.Create(RECT{0, 0, 25, 25}, this);
  m_calendar.Create(RECT{0, 0, 25, 25}, this);
  m_transparent.Create(RECT{0, 0, 25, 25}, this);
  wxWindow::Bind(wxEVT_KEY_DOWN, &kWndFormEntry::OnKeyDown, this);
  wxWindow::Bind(wxEVT_MOUSEWHEEL, &kWndFormEntry::OnWheel, this);
  return true;
}

void kWndFormEntry::HideSharedControls()
{
  if (m_edit != nullptr)
    m_edit->Detach();
  m_checkbox.Detach();
  m_calendar.Detach();
  m_transparent.Detach();
}

void kWndFormEntry::BindPage(kDrawing& drawing, bool readOnly)
{
  HideSharedControls();
  m_items.Exec_FreeEntryItems();
  m_drawing = &drawing;
  SetDrawing(std::make_unique<WindowDrawing>(drawing));
  // The qualified call answers the WindowDrawing set on the line before; this class's own
  // Qry_Drawing answers the kDrawing. m_page keeps these bounds until the next BindPage or
  // ClearFormDrawing.
  m_page = kDrawingIntWnd::Qry_Drawing()->Qry_Bounds();
  FormCore().SetPage(m_page);
  FormCore().UpdateScrollBars();
  // A zeruriz opens its forms at the zoom last chosen for it.
  if (!m_masterFile.empty() && (m_page.Width() > 0 || m_page.Height() > 0))
    RunZoom(form_zoom::Qry_OpeningZoom(
        IniReadInt("Visual", form_zoom::Qry_ZoomKey(m_masterFile), static_cast<int>(form_zoom::kZoomToWidth))));
  // Returning only here gives a read-only page the same bars and opening zoom. The item array is
  // still empty when that zoom runs, so RunZoom has no item to refresh.
  if (readOnly)
    return;
  // The drawing makes one entry item per form item that accepts entry, in layer order.
  std::vector<std::unique_ptr<IFormEntryControl>> controls;
  drawing.Qry_EntryControls(controls);
  std::vector<std::unique_ptr<feItem>> items;
  for (std::unique_ptr<IFormEntryControl>& control : controls) {
    // release() gives up the first owner before the item list takes over, or both would delete the
    // object. A control that is no feItem is deleted with its list on return.
    if (auto* item = dynamic_cast<feItem*>(control.get())) {
      control.release();
      items.emplace_back(item);
    }
  }
  m_items.Exec_BuildEntryItems(std::move(items));
}

void kWndFormEntry::ClearFormDrawing()
{
  // The items are left while the controls, the drawing and the page are still in place; only then
  // are the controls detached, the items freed and the drawing dropped.
  m_items.Exec_LeaveAll();
  HideSharedControls();
  m_items.Exec_FreeEntryItems();
  SetDrawing(nullptr);
  m_drawing = nullptr;
  m_page = SRect();
  FormCore().SetPage(m_page);
}

void kWndFormEntry::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  // Runs before the caller goes on, where a posted message waits for the event loop. For
  // kMsgEnterItem the lParam must be 0 or a POINT made with new, since HandleMessage deletes it.
  HandleMessage(msg, wParam, lParam);
}

IEntryEditControl* kWndFormEntry::Qry_EditControl(DWORD style)
{
  // A pointer from an earlier call is dead once the control is replaced, so it must not be kept
  // across calls. Asking for centred twice gives one control; centred with multiline then makes
  // another.
  if (m_edit != nullptr && edit_control_style::Qry_NeedsNewControl(m_edit->Qry_Style(), style)) {
    m_edit->Destroy();
    m_edit = nullptr;
  }
  if (m_edit == nullptr) {
    auto* edit = new kFormCtrlEdit(*this);
    if (!edit->Create(style, RECT{0, 0, 100, 25}, this)) {
      delete edit;
      return nullptr;
    }
    m_edit = edit;
  }
  return m_edit;
}

bool kWndFormEntry::Qry_FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const
{
  path.clear();
  drawingId = m_drawing != nullptr ? m_drawing->Qry_Id() : 0;
  const feItem* focused = m_items.Qry_FocusedItem();
  if (focused == nullptr)
    return false;
  path = focused->Qry_IdPath();
  return true;
}

IEntryEditControl* kWndFormEntry::Qry_ActiveEditControl()
{
  if (m_edit == nullptr || !m_edit->IsBound())
    return nullptr;
  return m_edit;
}

bool kWndFormEntry::Exec_HideEditFor(int index)
{
  if (m_edit == nullptr || !m_edit->IsBound() || m_edit->Qry_BoundIndex() != index)
    return false;
  m_edit->Detach();
  return true;
}

void kWndFormEntry::Exec_RefreshItems()
{
  for (int index = 0; index < m_items.Qry_Count(); ++index)
    m_items.Qry_Item(index)->Exec_Refresh();
  if (m_calendar.IsShown())
    m_calendar.Hide();
}

IEntryEditControl* kWndFormEntry::Qry_CurrentEditControl()
{
  // Bound or not, unlike Qry_ActiveEditControl; null until Qry_EditControl has made one.
  return m_edit;
}

std::unique_ptr<IEntryIconButton> kWndFormEntry::MakeIconButton(feBtn& item, const RECT& rect, int id)
{
  auto button = std::make_unique<kFormCtrlIconBtn>(*this, item, ButtonFonts{});
  if (!button->Create(rect, this, id))
    return nullptr;
  return button;
}

std::unique_ptr<IEntryComboControl> kWndFormEntry::MakeComboControl(feCombo&, const ComboControlSetup&)
{
  // The combo control is not built yet: combo items show no control.
  return nullptr;
}

void kWndFormEntry::OnCommandMessage(wxCommandEvent& event)
{
  const auto command = static_cast<UINT>(event.GetId());
  const form_zoom::ZoomRoute route =
      form_zoom::Qry_ZoomRoute(command, m_drawing != nullptr ? m_drawing->GetName() : std::string());
  switch (route.kind) {
  case form_zoom::ZoomRoute::Kind::kNotZoom:
    kDrawingIntWnd::OnCommandMessage(event);
    return;
  case form_zoom::ZoomRoute::Kind::kIgnore:
    return;
  case form_zoom::ZoomRoute::Kind::kImageMetadata:
    // The command goes to a window found by name under the same parent; without one it is dropped.
    // wxQueueEvent takes ownership of the new event, so nothing deletes it here.
    if (wxWindow* metadata =
            GetParent() != nullptr ? GetParent()->FindWindow(form_zoom::kImageMetadataWindow) : nullptr)
      wxQueueEvent(metadata->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, static_cast<int>(command)));
    return;
  case form_zoom::ZoomRoute::Kind::kRun:
    if (m_drawing == nullptr)
      return;
    // Command 33421 with the master file Crash.ZRZ is run and then stored as "33421" under
    // ZoomCmd_crash.zrz, the entry BindPage reads for the opening zoom. Without a master file the
    // zoom runs but is not stored.
    RunZoom(route.command);
    // The stored value is the command number as decimal text.
    if (route.store && !m_masterFile.empty())
      IniWriteString("Visual", form_zoom::Qry_ZoomKey(m_masterFile), std::to_string(route.command));
    return;
  }
}

void kWndFormEntry::RunZoom(UINT command)
{
  if (command == form_zoom::kZoomThreeQuarterWidth)
    ZoomToWidthFraction(0.75);
  else if (command == form_zoom::kZoomHalfWidth)
    ZoomToWidthFraction(0.5);
  else
    Core().Exec_ZoomCommand(command);
  FormCore().UpdateScrollBars();
  Exec_RefreshItems();
}

void kWndFormEntry::OnPostedMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case form_entry::kMsgEnterItem:
  case form_entry::kMsgLeaveItem:
  case form_entry::kMsgNextItem:
  case form_entry::kMsgPreviousItem:
  case form_entry::kMsgNextRow:
  case form_entry::kMsgPreviousRow:
    HandleMessage(event.Message(), event.WParam(), event.LParam());
    break;
  default:
    kDrawingIntWnd::OnPostedMessage(event);
    break;
  }
}

void kWndFormEntry::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  const auto index = static_cast<int>(wParam);
  switch (msg) {
  case form_entry::kMsgEnterItem: {
    // The click block is the window's whether or not the item uses it.
    const std::unique_ptr<POINT> block(reinterpret_cast<POINT*>(lParam));
    // Stays empty when lParam is 0, which is how OnKeyDown enters an item. The block itself is
    // freed at the end of this case.
    std::optional<POINT> click;
    if (block)
      click = *block;
    m_items.Exec_Enter(index, click, [this](feItem& item, std::optional<POINT>& at) { return ShowItem(item, at); });
    break;
  }
  case form_entry::kMsgLeaveItem:
    m_items.Exec_Leave(index);
    break;
  case form_entry::kMsgNextItem:
    m_items.Exec_LeaveToNext(index);
    break;
  case form_entry::kMsgPreviousItem:
    m_items.Exec_LeaveToPrevious(index);
    break;
  case form_entry::kMsgNextRow:
    m_items.Exec_LeaveToRow(index, 1);
    break;
  case form_entry::kMsgPreviousRow:
    m_items.Exec_LeaveToRow(index, -1);
    break;
  default:
    break;
  }
}

RECT kWndFormEntry::ShowItem(feItem& item, std::optional<POINT>& click)
{
  const RECT client = Qry_ClientRect();
  RECT rect = m_sdc.WorldToDevice(item.Qry_Bounds());
  int dropHeight = 0;
  item.Exec_PrepareRect(rect, dropHeight);
  // The toolkit's bar sizes, read once per entry so the rules see fixed values.
  const entry_scroll::BarMetrics metrics{wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this),
                                         wxSystemSettings::GetMetric(wxSYS_VSCROLL_ARROW_Y, this),
                                         wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)};
  const entry_scroll::ShowItem move = entry_scroll::Qry_ShowItem(
      client, rect, dropHeight, m_sdc.WorldToDevice(std::as_const(m_page)), item.Qry_Index(), metrics);
  if (m_autoScroll && (move.dx != 0 || move.dy != 0)) {
    ScrollByPixels(move.dx, move.dy);
    Core().UpdateScrollBars();
    // The item moves with the view, so the same shift keeps the rectangle right: a dy of -40 turns
    // a top of 300 and a bottom of 320 into 260 and 280.
    rect.left += move.dx;
    rect.right += move.dx;
    rect.top += move.dy;
    rect.bottom += move.dy;
    // A viewport opens wherever it now lies; any other click aimed at where the item was.
    if (dynamic_cast<feViewport*>(&item) == nullptr)
      click.reset();
  }
  // A limit of 0 means none. With a limit of 100, a rectangle from 20 to 200 is cut to 20 to 120;
  // the top stays. This applies with automatic scrolling off too.
  if (move.heightLimit > 0 && rect.bottom - rect.top > move.heightLimit)
    rect.bottom = rect.top + move.heightLimit;
  if (IWindowDrawing* drawing = kDrawingIntWnd::Qry_Drawing())
    drawing->Exec_DeselectAll(m_context);
  return rect;
}

FormEntryCore& kWndFormEntry::FormCore()
{
  // The constructor made the base window's core a form entry core.
  return static_cast<FormEntryCore&>(Core());
}

void kWndFormEntry::OnWheel(wxMouseEvent& event)
{
  // Only a wheel over the window scrolls it.
  if (!GetClientRect().Contains(event.GetPosition())) {
    event.Skip();
    return;
  }
  FormCore().Exec_Wheel(event.GetWheelRotation());
}

bool kWndFormEntry::TakeLeftDown(const wxMouseEvent& event)
{
  if (m_drawing == nullptr)
    return false;
  // The items are searched in world coordinates, while the click posted below stays in window
  // pixels. A false answer leaves the press to the drawing window.
  const feItem* hit = m_items.Qry_Item(m_items.Qry_HitItem(ToWorld(event.GetPosition())));
  if (hit == nullptr || !hit->Qry_CanFocus())
    return false;
  SetFocus();
  // The click travels as a heap block the receiver owns; a post that fails leaves it here.
  auto click = std::make_unique<POINT>(POINT{event.GetX(), event.GetY()});
  if (PostMessage(Qry_MessageTarget(), form_entry::kMsgEnterItem, static_cast<WPARAM>(hit->Qry_Index()),
                  reinterpret_cast<LPARAM>(click.get())))
    click.release();
  return true;
}

void kWndFormEntry::OnKeyDown(wxKeyEvent& event)
{
  // Only while the window itself has the focus: the controls handle their own keys.
  if (FindFocus() != this) {
    event.Skip();
    return;
  }
  switch (event.GetKeyCode()) {
  case WXK_TAB:
    m_items.Exec_Tab(event.ShiftDown());
    break;
  case WXK_UP:
  case WXK_DOWN:
    // Arrows matter here only when the focused item answers true to Qry_FramedFocus; otherwise
    // they are used up without effect, as Skip() is not called.
    if (feItem* focused = m_items.Qry_FocusedItem(); focused != nullptr && focused->Qry_FramedFocus()) {
      // Set before the post, so the key is already on the item when it is entered again. WXK_UP
      // becomes 0x26 because the reader expects virtual key codes.
      focused->pendingKey = event.GetKeyCode() == WXK_UP ? kVkUp : kVkDown;
      PostMessage(Qry_MessageTarget(), form_entry::kMsgEnterItem, static_cast<WPARAM>(m_items.Qry_FocusIndex()), 0);
    }
    break;
  default:
    event.Skip();
    break;
  }
}
