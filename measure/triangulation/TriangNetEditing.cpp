/*
 * Runs the dialog between matched changes to the shown net. Before it, the undo snapshot and
 * working copy are taken, then the net is marked as editing and its handle cache dropped;
 * afterwards mark and highlight are cleared on OK and Cancel alike. Only on OK does the copy
 * replace the net and the snapshot go to the command machine.
 */
#include "measure/triangulation/TriangNetEditing.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"

#include <memory>

namespace {
constexpr UINT kNetEditTitle = 5126;  // "Edit Measurements"

SRect NetRepaintBounds(const kTriangNet& net, SDC* dc)
{
  return dc != nullptr ? net.Qry_InvalidBounds(*dc, 0) : net.Qry_Bounds();
}

void RepaintNet(kDrawWndContext* context, const SRect& bounds)
{
  if (context != nullptr)
    context->InvalidateWorldRect(bounds);
}

void ClearHighlight(kTriangNet& net)
{
  net.SetProperty(kTriangNet::kPropHighlightFirst, {});
  net.SetProperty(kTriangNet::kPropHighlightSecond, {});
}
}  // namespace

void EditTriangNetMeasurements(kTriangNet& net, event_cmd& event, ICmdMachine& machine,
                               const TriangNetDialogRunner& runDialog)
{
  if (!runDialog)
    return;
  // Comes before the editing mark and the highlight change, so undo data holds the net as the
  // command found it. An empty snapshot ends the command with the net unchanged.
  GlobalBlock snapshot = SaveObjectToGlobalMem(net);
  if (!snapshot)
    return;
  kDrawWndContext* context = event.context;
  SDC* dc = Qry_EventDC(context);
  const auto copy = std::make_unique<kTriangNet>(net);
  // The working copy carries no highlight into the net on OK.
  ClearHighlight(*copy);
  // While editing the net draws the highlight and no grips.
  net.SetEditing(1);
  // Kept for a second repaint after the dialog: the net may have moved or shrunk on OK, and its
  // new bounds would miss the old area.
  const SRect first = NetRepaintBounds(net, dc);
  net.Qry_Style().Exec_RemoveHandleCache();
  RepaintNet(context, first);

  const kDgmScale scale = dc != nullptr ? dc->Qry_Scale() : kDgmScale();
  const kGlobals* globals = GetCurrentGlobals();
  const bool metric = globals != nullptr && globals->IsMetric();
  ClearHighlight(net);
  const bool ok = runDialog(net, *copy, context, scale, metric);

  // Measured while the highlight is still set, so the area it covers is repainted once it is gone.
  RepaintNet(context, NetRepaintBounds(net, dc));
  ClearHighlight(net);
  net.SetEditing(0);
  if (dc != nullptr)
    net.Qry_Style().Exec_EnsureHandleCache(net, *dc);
  RepaintNet(context, first);
  if (!ok)
    return;
  net = *copy;
  RepaintNet(context, NetRepaintBounds(net, dc));
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kNetEditTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
