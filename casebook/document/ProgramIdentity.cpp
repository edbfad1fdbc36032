/*
 * Answers what the program is called and whether its forms are locked. Names and version come from
 * the current globals, with the built-in constants standing in while there are no globals or their
 * text is empty. The forms lock is answered by a replaceable query held in one slot for the whole
 * program.
 */
#include "casebook/document/ProgramIdentity.h"

#include "core/base/ProductIdentity.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<FormsLockQuery> gFormsLock;
}  // namespace

FormsLockQuery SetFormsLockQuery(FormsLockQuery services)
{
  // Returns the query that was replaced, so a caller can put it back later.
  return gFormsLock.Exchange(std::move(services));
}

FormsLockQuery GetFormsLockQuery()
{
  return gFormsLock.Get();
}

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
  // The mask is a constant of the class, so it needs no loaded globals.
  return static_cast<std::uint32_t>(kGlobals::kCapabilityMask);
}

bool IsFormsLockOn()
{
  const FormsLockQuery query = gFormsLock.Get();
  // With no query installed the lock counts as off.
  return query && query();
}
