#pragma once
// The presentations this process has open, in the order they were opened.

#include "office/presentation/Presentation.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace office {

class Presentations {
public:
  // An untitled presentation made from the file, listed last; throws PackageError as Presentation::Open
  // does, listing nothing then.
  Presentation& Open(const std::filesystem::path& path);
  int Count() const { return static_cast<int>(m_items.size()); }
  // 1-based; throws PackageError out of range.
  Presentation& Item(int index) const;
  // Releases the presentation; nothing is saved.
  void Close(const Presentation& presentation);
  void CloseAll() { m_items.clear(); }

private:
  std::vector<std::unique_ptr<Presentation>> m_items;
};

}  // namespace office
