#pragma once
// What the component tests share: a straight axis along x and archive round trips of objects.

#include "afx/CArchive.h"
#include "geometry/figures/outline/olLn.h"
#include "streets/stripes/tests/StripeTestSupport.h"

#include <memory>
#include <vector>

// From (0, 0) to (1000, 0).
inline olLn StraightAxis()
{
  return olLn(SPoint(0, 0), SPoint(1000, 0));
}

// The object with its class record.
inline std::vector<BYTE> StoredObject(const CObject& object)
{
  return StoredBytes([&](CArchive& ar) { ar.WriteObject(&object); });
}

// The object that the bytes hold, read with the owning read.
template <class T>
std::unique_ptr<T> LoadedObject(const std::vector<BYTE>& bytes)
{
  std::unique_ptr<T> read;
  LoadBytes(bytes, [&](CArchive& ar) { read = ReadOwned<T>(ar); });
  return read;
}

// The bytes appended after each other.
inline std::vector<BYTE> Joined(std::initializer_list<std::vector<BYTE>> parts)
{
  std::vector<BYTE> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}
