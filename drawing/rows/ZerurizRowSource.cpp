/*
 * Supplies row templates and form copies from the zeruriz cache of the current globals.
 * InstallZerurizRowSource registers the template function with the row services, which can then
 * call it. Both lookups fail quietly when there are no globals.
 */
#include "drawing/rows/ZerurizRowSource.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"
#include "shapes/shape/kShape.h"

bool TemplateFromZerurizCache(ICasebookDocument* document, const std::string& masterName,
                              const std::string& templateName, std::int32_t anchorY,
                              std::vector<std::unique_ptr<kShape>>& lines,
                              std::vector<std::unique_ptr<kShape>>& entries, std::unique_ptr<kShape>& region)
{
  kGlobals* globals = GetCurrentGlobals();
  if (document == nullptr || globals == nullptr)
    return false;
  DynRowPartArgs args;
  args.first = anchorY;
  std::unique_ptr<IDynRowPart> part;
  // Any result other than 1 counts as failure. The output parameters are untouched on every false
  // return.
  if (globals->GetZerurizCache().Qry_ZerurizRowContent(*document, masterName, templateName, args, part) != 1)
    return false;
  // The zeruriz's drawings are this library's, so their form helpers hand out kDynRowTemplate parts.
  auto* clone = dynamic_cast<kDynRowTemplate*>(part.get());
  if (clone == nullptr)
    return false;
  // `part` still owns the clone and destroys it on return, so the shapes are moved out first.
  lines = std::move(clone->lines);
  entries = std::move(clone->entries);
  region = std::move(clone->region);
  return true;
}

void InstallZerurizRowSource()
{
  InstallRowTemplateSource(TemplateFromZerurizCache);
}

std::unique_ptr<kDrawing> ZerurizFormCopy(ICasebookDocument& document, const std::string& name)
{
  kGlobals* globals = GetCurrentGlobals();
  std::unique_ptr<IDrawing> copy = globals ? globals->GetZerurizCache().Qry_ZerurizFormItem(document, name) : nullptr;
  auto* drawing = dynamic_cast<kDrawing*>(copy.get());
  if (drawing == nullptr)
    return nullptr;
  // Ownership is given up only after the cast has succeeded; on the null return above, `copy`
  // still deletes the drawing.
  copy.release();
  return std::unique_ptr<kDrawing>(drawing);
}
