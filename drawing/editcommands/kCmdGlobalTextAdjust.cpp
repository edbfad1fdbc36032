/*
 * Scales the texts of a whole drawing in one step and can take them back exactly. Exec_Do first
 * records the font heights in m_heights, keyed by id path, and then broadcasts the factor as a
 * string. Exec_Undo walks that map and looks each object up again by its path, so no pointers are
 * held between the runs.
 */
#include "drawing/editcommands/kCmdGlobalTextAdjust.h"

#include "core/commands/DrawingCommands.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <utility>

IMPLEMENT_DYNAMIC(kCmdGlobalTextAdjust, kCmd)

namespace global_text_adjust {
// The font height of the object's text component, under the object's path; nothing without one.
void NoteHeight(kShape& object, const std::vector<DWORD>& path, std::map<std::vector<DWORD>, std::int32_t>& heights)
{
  // The height is kept with its sign, since a LOGFONT height may be negative, and goes back
  // unchanged on undo.
  if (const ksText* text = object.Qry_Style().Qry_Text())
    heights[path] = text->Qry_LogFont().lfHeight;
}

// The drawing's own text, each layer's and each member's, by their paths (empty for the drawing).
std::map<std::vector<DWORD>, std::int32_t> NoteHeights(kShape& drawingObject)
{
  // For a layer with id 3 that holds a shape with id 12 the keys are {}, {3} and {3, 12}. The map
  // sorts a path before its extensions, so undo handles the drawing first and a layer before its
  // shapes.
  std::map<std::vector<DWORD>, std::int32_t> heights;
  NoteHeight(drawingObject, {}, heights);
  auto* drawing = dynamic_cast<kDrawing*>(&drawingObject);
  if (drawing == nullptr)
    return heights;
  for (const auto& member : drawing->Qry_Layers().Qry_Members()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr)
      continue;
    NoteHeight(*layer, {layer->Qry_Id()}, heights);
    for (const auto& shape : layer->Qry_Shapes().Qry_Members())
      NoteHeight(*shape, {layer->Qry_Id(), shape->Qry_Id()}, heights);
  }
  return heights;
}
}  // namespace global_text_adjust

kCmdGlobalTextAdjust::kCmdGlobalTextAdjust(ICmdDrawing* drawing, std::vector<DWORD> path, UINT command,
                                           UINT descriptionId, const std::string& description)
    : kCmd(drawing, std::move(path), descriptionId, description), m_command(static_cast<std::int32_t>(command))
{}

int kCmdGlobalTextAdjust::Exec_Do(kDrawWndContext& context)
{
  // A command with a non-empty path still reports 1 but notes no heights; Exec_Undo has the same
  // guard.
  if (Qry_Drawing() == nullptr || !Qry_Path().empty())
    return 1;
  kShape& drawing = Qry_Drawing()->Qry_Object();
  // Must come before the broadcast, which changes the heights. The map is replaced on each run, so
  // a redo notes the heights it finds then.
  m_heights = global_text_adjust::NoteHeights(drawing);
  kBroadcastResources resources(&context);
  drawing.Ntfy_broadcast("TxtSize",
                         m_command == static_cast<std::int32_t>(Commands::kLargerText) ? kGrowFactor : kShrinkFactor,
                         resources);
  // The sizes are final only now, so the parts take over the style after the broadcast.
  drawing.Exec_ApplyStyleToParts();
  context.InvalidateWindow();
  return 1;
}

void kCmdGlobalTextAdjust::Exec_Undo(kDrawWndContext& context)
{
  if (Qry_Drawing() == nullptr || !Qry_Path().empty())
    return;
  kShape& drawing = Qry_Drawing()->Qry_Object();
  // An object that is gone, or has no text any more, is skipped and the others are still restored.
  // Only the height is written, so other text properties keep their present values.
  for (const auto& [path, height] : m_heights) {
    kShape* object = drawing.Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
    ksText* text = object != nullptr ? object->Qry_Style().Qry_Text() : nullptr;
    if (text == nullptr)
      continue;
    text->SetFontHeight(height);
    object->Exec_ResetHandles();
  }
  // Done once after the loop, when the heights are all back.
  drawing.Exec_ApplyStyleToParts();
  context.InvalidateWindow();
}
