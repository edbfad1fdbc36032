/*
 * Keeps the installed template saver in one slot and forwards save requests to it, answering false
 * when the slot is empty.
 */
#include "core/seams/libraries/DrawingTemplateSaver.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<DrawingTemplateSaver> gDrawingTemplateSaver;
}  // namespace

DrawingTemplateSaver InstallDrawingTemplateSaver(DrawingTemplateSaver saver)
{
  return gDrawingTemplateSaver.Exchange(std::move(saver));
}

DrawingTemplateSaver GetDrawingTemplateSaver()
{
  return gDrawingTemplateSaver.Get();
}

bool SaveDrawingTemplate(IDrawing& diagram, const std::string& path, const std::string& metadata, int replace,
                         bool showDialog)
{
  const DrawingTemplateSaver saver = gDrawingTemplateSaver.Get();
  // The test must come first, because calling an empty std::function throws
  // std::bad_function_call.
  return saver && saver(diagram, path, metadata, replace, showDialog);
}
