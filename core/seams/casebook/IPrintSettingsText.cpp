/*
 * Keeps one maker in a file-local slot and calls it for each new settings object, which the caller
 * then owns.
 */
#include "core/seams/casebook/IPrintSettingsText.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<PrintSettingsTextMaker> gPrintSettingsTextMaker;
}  // namespace

PrintSettingsTextMaker InstallPrintSettingsTextMaker(PrintSettingsTextMaker maker)
{
  return gPrintSettingsTextMaker.Exchange(std::move(maker));
}

PrintSettingsTextMaker GetPrintSettingsTextMaker()
{
  return gPrintSettingsTextMaker.Get();
}

std::unique_ptr<IPrintSettingsText> MakePrintSettingsText()
{
  // Testing and calling the same local copy means a maker swapped in between cannot turn the call
  // into one on an empty function.
  const PrintSettingsTextMaker maker = gPrintSettingsTextMaker.Get();
  return maker ? maker() : nullptr;
}
