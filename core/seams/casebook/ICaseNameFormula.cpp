/*
 * Holds the installed name formula as a shared pointer in a file-local slot.
 */
#include "core/seams/casebook/ICaseNameFormula.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<std::shared_ptr<ICaseNameFormula>> gCaseNameFormula;
}  // namespace

std::shared_ptr<ICaseNameFormula> InstallCaseNameFormula(std::shared_ptr<ICaseNameFormula> formula)
{
  return gCaseNameFormula.Exchange(std::move(formula));
}

std::shared_ptr<ICaseNameFormula> GetCaseNameFormula()
{
  // The caller shares ownership, so its formula stays alive even if another is installed
  // meanwhile.
  return gCaseNameFormula.Get();
}
