/*
 * Reacts when a page of a form casebook is shown: on a row refresh it first has the form helper
 * keep an empty last row, then sends "FormReady" to the document's scripts.
 */
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/IDocScripts.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"

void kDrawing::Ntfy_FormEntryShown(kDrawWndContext& context)
{
  ICasebookDocument* document = context.Qry_Document();
  if (CasebookDocType(document) != kDocTypeFormCasebook)
    return;
  if (context.Qry_RowRefresh() && Qry_HasDynamicRows())
    GetFormHelper()->Exec_EnsureEmptyLastRow(context);
  // Without initialized scripts no event goes out, but the row step above has already taken
  // effect.
  if (!document->Exec_InitDocScripts())
    return;
  if (IDocScripts* scripts = document->GetScriptMgr())
    scripts->Exec_SendEvent("FormReady",
                            std::make_shared<kParentResources>(document, document->GetWrkBk(), this, nullptr, nullptr));
}
