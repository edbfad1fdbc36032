#include "reslib/CurrentResourceLibrary.h"

#include <mutex>
#include <utility>

namespace {

struct Slot {
  std::mutex mutex;
  std::shared_ptr<const ResourceLibrary> library;
};

Slot& TheSlot()
{
  static Slot slot;
  return slot;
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
