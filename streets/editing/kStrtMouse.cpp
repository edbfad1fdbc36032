// Clicks on a street: selecting the name label, intersection areas, stripes and regions inside it,
// moving the selection from a region to the stripe under the pointer, the context menu with the
// segment items of the axis grip under the pointer, and selection by identifier path.
#include "core/commands/DrawingCommands.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/styles/ksHandleCache.h"
#include "streets/components/kSCName.h"
#include "streets/components/kSCRgn.h"
#include "streets/components/kSCStrp.h"
#include "streets/editing/StreetEditing.h"
#include "streets/street/kStrt.h"

using namespace street_editing;

namespace {
// What a mouse event reaching the street does.
enum class MouseAction {
  kWithSelection,  // a component is selected: the click moves or empties the selection
  kSelect,         // left button up: the component under the pointer is selected
  kMenu,           // right button up: the context menu
  kOther,          // the base handling
};

MouseAction MouseActionOf(const event_mouse& event, bool selected)
{
  if (selected)
    return MouseAction::kWithSelection;
  if (event.kind == event_mouse::kLeftUp)
    return MouseAction::kSelect;
  if (event.kind == event_mouse::kRightUp)
    return MouseAction::kMenu;
  return MouseAction::kOther;
}

// The segment item the grip at the position offers on the axis; 0 for none.
UINT SegmentItemAt(const outlineFigure* axis, const SPoint& position)
{
  const outlineFigure* simplified = axis != nullptr ? axis->Qry_Simplified() : nullptr;
  if (simplified == nullptr)
    return 0;
  const bool atEnd = position == simplified->Qry_Start() || position == simplified->Qry_End();
  if (const auto* polyArc = dynamic_cast<const olPolyArc*>(simplified)) {
    if (!polyArc->Qry_IsVertex(position))
      return Commands::kSplitSegment;
    return polyArc->Qry_Parts().size() >= 2 && !atEnd ? Commands::kMergeSegments : 0;
  }
  if (dynamic_cast<const olArc*>(simplified) != nullptr)
    return atEnd ? 0 : Commands::kSplitSegment;
  return 0;
}
}  // namespace

bool kStrt::Qry_HandlePointAt(kDrawWndContext* context, const SPoint& point, SPoint& position)
{
  ksHandleCache* cache = Qry_Style().Qry_HandleCache();
  if (cache == nullptr)
    if (SDC* dc = Qry_EventDC(context))
      cache = Qry_Style().Exec_EnsureHandleCache(*this, *dc);
  return cache != nullptr && cache->Qry_HandlePointAt(point, position);
}

void kStrt::Exec_DropSelection(kDrawWndContext& context)
{
  Exec_DropHandleCache();
  m_components.Exec_DeselectAll(context);
  InvalidateRedraw(&context);
}

void kStrt::Exec_SelectOnly(kStComp& component, kDrawWndContext& context)
{
  Exec_DropHandleCache();
  m_components.Exec_DeselectAll(context);
  m_components.Exec_SelectAndInvalidate(component, context);
  InvalidateRedraw(&context);
}

void kStrt::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  kStComp* selected = Qry_SelectedComponent();
  switch (MouseActionOf(event, selected != nullptr)) {
  case MouseAction::kWithSelection:
    Exec_ClickWithSelection(*selected, event);
    return;
  case MouseAction::kSelect:
    Exec_ClickWithoutSelection(event);
    return;
  case MouseAction::kMenu:
    Exec_ContextMenu(event);
    return;
  case MouseAction::kOther:
    Exec_MouseEvent(event, machine);
    return;
  }
}

