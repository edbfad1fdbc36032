/*
 * Records the view or selects a shape, and reverses that through the drawing or the window's
 * device context. Selecting stores nothing, so its undo cannot bring back an earlier selection.
 * Zooming stores the view before it asks for the change, and undo sets the mapping directly.
 */
#include "drawing/shapecommands/kCmdShapeView.h"

#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "drawing/commands/ICmdDrawing.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"

#include <utility>

IMPLEMENT_DYNAMIC(kCmdSelectShape, kCmd)
IMPLEMENT_DYNAMIC(kCmdZoom, kCmd)

kCmdSelectShape::kCmdSelectShape(ICmdDrawing* drawing, std::vector<DWORD> path)
    : kCmd(drawing, std::move(path), 0, std::string())
{}

int kCmdSelectShape::Exec_Do(kDrawWndContext& context)
{
  if (Qry_Drawing() != nullptr)
    Qry_Drawing()->Exec_SelectOnly(Qry_Path(), context);
  return 1;
}

void kCmdSelectShape::Exec_Undo(kDrawWndContext& context)
{
  if (Qry_Drawing() != nullptr)
    Qry_Drawing()->Exec_DeselectAll(context);
}

kCmdZoom::kCmdZoom(ICmdDrawing* drawing, std::vector<DWORD> path)
    : kCmd(drawing, std::move(path), Commands::kZoomToFit, std::string())
{}

int kCmdZoom::Exec_Do(kDrawWndContext& context)
{
  // Read before the message is posted, while the old view still holds. Without a device context
  // the earlier values stay, at first a zoom of 1.0.
  if (SDC* dc = Qry_EventDC(&context)) {
    m_zoom = dc->Qry_Zoom();
    m_centre = dc->DeviceToWorld(context.Qry_ClientRect()).Qry_Center();
  }
  context.PostMessage(Messages::kCommand, m_command, 0);
  return 1;
}

void kCmdZoom::Exec_Undo(kDrawWndContext& context)
{
  SDC* dc = Qry_EventDC(&context);
  if (dc == nullptr)
    return;
  // A stored 2000000 gives 1.0, while exactly 1000000 is kept.
  const double zoom = m_zoom > kLargestZoom ? 1.0 : m_zoom;
  dc->Exec_SetMappingAtZoom(context.Qry_ClientRect(), zoom, m_centre);
  context.InvalidateWindow();
}
