// The closed-figure shape drawn into existence with the mouse: each mouse event of the creation goes
// to the figure through the chain's draw tracker, and the finished shape is added by the machine.
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/styles/ksDrawTracker.h"

namespace {
// Edit-state bits of a creation that shows its own cursor, and those cursors.
constexpr DWORD kEditStateFirst = 0x1;
constexpr DWORD kEditStateSecond = 0x200;
constexpr int kFirstStateCursor = 0x1064;
constexpr int kSecondStateCursor = 0x117D;
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kCreateCursorPriority = 5;
}  // namespace

bool kCfWrap::Exec_CreateStep(event_mouse& event, ICmdMachine&)
{
  ksDrawTracker* tracker = Qry_Style().Exec_EnsureDrawTracker();
  if (tracker == nullptr || !m_figure)
    return true;
  m_createResult = m_figure->Exec_TrackCreate(event, *tracker);
  if (m_createResult != kFigure::kTrackGoOn) {
    Qry_Style().Exec_RemoveDrawTracker();
    return true;
  }
  int cursor = 0;
  if ((Qry_EditState() & kEditStateFirst) != 0)
    cursor = kFirstStateCursor;
  else if ((Qry_EditState() & kEditStateSecond) != 0)
    cursor = kSecondStateCursor;
  else
    cursor = tracker->Qry_State() != 0 ? Qry_HoverCursor() : Qry_MoveCursor();
  if (event.context != nullptr)
    event.context->OfferCursor(cursor, kCreateCursorPriority);
  return false;
}

bool kCfWrap::Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag)
{
  if (Qry_FigureKind() == "crwalk") {
    m_closedFlags |= kSnapToStreetBdr;
    Exec_FitToPathLayer(machine);
  } else if (dynamic_cast<const cfCirc*>(m_figure.get()) != nullptr) {
    // A circle drawn with the mouse is kept as an ellipse with equal axes.
    if (std::unique_ptr<closedFigure> ellipse = m_figure->ToEllipse())
      m_figure = std::move(ellipse);
    Exec_ResetHandles();
  }
  return kShape::Exec_FinishCreate(event, machine, flag);
}

void kCfWrap::Exec_FitToPathLayer(ICmdMachine& machine)
{
  if (!m_figure)
    return;
  IEditingLayer* layer = machine.Qry_IdPath().empty() ? nullptr : machine.Qry_PathLayer();
  m_figure->Exec_FitToShapes(dynamic_cast<CObject*>(layer));
}
