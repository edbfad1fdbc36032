// The placement drag of a new symbol: pressing and moving the button sizes the symbol about the
// point where the drag started, keeping its members' proportions; a release without a drag leaves it
// at its own size.
#include "core/display/DragRecord.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/EventDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDrawTracker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// The cursor priority the placement gives its cursor at.
constexpr int kSymbPlaceCursorPriority = 5;

// Where the placement stands at an event.
enum class SymbolPlaceState {
  kNoTracker,  // no draw tracker can be had: placed as it is
  kWaiting,    // the button has not dragged yet
  kSizing,     // dragging from the start point
};

}  // namespace

int kRSymb::Qry_PlaceCursor() const
{
  // The cursor the symbol names for itself, by its resource number; the move cursor for any other name.
  const std::uint32_t named = CursorNumberOfName(Qry_Property(symbol_props::kDragCursor));
  return named != 0 && named <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ? static_cast<int>(named)
                                                                                            : Qry_MoveCursor();
}

void kRSymb::Draw_PlacementFeedback(kDrawWndContext* context)
{
  Draw_EventFeedback(context, [this](SDC& feedback) { Draw_Tracking(feedback); });
}

void kRSymb::Exec_SizeAbout(const SPoint& start, const SPoint& point, const kDgmScale& scale)
{
  // The larger of the two distances, in 64 bits, as the half size of a square about the start.
  const std::int64_t g =
      std::max(std::llabs(std::int64_t{point.x} - start.x), std::llabs(std::int64_t{point.y} - start.y));
  if (g <= 0 || g > kMaxDimension)
    return;
  const auto half = static_cast<std::int32_t>(g);
  // The square shrunk to the members' proportions.
  SRect box(start.x - half, start.y + half, start.x + half, start.y - half);
  box.FitAspect(m_members.Qry_Bounds());
  Exec_SetSize(box.Width(), box.Height(), scale);
  Exec_MoveTo(start);
}

bool kRSymb::Exec_CreateStep(event_mouse& event, ICmdMachine& machine)
{
  ksDrawTracker* tracker = Qry_Style().Exec_EnsureDrawTracker();
  const SymbolPlaceState state = tracker == nullptr        ? SymbolPlaceState::kNoTracker
                                 : tracker->Qry_IsActive() ? SymbolPlaceState::kSizing
                                                           : SymbolPlaceState::kWaiting;
  const bool moveOrRelease = event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftUp;
  switch (state) {
  case SymbolPlaceState::kNoTracker:
    m_createResult = kPlacedAsIs;
    return true;
  case SymbolPlaceState::kSizing:
    // The feedback drawn last is taken away, the symbol sized to the pointer.
    Draw_PlacementFeedback(event.context);
    if (moveOrRelease) {
      const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
      Exec_SizeAbout(tracker->Qry_Start(), event.point, drawing != nullptr ? drawing->Qry_Scale() : kDgmScale());
    }
    break;
  case SymbolPlaceState::kWaiting:
    if (event.kind == event_mouse::kMove && (event.keyFlags & event_mouse::kLeftButton) != 0)
      tracker->Start(event.anchor);
    break;
  }
  if (event.kind == event_mouse::kLeftUp) {
    m_createResult = state == SymbolPlaceState::kSizing ? kPlacedSized : kPlacedAsIs;
    Qry_Style().Exec_RemoveDrawTracker();
    return true;
  }
  const bool sizing = tracker->Qry_IsActive();
  if (sizing)
    Draw_PlacementFeedback(event.context);
  if (event.context != nullptr)
    event.context->OfferCursor(sizing ? Qry_HoverCursor() : Qry_PlaceCursor(), kSymbPlaceCursorPriority);
  return false;
}
