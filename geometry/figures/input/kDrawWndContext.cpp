/*
 * Passes requests from event handlers on to the drawing window and holds what they leave for it to
 * collect. World-rectangle invalidation, UpdateWindow and PostMessage need both the window and the
 * drawing context, whereas capture, cursor and client-area calls need just the window.
 * ClearEventState and ResetCursor wipe leftovers so that one event's cursor or value does not
 * reach the next. A marker or highlight survives both and waits until it is taken.
 */
#include "geometry/figures/input/kDrawWndContext.h"

#include "core/commands/WindowMessages.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/kParentResources.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

// The assertion is the sole check, so callers that may lack a drawing context ask HasDC first.
FigureDrawContext& kDrawWndContext::Qry_DC()
{
  assert(m_dc != nullptr);
  return *m_dc;
}

void kDrawWndContext::CaptureMouse()
{
  if (m_window != nullptr)
    m_window->CaptureMouse();
}

void kDrawWndContext::ReleaseMouse()
{
  if (m_window != nullptr)
    m_window->ReleaseMouse();
}

double kDrawWndContext::Qry_HitTolerance()
{
  const double tolerance = 3.0 * Qry_DC().Qry_WorldUnitsPerPixel();
  return IsTouchScreenMode() ? 4.0 * tolerance : tolerance;
}

int kDrawWndContext::Qry_TouchFactor() const
{
  return IsTouchScreenMode() ? 4 : 1;
}

void kDrawWndContext::InvalidateWorldRect(const SRect& world)
{
  if (!HasWindowAndDC())
    return;
  RECT device = m_dc->WorldToDevice(world);
  // The mapping turns y downwards, so the world's top may land below its bottom.
  const LONG top = std::min(device.top, device.bottom);
  const LONG bottom = std::max(device.top, device.bottom);
  // A rectangle mapped to top 200 and bottom 100 is refreshed from 72 to 228.
  device = RECT{std::min(device.left, device.right) - kInvalidateMargin, top - kInvalidateMargin,
                std::max(device.left, device.right) + kInvalidateMargin, bottom + kInvalidateMargin};
  m_window->RefreshRect(device, true);
}

void kDrawWndContext::SetCursor()
{
  if (m_window != nullptr)
    m_window->SetCursor(m_cursor);
}

void kDrawWndContext::SetArrowCursor()
{
  m_customCursor = 0;
  m_cursor = kArrowCursor;
}

void kDrawWndContext::ResetCursor()
{
  ClearEventState();
  ClearContextMenu();
  m_statusText.clear();
}

void kDrawWndContext::ClearEventState()
{
  SetArrowCursor();
  // A priority kept from an earlier event would make OfferCursor turn down later offers of equal
  // or lower priority.
  m_cursorPriority = 0;
  ClearValue();
  m_dragData = {};
  m_commandText.clear();
}

bool kDrawWndContext::Qry_Value(int& value) const
{
  // The caller's variable stays untouched when no value is set, so a default placed there
  // survives.
  if (m_valueSet)
    value = m_value;
  return m_valueSet;
}

std::shared_ptr<kParentResources> kDrawWndContext::Qry_ParentResources()
{
  if (m_document == nullptr || m_workbook == nullptr || m_drawing == nullptr)
    return nullptr;
  // Each call makes a separate record, with no editor frame, that borrows this context and must
  // not be used after it is gone.
  return std::make_shared<kParentResources>(m_document, m_workbook, m_drawing, this, nullptr);
}

void kDrawWndContext::Exec_RequestIdleUpdate()
{
  if (m_window != nullptr)
    m_window->PostToParentFrame(Messages::kIdleUpdate, 0, 0);
}

void kDrawWndContext::UpdateWindow()
{
  if (HasWindowAndDC())
    m_window->Update();
}

LRESULT kDrawWndContext::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (!HasWindowAndDC())
    return 0;
  return m_window->PostMessage(msg, wParam, lParam) ? 1 : 0;
}

RECT kDrawWndContext::Qry_WindowRectInClient() const
{
  return m_window != nullptr ? m_window->Qry_WindowRectInClient() : RECT{0, 0, 0, 0};
}

RECT kDrawWndContext::Qry_ClientRect() const
{
  return m_window != nullptr ? m_window->Qry_ClientRect() : RECT{0, 0, 0, 0};
}

void kDrawWndContext::InvalidateWindow()
{
  if (m_window != nullptr)
    m_window->RefreshRect(m_window->Qry_ClientRect(), true);
}

// The window is borrowed and must outlive the lock, because the destructor calls Thaw on it; null
// makes both ends do nothing.
kWindowUpdateLock::kWindowUpdateLock(IDrawingWindow* window) : m_window(window)
{
  if (m_window != nullptr)
    m_window->Freeze();
}

kWindowUpdateLock::~kWindowUpdateLock()
{
  if (m_window != nullptr)
    m_window->Thaw();
}

// At 2.5 units per pixel the radius is 37.5, rounded up to 38.
void kDrawWndContext::Exec_MarkPoint(const SPoint& point)
{
  if (m_dc == nullptr)
    return;
  // Fifteen pixels in logical units, rounded up.
  const auto radius = static_cast<std::int32_t>(std::ceil(15.0 * m_dc->Qry_WorldUnitsPerPixel()));
  std::unique_ptr<CObject> marker = MakePointMarker(std::make_unique<cfCirc>(point, radius));
  if (!m_marker)
    m_marker = std::move(marker);
}
