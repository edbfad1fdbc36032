#pragma once
// The print dialog a casebook view's print job shows: first the casebook's page dialog
// (CPrintDialogCustom) over the job, then, when the user prints, the system's print step for the
// printer, its copies and their collation. The printer setup chosen there is the one the job prints
// on.

#include "control/ui/views/PrintDialogCustom.h"
#include "print/PrinterHelpers.h"

#include <optional>

class kPrintContext;
class wxWindow;

class CasebookPrintDialog : public IPrintDialogCustom {
public:
  // Works on the job, which outlives the dialog; the dialogs stand over `parent`.
  CasebookPrintDialog(kPrintContext& context, wxWindow* parent) : m_context(context), m_parent(parent) {}

  // True when the user printed in both steps. A page dialog whose layout cannot be shown leaves the
  // job as it was and goes on to the system's step, which prints every page.
  bool DoModal() override;
  int Qry_Orientation() const override;
  void SetOrientation(int orientation) override;
  std::optional<PrinterSetup> Qry_PrinterSetup() const override { return m_setup; }

private:
  // The system's print step over the pages to print; the chosen printer's setup, or nothing when the
  // user cancelled or the printer is unknown.
  std::optional<PrinterSetup> ChoosePrinter() const;

  kPrintContext& m_context;
  wxWindow* m_parent;
  std::optional<PrinterSetup> m_setup;
};