void kStrt::Exec_ClickWithSelection(kStComp& selected, const event_mouse& event)
{
  if (event.context == nullptr)
    return;
  kDrawWndContext& context = *event.context;
  const SPoint point = event.point;
  // 1. A grip of the selected component is the drag's.
  SPoint grip;
  const ksHandleCache* cache = selected.Qry_Style().Qry_HandleCache();
  if (cache != nullptr && cache->Qry_HandlePointAt(point, grip))
    return;
  const double tolerance = HitTolerance(&context);
  // 3. The name label goes before anything selected.
  kSCName* label = m_components.Qry_NameComponent();
  if (label != nullptr && label != &selected && label->Qry_IsNear(point, tolerance)) {
    Exec_SelectOnly(*label, context);
    return;
  }
  // 4. Within a selected region or area, the stripe under the pointer.
  if (selected.Qry_IsNear(point, tolerance)) {
    if (dynamic_cast<kSCRgn*>(&selected) == nullptr && !selected.Qry_IsIntersection())
      return;
    for (kSCStrp* stripe : m_components.Qry_Stripes()) {
      if (stripe->Qry_IsNear(point, tolerance)) {
        Exec_SelectOnly(*stripe, context);
        return;
      }
    }
    return;
  }
  // 5. Elsewhere the selection goes.
  Exec_DropSelection(context);
}

void kStrt::Exec_ClickWithoutSelection(const event_mouse& event)
{
  if (event.context == nullptr)
    return;
  kDrawWndContext& context = *event.context;
  const SPoint point = event.point;
  const double tolerance = HitTolerance(&context);
  kStComp* hit = m_components.Qry_NameComponent();
  if (hit != nullptr && !hit->Qry_IsNear(point, tolerance))
    hit = nullptr;
  for (kStComp* area : m_components.Qry_Intersections())
    if (hit == nullptr && area->Qry_IsNear(point, tolerance))
      hit = area;
  for (kSCStrp* stripe : m_components.Qry_Stripes())
    if (hit == nullptr && stripe->Qry_IsNear(point, tolerance))
      hit = stripe;
  // Only a point inside a region selects it.
  for (kSCRgn* region : m_components.Qry_Regions())
    if (hit == nullptr && region->Qry_IsNear(point, 0.0))
      hit = region;
  if (hit == nullptr)
    return;
  Exec_DropHandleCache();
  m_components.Exec_SelectAndInvalidate(*hit, context);
  InvalidateRedraw(&context);
}

void kStrt::Exec_ContextMenu(event_mouse& event)
{
  if (event.context == nullptr)
    return;
  kDrawWndContext& context = *event.context;
  SPoint grip;
  const UINT item = Qry_HandlePointAt(&context, event.point, grip) ? SegmentItemAt(Qry_Axis(), grip) : 0;
  // The menu shows at the grip when it offers an item there, else at the click.
  context.SetContextMenu(static_cast<int>(Qry_ContextMenuId()), item != 0 ? grip : event.point);
  if (item == 0)
    return;
  context.AppendContextMenuItem(0, 0);
  context.AppendContextMenuItem(item, item);
}

void kStrt::Ntfy_selected(kDrawWndContext& context)
{
  int kind = 0;
  SPoint point;
  if (context.Qry_SelectingEvent(kind, point))
    Exec_SelectLabelOnClick(kind, point, context);
}

void kStrt::Exec_SelectLabelOnClick(int kind, const SPoint& point, kDrawWndContext& context)
{
  if (Qry_SelectedComponent() != nullptr || (kind != event_mouse::kMove && kind != event_mouse::kLeftUp))
    return;
  kSCName* label = m_components.Qry_NameComponent();
  if (label == nullptr || !label->Qry_IsNear(point, HitTolerance(&context)))
    return;
  Exec_DropHandleCache();
  m_components.Exec_Select(*label);
  InvalidateRedraw(&context);
}

void kStrt::Exec_SelectPath(const std::vector<DWORD>& path, int depth, int last, kDrawWndContext& context)
{
  // Only a path that ends right after the street names a component.
  const int own = depth + 1;
  if (own != last || own < 0 || static_cast<std::size_t>(own) >= path.size())
    return;
  if (kStComp* component = m_components.Qry_ComponentById(path[static_cast<std::size_t>(own)]))
    m_components.Exec_SelectAndInvalidate(*component, context);
}
