#include "ui/printing/CasebookPrintDialog.h"

#include "control/ui/views/kPrintContext.h"
#include "measure/ui/printing/WxPrintSetupDialogs.h"
#include "ui/printing/CPrintDialogCustom.h"
#include "ui/printing/SystemPrintStep.h"

#include <algorithm>
#include <wx/cmndata.h>

bool CasebookPrintDialog::DoModal()
{
  {
    CPrintDialogCustom pages(m_context);
    if (pages.Create(m_parent) && pages.ShowModal() != wxID_OK)
      return false;
  }
  m_setup = ChoosePrinter();
  return m_setup.has_value();
}

std::optional<PrinterSetup> CasebookPrintDialog::ChoosePrinter() const
{
  wxPrintDialogData data(ToPrintData(std::nullopt));
  // The pages are chosen already: the system's dialog offers no range, no selection and no file.
  data.EnablePageNumbers(false);
  data.EnableSelection(false);
  data.EnablePrintToFile(false);
  // The pages that print, numbered from 1: the selection when there is one, else every page.
  const auto count =
      static_cast<int>(m_context.selectedPageIds.empty() ? m_context.pageIds.size() : m_context.selectedPageIds.size());
  data.SetMinPage(1);
  data.SetMaxPage(count);
  data.SetFromPage(1);
  data.SetToPage(count);
  if (!RunSystemPrintStep(m_parent, data))
    return std::nullopt;
  std::optional<PrinterSetup> setup = FromPrintData(data.GetPrintData());
  // The copies and their collation are the dialog's, kept beside its print data.
  if (setup) {
    setup->copies = std::max(1, data.GetNoCopies());
    setup->collate = data.GetCollate();
  }
  return setup;
}

int CasebookPrintDialog::Qry_Orientation() const
{
  return m_setup ? m_setup->orientation : 1;
}

void CasebookPrintDialog::SetOrientation(int orientation)
{
  if (m_setup)
    m_setup->orientation = orientation;
}
