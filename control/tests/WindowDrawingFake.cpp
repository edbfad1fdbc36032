/*
 * Answers the drawing windows from fields a test has set and keeps what they passed in for later
 * checks. Mouse, drag and paint calls are recorded first, and only then do the set answers or
 * callbacks act on the event, context or device context. Optional answers that are not set make
 * their query return false and leave the output argument alone.
 */
#include "control/tests/WindowDrawingFake.h"

#include "drawing/iconlayers/kIconToolTip.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/kShape.h"

namespace control_test {

void WindowDrawingFake::Ntfy_inputEvent(event_mouse& event)
{
  // Copied before the snap below, so the record shows the point as the window delivered it.
  mouse.push_back({event.kind, event.keyFlags, event.point, event.anchor});
  if (snapTo)
    event.SetSnapPoint(*snapTo);
  // Zero means no cursor is asked for, so the context's cursor is left alone.
  if (cursorOnEvent != 0)
    event.context->SetCursor(cursorOnEvent);
  if (event.kind == menuOnKind)
    event.context->SetContextMenu(menu, event.point);
  // The function is called for each mouse event, so the context gets a new object each time.
  if (highlight)
    event.context->SetHighlight(highlight());
  if (dragData)
    event.context->SetDragData(dragData->format, dragData->block);
}

void WindowDrawingFake::Ntfy_keyboardEvent(event_keyboard& event)
{
  keys.push_back({event.kind, event.code});
}

int WindowDrawingFake::Exec_Command(event_cmd& event)
{
  commands.push_back({event.command, event.texts, event.Qry_Point()});
  return 1;
}

int WindowDrawingFake::Ntfy_OLEDrag(event_OLEDrag& event)
{
  drags.push_back({event.Qry_Phase(), event.Qry_Point(), event.Qry_Shape(), event.Qry_Cmd(), event.texts});
  // The callback may change the event for the window to read back; the record above keeps the
  // values from before.
  if (onDrag)
    onDrag(event);
  return 1;
}

bool WindowDrawingFake::Exec_ApplyDropStyle(kShape& shape)
{
  // Without an active layer the shape is neither recorded nor styled, and the caller gets false.
  if (!activeLayer)
    return false;
  styled.push_back(&shape);
  if (dropStyle)
    dropStyle(shape);
  return true;
}

std::unique_ptr<kShape> WindowDrawingFake::Exec_NewDimensionLine()
{
  return activeLayer && dimensionLine ? dimensionLine() : nullptr;
}

IWindowDrawing::StreetSnap WindowDrawingFake::Qry_StreetSnap(const std::vector<DWORD>& path, const SPoint&)
{
  // The path is only recorded; the answer is the same street for any path or point.
  streetPaths.push_back(path);
  return street;
}

bool WindowDrawingFake::Qry_CommandState(UINT command, std::string& text)
{
  const auto found = commandStates.find(command);
  if (found == commandStates.end())
    return false;
  text = found->second.second;
  // A command can be listed with false, in which case its text is still filled in. An unlisted one
  // returns false above with text unchanged.
  return found->second.first;
}

bool WindowDrawingFake::Qry_ActiveTool(ActiveTool& answer)
{
  if (!tool)
    return false;
  answer = *tool;
  return true;
}

bool WindowDrawingFake::Qry_SelectionBounds(SRect& answer)
{
  if (!selection)
    return false;
  answer = *selection;
  return true;
}

void WindowDrawingFake::Qry_PageSize(double& width, double& height)
{
  width = pageWidth;
  height = pageHeight;
}

DWORD WindowDrawingFake::Qry_Flag(int flagSet, DWORD mask)
{
  // Only set 2 is backed by a field. With flags2 at 6, a mask of 3 gives 2; another set gives 0.
  return flagSet == 2 ? flags2 & mask : 0;
}

void WindowDrawingFake::SetFlag(int flagSet, DWORD mask, bool on)
{
  // Bits outside the mask survive: from 5, switching mask 1 off leaves 4, and switching mask 2 on
  // then gives 6.
  if (flagSet == 2)
    flags2 = on ? flags2 | mask : flags2 & ~mask;
}

void WindowDrawingFake::Ntfy_activeLayer(event_drawWndState& event)
{
  windowStates.push_back(event.kind);
}

void WindowDrawingFake::Exec_LayoutIcons(int width, int height, int columns, int cellSize, SDC&)
{
  layouts.push_back({width, height, columns, cellSize});
}

void WindowDrawingFake::Qry_IconToolTips(std::vector<std::unique_ptr<kIconToolTip>>& tips)
{
  // Counted even when there are no tips, so a test can tell whether the window asked again or kept
  // its earlier answer.
  ++tipQueries;
  for (const IconTip& tip : iconTips)
    tips.push_back(std::make_unique<kIconToolTip>(tip.text, tip.rect, tip.id));
}

bool WindowDrawingFake::Qry_IconBounds(DWORD iconId, SRect& found)
{
  const auto icon = icons.find(iconId);
  if (icon == icons.end())
    return false;
  found = icon->second;
  return true;
}

void WindowDrawingFake::Draw(SDC& dc)
{
  if (paint)
    paint(dc, bounds);
}

void WindowDrawingFake::Draw_IfVisible(SDC& dc, const SRect& clip)
{
  // Recorded whether or not paint is set; Draw, by contrast, records nothing.
  paintedClips.push_back(clip);
  if (paint)
    paint(dc, clip);
}

bool WindowDrawingFake::Qry_FirstShapePath(std::vector<DWORD>& path)
{
  if (firstShapePath.empty())
    return false;
  path = firstShapePath;
  return true;
}

int WindowDrawingFake::Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path)
{
  attribs.push_back({event.Qry_Attrib(), event.integer1, event.integer2, path});
  return 1;
}

kShape* WindowDrawingFake::Qry_ShapeByPath(DWORD layerId, DWORD shapeId)
{
  // Looked up with find, so asking for an unknown pair adds no entry.
  const auto found = shapesByPath.find({layerId, shapeId});
  return found != shapesByPath.end() ? found->second : nullptr;
}

}  // namespace control_test
