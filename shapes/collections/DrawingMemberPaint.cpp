/*
 * Holds one replaceable paint function and calls it for drawing members, doing nothing while the
 * slot is empty.
 */
#include "shapes/collections/DrawingMemberPaint.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<DrawingMemberPaint> gDrawingMemberPaint;
}  // namespace

DrawingMemberPaint SetDrawingMemberPaint(DrawingMemberPaint services)
{
  return gDrawingMemberPaint.Exchange(std::move(services));
}

DrawingMemberPaint GetDrawingMemberPaint()
{
  return gDrawingMemberPaint.Get();
}

void PaintDrawingMembers(IDrawing& drawing, SDC& dc, const std::string& layerName, const std::vector<DWORD>& ids)
{
  // Calling a local copy keeps the function alive even if it installs another.
  if (const DrawingMemberPaint paint = gDrawingMemberPaint.Get())
    paint(drawing, dc, layerName, ids);
}
