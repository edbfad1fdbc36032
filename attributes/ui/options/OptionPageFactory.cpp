/*
 * Holds one process-wide page factory and makes pages through it, falling back to a plain
 * COptionPage.
 */
#include "attributes/ui/options/OptionPageFactory.h"

#include "core/seams/module/ServiceSlot.h"

namespace {

ServiceSlot<OptionPageFactory> gOptionPages;

}  // namespace

OptionPageFactory SetOptionPageFactory(OptionPageFactory factory)
{
  return gOptionPages.Exchange(std::move(factory));
}

OptionPageFactory GetOptionPageFactory()
{
  return gOptionPages.Get();
}

std::unique_ptr<COptionPage> MakeOptionPage(UINT templateId)
{
  const OptionPageFactory factory = gOptionPages.Get();
  // Calling an empty std::function throws, hence the test; a null result also takes the fallback.
  std::unique_ptr<COptionPage> page = factory ? factory(templateId) : nullptr;
  return page ? std::move(page) : std::make_unique<COptionPage>(templateId);
}
