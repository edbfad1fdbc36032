/*
 * Owns the open presentations through pointers, so a reference handed out stays valid while others
 * are opened or closed.
 */
#include "office/presentation/Presentations.h"

#include "office/package/PackageError.h"

#include <string>

namespace office {

Presentation& Presentations::Open(const std::filesystem::path& path)
{
  return *m_items.emplace_back(Presentation::Open(path));
}

Presentation& Presentations::Item(int index) const
{
  if (index < 1 || index > Count())
    throw PackageError("There is no presentation " + std::to_string(index) + ".");
  return *m_items[static_cast<std::size_t>(index - 1)];
}

void Presentations::Close(const Presentation& presentation)
{
  // Matches by address, so a presentation that is not listed changes nothing.
  std::erase_if(m_items, [&](const auto& item) { return item.get() == &presentation; });
}

}  // namespace office
