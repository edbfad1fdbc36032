/*
 * Runs a caller-supplied sheet on a copy of the line and commits the result. The snapshot and the
 * old bounds are taken first, while the line still has its former state. A false answer from the
 * sheet returns before the line is assigned; otherwise the copy is assigned, both areas are
 * invalidated and the snapshot goes to the command machine.
 */
#include "measure/stations/StationLineEditing.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"
#include "shapes/stations/kStationLn.h"

#include <memory>

namespace {
constexpr UINT kEditMeasurementsTitle = 5126;  // "Edit Measurements"

SRect RepaintBounds(const kStationLn& line, SDC* dc)
{
  return dc != nullptr ? line.Qry_InvalidBounds(*dc, 0) : line.Qry_Bounds();
}
}  // namespace

void EditStationLineMeasurements(kStationLn& line, event_cmd& event, ICmdMachine& machine,
                                 const StationLineSheetRunner& runSheet)
{
  if (!runSheet)
    return;
  // Taken before the sheet runs because the request needs the state to return to; without a
  // snapshot no edit is started.
  GlobalBlock snapshot = SaveObjectToGlobalMem(line);
  if (!snapshot)
    return;
  SDC* dc = Qry_EventDC(event.context);
  const SRect before = RepaintBounds(line, dc);
  const kDgmScale scale = dc != nullptr ? dc->Qry_Scale() : kDgmScale();
  const kGlobals* globals = GetCurrentGlobals();
  const bool metric = globals != nullptr && globals->IsMetric();
  const auto copy = std::make_unique<kStationLn>(line);
  if (!runSheet(*copy, scale, metric))
    return;
  line = *copy;
  if (event.context != nullptr) {
    event.context->InvalidateWorldRect(before);
    // The bounds are computed anew after the assignment, so a moved line is cleared at its old
    // place and drawn at its new one.
    event.context->InvalidateWorldRect(RepaintBounds(line, dc));
  }
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kEditMeasurementsTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
