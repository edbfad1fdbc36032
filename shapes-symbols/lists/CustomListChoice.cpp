/*
 * Ticks become links before the markers are synchronised, because the synchronisation reads those
 * links: it finds or creates markers for links without a callout id and removes markers left
 * without links. The refresh command runs last, so it meets the final set of markers.
 */
#include "shapes-symbols/lists/CustomListChoice.h"

#include "core/commands/DrawingCommands.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes-symbols/lists/kCustomListMarker.h"

namespace {}  // namespace

void Exec_ConfirmCustomListChoice(kDrawing& drawing, kLayer& layer, kShape& shape, kCustomListColl& lists,
                                  const kCustomList& list, const std::vector<bool>& ticked, kDrawWndContext* context)
{
  const auto& items = list.Qry_Items().Qry_Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With three items and one tick that is true, item 0 is linked and items 1 and 2 are unlinked.
    if (i < ticked.size() && ticked[i])
      lists.Exec_LinkItem(drawing.Qry_Id(), layer, shape, list, *items[i]);
    else
      lists.Exec_UnlinkItem(drawing.Qry_Id(), layer, shape, list, *items[i]);
  }
  // A form page shows no markers; its links still change.
  if (drawing.Qry_SceneType() != kDrawing::kSceneForm)
    SyncCustomListMarkers(drawing, lists);
  event_cmd refresh(Commands::kRefreshMarkers, context);
  drawing.Exec_Command(refresh);
}
