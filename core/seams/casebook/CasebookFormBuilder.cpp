/*
 * Holds the installed form builder in a file-local slot and passes form requests on to it.
 */
#include "core/seams/casebook/CasebookFormBuilder.h"

#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<CasebookFormBuilder> gCasebookFormBuilder;
}  // namespace

CasebookFormBuilder InstallCasebookFormBuilder(CasebookFormBuilder builder)
{
  return gCasebookFormBuilder.Exchange(std::move(builder));
}

CasebookFormBuilder GetCasebookFormBuilder()
{
  return gCasebookFormBuilder.Get();
}

// Destroying a unique_ptr<IDrawing> needs the complete type, hence the include of IDrawing.h.
std::unique_ptr<IDrawing> BuildCasebookForm(ICasebookDocument& document, const std::string& formName, XmlCursor& xml)
{
  const CasebookFormBuilder build = gCasebookFormBuilder.Get();
  // Calling an empty std::function would throw, so it is tested first.
  return build ? build(document, formName, xml) : nullptr;
}
