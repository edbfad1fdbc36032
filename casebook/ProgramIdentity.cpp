/*
 * Answers identity queries afresh on each call. Product name and version fall back separately,
 * when no globals are registered or their text is empty; the capability mask is a class constant
 * and needs no globals.
 */
#include "casebook/ProgramIdentity.h"

#include "core/base/ProductIdentity.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

std::string ProgramProductName()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals && !globals->GetProductName().empty() ? globals->GetProductName() : std::string(kProductName);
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
