/*
 * Registers a callback through which the workbook layer has a casebook document build a form from
 * XML without knowing its class.
 */
#include "casebook/document/CasebookFormBuilderStartup.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/seams/casebook/CasebookFormBuilder.h"
#include "core/seams/model/IDrawing.h"

void InstallCasebookFormBuilder()
{
  // The argument selects the seam's overload, not this function again.
  InstallCasebookFormBuilder(
      [](ICasebookDocument& document, const std::string& formName, XmlCursor& xml) -> std::unique_ptr<IDrawing> {
        auto* casebook = dynamic_cast<CCasebookDoc*>(&document);
        return casebook ? casebook->CreateFormFromXml(formName, xml) : nullptr;
      });
}
