#pragma once
// What Stat and Enumerate report about one element.

#include "storage/Clsid.h"

#include <cstdint>
#include <string>

namespace storage {

enum class ElementType { Storage = 1, Stream = 2, Root = 5 };

struct ElementStat {
  std::string name;  // UTF-8; the root's is "Root Entry"
  ElementType type = ElementType::Stream;
  std::uint64_t size = 0;  // bytes of a stream; 0 for storages
  Clsid clsid;             // storages only
  std::uint32_t stateBits = 0;
  std::uint64_t created = 0;  // FILETIME: 100 ns ticks since 1601-01-01 UTC, 0 when unset
  std::uint64_t modified = 0;
};

}  // namespace storage
