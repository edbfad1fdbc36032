/*
 * Keeps an icon button of its own over the item's place on the form. Binding to a window makes the
 * button, refreshing lays it out again from the same action and caption, and entering or leaving
 * the item moves the button's focus. The device rectangle is computed from the world bounds on
 * demand and not stored, so a changed view reaches the button only through a refresh.
 */
#include "forms/entry/feBtn.h"

#include "core/globals/kGlobals.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entryrules/IconButtonRules.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <algorithm>
#include <utility>

feBtn::feBtn(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId, int rowId, int action,
             std::string caption, std::string image, std::string tooltip)
    : feItem(bounds, std::move(name), layerId, itemId),
      m_rowId(rowId),
      m_action(action),
      m_caption(std::move(caption)),
      m_image(std::move(image)),
      m_tooltip(std::move(tooltip))
{}

feBtn::~feBtn() = default;

RECT feBtn::Qry_DeviceRect() const
{
  kDrawWndContext* context = Qry_Context();
  if (context == nullptr || !context->HasDC())
    return {};
  // Both corners converted; world y grows upward, so the device rectangle is normalised.
  const FigureDrawContext& dc = context->Qry_DC();
  const POINT a = dc.WorldToDevice(SPoint(Qry_Bounds().left, Qry_Bounds().top));
  const POINT b = dc.WorldToDevice(SPoint(Qry_Bounds().right, Qry_Bounds().bottom));
  // Corners that convert to (10, 80) and (60, 50) give left 10, top 50, right 60, bottom 80.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void feBtn::Bind(IFormEntryWindow* window, int index)
{
  // The base must be bound first, because the device rectangle below is reached through the window
  // it stores. Binding again renews window and index but keeps a button that already exists.
  feItem::Bind(window, index);
  if (m_button != nullptr || window == nullptr)
    return;
  const RECT device = Qry_DeviceRect();
  m_button = window->MakeIconButton(*this, device, window->NextControlId());
  if (m_button != nullptr)
    m_button->Exec_Layout(icon_buttons::Layout(m_action, m_caption, device));
}

void feBtn::Exec_Refresh()
{
  if (m_button != nullptr)
    m_button->Exec_Layout(icon_buttons::Layout(m_action, m_caption, Qry_DeviceRect()));
}

void feBtn::Exec_Activate(const RECT&, const std::optional<POINT>&)
{
  if (m_button != nullptr)
    m_button->Exec_Focus();
}

void feBtn::Exec_Deactivate()
{
  IFormEntryWindow* window = Qry_Window();
  // The calendar comes from the window and not from this item, so its user data is compared with
  // this item's index before it is closed.
  IEntryMonthCal* calendar = window != nullptr ? window->Qry_MonthCalendar() : nullptr;
  // A calendar this button opened closes with it.
  if (calendar != nullptr && calendar->IsShown() && calendar->Qry_UserData() == Qry_Index()) {
    calendar->SetUserData(0);
    calendar->Hide();
  }
  if (m_button != nullptr)
    m_button->Exec_Unfocus();
}

bool feBtn::Qry_IsActive() const
{
  // The button stays in place while the item is not entered, so its focus is the test and not its
  // existence.
  return m_button != nullptr && m_button->IsFocused();
}

int feBtn::Qry_Cursor() const
{
  return static_cast<int>(kGlobals::kSystemHandCursor);
}
