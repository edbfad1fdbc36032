/*
 * Keeps the installed indicator in one slot and brackets a scope with its show and hide calls.
 */
#include "core/seams/desktop/BusyIndicator.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {

ServiceSlot<BusyIndicator>& Slot()
{
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static ServiceSlot<BusyIndicator> slot;
  return slot;
}

}  // namespace

BusyIndicator SetBusyIndicator(BusyIndicator indicator)
{
  return Slot().Exchange(std::move(indicator));
}

BusyIndicator GetBusyIndicator()
{
  return Slot().Get();
}

ScopedBusyIndicator::ScopedBusyIndicator(bool show)
{
  // The copy is kept so that the destructor hides through the same function that showed, even if
  // another is installed meanwhile; with false it stays empty and neither call happens.
  if (show)
    m_indicator = Slot().Get();
  if (m_indicator)
    m_indicator(true);
}

ScopedBusyIndicator::~ScopedBusyIndicator()
{
  if (m_indicator)
    m_indicator(false);
}
