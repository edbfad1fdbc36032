#pragma once
// One element of the directory tree held in memory: the root, a storage or a stream.

#include "storage/Clsid.h"
#include "storage/Content.h"
#include "storage/ElementName.h"
#include "storage/ElementStat.h"

#include <map>
#include <memory>
#include <string>

namespace storage {

struct Node {
  std::u16string name;
  ElementType type = ElementType::Stream;
  Clsid clsid;
  std::uint32_t stateBits = 0;
  std::uint64_t created = 0;
  std::uint64_t modified = 0;
  std::map<std::u16string, std::shared_ptr<Node>, ElementNameLess> children;  // tree order
  Content content;
  // Set when the element is destroyed or reverted; handles to it then answer Reverted.
  bool detached = false;

  bool IsStorage() const { return type != ElementType::Stream; }
  // A deep copy; stream bytes still in an image are shared, not read.
  std::shared_ptr<Node> Clone() const;
  // Detaches this element and everything below it.
  void Detach();
  // Whether other is this element or one below it.
  bool Contains(const Node* other) const;
  ElementStat Stat() const;
};

// The current time as a FILETIME (100 ns ticks since 1601-01-01 UTC).
std::uint64_t FileTimeNow();

}  // namespace storage
