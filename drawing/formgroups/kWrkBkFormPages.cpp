/*
 * Brings a workbook's forms up to date in three passes: rows or entries and formulas, then the
 * values pushed into the formulas, then the enable rules.
 */
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

namespace wrkbk_form_pages {}  // namespace wrkbk_form_pages

int kWrkBk::Exec_RecalcFormPagesOf(ICasebookDocument* document)
{
  // A true result ends the work with 0, before the document's type is examined.
  if (RecalcFormPages(*this, document))
    return 0;
  const int type = CasebookDocType(document);
  if (type != kDocTypeFormCasebook)
    return type;
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  for (kDrawing* form : forms) {
    if (form->Qry_HasDynamicRows()) {
      kFormHelper& helper = *form->GetFormHelper();
      std::vector<kShape*> rowItems;
      form->Qry_FormRows(rowItems);
      std::vector<kFormRowHelper*> rows;
      // Rows come from the helper's built rows only when the form already has row items.
      if (rowItems.empty())
        helper.Qry_Rows(rows);
      else
        helper.Qry_BuiltRows(rows);
      const int count = static_cast<int>(rows.size());
      for (int i = 0; i < count; ++i)
        rows[i]->Exec_Number(*form, i, count);
      form->SetPropertyInt(kPropDrawingRowCount, count);
    } else {
      form->Exec_RecalcFormEntry();
    }
    form->Exec_BuildFormulas(document, this);
  }
  // A separate pass, so that all forms have their formulas before the first value is pushed.
  for (kDrawing* form : forms)
    form->Exec_PushValuesToFormulas(document, this);
  for (kDrawing* form : forms) {
    kParentResources resources(document, this, form, nullptr, nullptr);
    form->Exec_ApplyEnableRules(resources);
  }
  return type;
}
