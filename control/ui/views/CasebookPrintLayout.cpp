/*
 * Builds a casebook's print pages without a view and lends the resulting workbook to the
 * validation report's visitor. The workbook comes from a job local to the call, so a visitor must
 * not keep the reference.
 */
#include "control/ui/views/CasebookPrintLayout.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/reports/CasebookValidationReport.h"
#include "control/ui/views/kPrintContext.h"
#include "drawing/workbook/kWrkBk.h"

#include <functional>

namespace {
bool VisitPrintLayout(CCasebookDoc& casebook, const std::function<void(kWrkBk& printWorkbook)>& visit)
{
  auto* workbook = dynamic_cast<kWrkBk*>(casebook.GetWrkBk());
  if (!workbook)
    return false;
  // A job without a view: it only builds the pages.
  kPrintContext context(nullptr, &casebook, workbook, 0, 0);
  if (!context.Exec_BuildPages().m_ok || !context.printWorkbook)
    return false;
  visit(*context.printWorkbook);
  return true;
}

using LayoutVisitor = bool (*)(CCasebookDoc&, const std::function<void(kWrkBk&)>&);
}  // namespace

void InstallCasebookPrintLayout()
{
  SetPrintLayoutWorkbookVisitor(&VisitPrintLayout);
}

bool IsCasebookPrintLayoutInstalled()
{
  const PrintLayoutWorkbookVisitor visitor = GetPrintLayoutWorkbookVisitor();
  // target() finds the function only when the type matches exactly, so LayoutVisitor must change
  // along with VisitPrintLayout's signature.
  const LayoutVisitor* installed = visitor.target<LayoutVisitor>();
  return installed != nullptr && *installed == &VisitPrintLayout;
}
