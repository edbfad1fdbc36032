/*
 * Keeps the installed dialog maker in one shared slot and makes print dialogs through it.
 */
#include "control/ui/views/PrintDialogCustom.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<PrintDialogMaker> gPrintDialogMaker;
}  // namespace

PrintDialogMaker InstallPrintDialogMaker(PrintDialogMaker maker)
{
  return gPrintDialogMaker.Exchange(std::move(maker));
}

PrintDialogMaker GetPrintDialogMaker()
{
  return gPrintDialogMaker.Get();
}

std::unique_ptr<IPrintDialogCustom> MakePrintDialogCustom(kPrintContext& context)
{
  const PrintDialogMaker maker = gPrintDialogMaker.Get();
  // Calling an empty std::function throws, so a missing maker is answered with null instead.
  return maker ? maker(context) : nullptr;
}
