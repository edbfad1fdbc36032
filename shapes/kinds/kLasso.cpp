/*
 * Ties a pair of window buttons to the life of a rectangular shape. The drawing's notifications
 * bring the path that names the shape; from it come two stored paths, which serve both as button
 * keys and as the content of the message posted on a press. Registering must follow taking the
 * paths, since the keys are read from them. Showing, hiding and removing then touch only buttons
 * whose path is set, and do nothing when the context has no window.
 */
#include "shapes/kinds/kLasso.h"

#include "afx/MessageTarget.h"
#include "core/base/SerializeByte.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_cmdBtn.h"

#include <cstdint>
#include <cstdlib>
#include <string>

IMPLEMENT_SERIAL(kLasso, kCfWrap, SerialSchemaOf("kLasso"))

namespace {

IDrawingWindow::ButtonPath ButtonOf(const kShapePath& path)
{
  // The two buttons of one lasso share drawing, layer and shape; the element alone tells their
  // keys apart, for example 0 for print and 1 for export.
  return {path.drawing, path.layer, path.shape, path.element};
}

bool IsSet(const kShapePath& path)
{
  return path.drawing != 0;
}

// "caption|0|tool tip": the window splits it into caption, image number (0: none) and tool tip.
std::string ButtonText(UINT caption, UINT tip)
{
  return LoadResString(caption) + "|0|" + LoadResString(tip);
}

}  // namespace

kLasso::kLasso() = default;

kLasso::kLasso(std::unique_ptr<cfRect> rect) : kCfWrap(std::unique_ptr<closedFigure>(std::move(rect))) {}

kLasso::kLasso(const kCfWrap& other) : kCfWrap(other) {}

kLasso::kLasso(const kLasso& other) : kCfWrap(other) {}

void kLasso::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kCfWrap::Serialize(ar);
}

std::unique_ptr<kShape> kLasso::Clone() const
{
  return std::make_unique<kLasso>(*this);
}

void kLasso::Ntfy_event(event_cmdBtn& event)
{
  IDrawingWindow* window = event.context != nullptr ? event.context->Qry_Window() : nullptr;
  // 0 stands for a missing window as well as for a window without a host view, so one test covers
  // both.
  const TargetId view = window != nullptr ? window->Qry_HostView() : 0;
  if (view == 0)
    return;
  // The event's path only selects the button; what is posted is the path stored in this lasso.
  const kShapePath* path = nullptr;
  UINT message = 0;
  if (event.path.element == 0) {
    path = &m_printPath;
    message = Messages::kPrintArea;
  } else if (event.path.element == kExportElement) {
    path = &m_exportPath;
    message = Messages::kExportArea;
  } else {
    return;
  }
  // By value: the view reads the identifiers later, when this lasso may be gone.
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  path->ToMessage(wParam, lParam);
  ::PostMessage(view, message, wParam, lParam);
}

void kLasso::Ntfy_selected(kDrawWndContext& context)
{
  Exec_ShowButtons(&context, true);
}

void kLasso::Ntfy_reselected(kDrawWndContext& context)
{
  Exec_ShowButtons(&context, true);
}

void kLasso::Ntfy_deselected(kDrawWndContext& context)
{
  kCfWrap::Ntfy_deselected(context);
  Exec_ShowButtons(&context, false);
}

void kLasso::Ntfy_added(kDrawWndContext& context, int&, const kShapePath& path)
{
  // Registering reads the paths for its keys, so they are taken first. They are replaced here even
  // when already set, unlike in Ntfy_inserted.
  Exec_TakePaths(path);
  if (IDrawingWindow* window = context.Qry_Window())
    Exec_RegisterButtons(*window, true);
}

void kLasso::Ntfy_deleted(kDrawWndContext& context, int& linkCounter, const kShapePath& path)
{
  Exec_RemoveButtons(context);
  kCfWrap::Ntfy_deleted(context, linkCounter, path);
}

void kLasso::Ntfy_reinserted(kDrawWndContext& context, int&, const kShapePath& path)
{
  Exec_TakePaths(path);
  if (IDrawingWindow* window = context.Qry_Window())
    Exec_RegisterButtons(*window, false);
}

void kLasso::Ntfy_editCancel(kDrawWndContext& context)
{
  Exec_ShowButtons(&context, false);
}

void kLasso::Ntfy_inserted(const kShapePath& path, kDrawWndContext& context)
{
  kCfWrap::Ntfy_inserted(path, context);
  // Paths from an earlier Ntfy_added or Ntfy_reinserted are kept, so the keys still match buttons
  // registered under them.
  if (!IsSet(m_exportPath))
    Exec_TakePaths(path);
  if (IDrawingWindow* window = context.Qry_Window())
    Exec_RegisterButtons(*window, false);
}

