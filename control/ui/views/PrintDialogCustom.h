#pragma once
// The casebook's own print dialog over a print job: it lists the job's pages for the user to tick,
// writes the job's page selection and mode, and keeps the printer's orientation. The window layer
// installs its maker at start-up; without one, a print through the dialog cannot start.

#include "print/PrinterHelpers.h"

#include <functional>
#include <memory>
#include <optional>

class kPrintContext;

class IPrintDialogCustom {
public:
  virtual ~IPrintDialogCustom() = default;
  // Shows the dialog; true when the user chose to print.
  virtual bool DoModal() = 0;
  // The orientation of the printer's setup the dialog holds (1 portrait, 2 landscape).
  virtual int Qry_Orientation() const = 0;
  virtual void SetOrientation(int orientation) = 0;
  // The printer the user chose to print on, with its copies and collation; nothing leaves the job on
  // the application's printer.
  virtual std::optional<PrinterSetup> Qry_PrinterSetup() const { return std::nullopt; }
};

// The dialog over the job, or null when it cannot be made.
using PrintDialogMaker = std::function<std::unique_ptr<IPrintDialogCustom>(kPrintContext& context)>;
// Installs the maker and returns the one it replaces.
PrintDialogMaker InstallPrintDialogMaker(PrintDialogMaker maker);
PrintDialogMaker GetPrintDialogMaker();
// The installed maker's dialog; null without a maker.
std::unique_ptr<IPrintDialogCustom> MakePrintDialogCustom(kPrintContext& context);
