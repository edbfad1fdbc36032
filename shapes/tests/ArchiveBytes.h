#pragma once
// The bytes a store writes and a load from given bytes, for tests that check archive forms by hand.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <functional>
#include <vector>

namespace archive_bytes {
using Bytes = std::vector<BYTE>;

inline Bytes Stored(const std::function<void(CArchive&)>& store)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  store(ar);
  ar.Close();
  return Bytes(file.Data(), file.Data() + static_cast<std::size_t>(file.GetLength()));
}

inline void Load(const Bytes& bytes, const std::function<void(CArchive&)>& load)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  load(ar);
}
}  // namespace archive_bytes