void kLasso::Ntfy_removed(kDrawWndContext& context)
{
  IDrawingWindow* window = context.Qry_Window();
  // Only the buttons go; the paths stay set, so a later Ntfy_inserted registers under the same
  // keys.
  if (window != nullptr && IsSet(m_exportPath) && window->Qry_HasButton(ButtonOf(m_exportPath)))
    Exec_RemoveButtons(context);
  kCfWrap::Ntfy_removed(context);
}

void kLasso::Exec_Rotate(double) {}

void kLasso::Exec_RotateAround(double, const SPoint&) {}

bool kLasso::Qry_RotateEnabled() const
{
  return false;
}

bool kLasso::Qry_HasRotateHandle() const
{
  return false;
}

ksDragTracker* kLasso::Exec_BeginDrag(event_mouse& event)
{
  // Hidden before the base starts the drag; Exec_EndDrag shows them again whatever the base
  // returns.
  Exec_ShowButtons(event.context, false);
  return kCfWrap::Exec_BeginDrag(event);
}

bool kLasso::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  Exec_ShowButtons(event.context, true);
  return kCfWrap::Exec_EndDrag(event, machine);
}

UINT kLasso::Qry_ContextMenuId() const
{
  return kMenu;
}

UINT kLasso::Qry_HintText(std::string& text) const
{
  text = LoadResString(kHint);
  return kHint;
}

UINT kLasso::Qry_TypeNameId() const
{
  return kTypeName;
}

SRect kLasso::Qry_InvalidBounds(SDC& dc, int flag) const
{
  SRect bounds = kCfWrap::Qry_InvalidBounds(dc, flag);
  const IDrawingWindow* window = dc.Qry_Window();
  // Outside the editor, or without a window, the bounds need no room for a button row.
  if (!dc.Qry_EditorFlag() || window == nullptr)
    return bounds;
  // Two scroll bars high in device pixels, in 64 bits so a huge metric cannot overflow.
  const std::int64_t rowPixels = 2 * std::int64_t{window->Qry_HScrollBarHeight()};
  // Both device points in logical units; the distance of their y values is the row's height there.
  const SPoint origin = dc.DeviceToWorld(POINT{0, 0});
  // With a scroll bar 17 pixels high, rowPixels is 34; at 10 logical units per pixel the two y
  // values lie 340 apart, so a top of 1000 becomes 1340. Taking a difference cancels the scroll
  // offset, and the absolute value works whichever way y grows.
  const SPoint below = dc.DeviceToWorld(POINT{100, static_cast<LONG>(SaturateCoordinate(rowPixels))});
  const std::int64_t rowUnits = std::llabs(std::int64_t{below.y} - origin.y);
  // The top has the larger y: the row lies above the lasso.
  bounds.top = SaturateCoordinate(bounds.top + rowUnits);
  return bounds;
}

void kLasso::Exec_TakePaths(const kShapePath& path)
{
  m_printPath = path;
  m_exportPath = path;
  // Set after the whole path is copied, since that copy would overwrite the element.
  m_exportPath.element = kExportElement;
}

void kLasso::Exec_RegisterButtons(IDrawingWindow& window, bool show) const
{
  // The export button stands for the pair, as both are added together. Finding it ends the call
  // before the show step too, so a repeated notification neither registers twice nor changes
  // visibility.
  if (window.Qry_HasButton(ButtonOf(m_exportPath)))
    return;
  window.Exec_AddButton(ButtonOf(m_printPath), ButtonText(kPrintCaption, kPrintTip));
  window.Exec_AddButton(ButtonOf(m_exportPath), ButtonText(kExportCaption, kExportTip));
  if (!show)
    return;
  for (const kShapePath* path : {&m_printPath, &m_exportPath})
    if (IsSet(*path))
      window.Exec_ShowButton(ButtonOf(*path), true);
}

void kLasso::Exec_ShowButtons(kDrawWndContext* context, bool show) const
{
  IDrawingWindow* window = context != nullptr ? context->Qry_Window() : nullptr;
  if (window == nullptr)
    return;
  for (const kShapePath* path : {&m_printPath, &m_exportPath})
    if (IsSet(*path))
      window->Exec_ShowButton(ButtonOf(*path), show);
}

void kLasso::Exec_RemoveButtons(kDrawWndContext& context) const
{
  IDrawingWindow* window = context.Qry_Window();
  if (window == nullptr)
    return;
  for (const kShapePath* path : {&m_printPath, &m_exportPath})
    if (IsSet(*path))
      window->Exec_RemoveButton(ButtonOf(*path));
}
