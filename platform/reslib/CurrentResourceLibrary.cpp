#include "reslib/CurrentResourceLibrary.h"

#include <mutex>
#include <utility>

namespace {

struct Slot {
  std::mutex mutex;
  std::shared_ptr<const ResourceLibrary> library;
};

// Built before any code runs and destroyed among the static objects of the library that holds it,
// after a teardown registered once that library has loaded: the teardown can still clear it. (A slot
// built on first use would be destroyed before a teardown registered earlier.)
constinit Slot g_slot;

Slot& TheSlot()
{
  return g_slot;
}

}  // namespace

std::shared_ptr<const ResourceLibrary> CurrentResourceLibrary()
{
  Slot& slot = TheSlot();
  std::lock_guard lock(slot.mutex);
  return slot.library;
}

std::shared_ptr<const ResourceLibrary> SetCurrentResourceLibrary(std::shared_ptr<const ResourceLibrary> library)
{
  Slot& slot = TheSlot();
  std::lock_guard lock(slot.mutex);
  return std::exchange(slot.library, std::move(library));
}
