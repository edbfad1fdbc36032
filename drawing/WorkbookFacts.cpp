/*
 * Reads two facts from a drawing's properties; an empty priority text gives nullopt, so no
 * priority stays distinct from 0.
 */
#include "drawing/WorkbookFacts.h"

#include "core/base/StringHelpers.h"
#include "drawing/kDrawing.h"

bool IsForm(const kDrawing& drawing)
{
  return drawing.Qry_PropertyInt(kDrawing::kPropSceneType) == kDrawing::kSceneForm;
}

std::optional<double> FormPriority(const kDrawing& drawing)
{
  const std::string text = drawing.Qry_Property(WorkbookProp::kFormOrderPrio);
  if (text.empty())
    return std::nullopt;
  return AtofClassic(text);
}
