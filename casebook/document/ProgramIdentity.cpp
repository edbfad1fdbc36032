#include "casebook/document/ProgramIdentity.h"

#include "core/base/ProductIdentity.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

std::string ProgramProductName()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals && !globals->GetProductName().empty() ? globals->GetProductName() : std::string(kProductName);
}

std::string ProgramProductAcronym()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals && !globals->GetProductAcronym().empty() ? globals->GetProductAcronym() : std::string(kProductAcronym);
}

std::string ProgramVersionText()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals && !globals->GetFullVersion().empty() ? globals->GetFullVersion() : std::string(kFullVersionText);
}

std::uint32_t ProgramCapabilityMask()
{
  return static_cast<std::uint32_t>(kGlobals::kCapabilityMask);
}

bool IsFormsLockOn()
{
  const FormsLockQuery query = g_formsLock.Get();
  return query && query();
}
