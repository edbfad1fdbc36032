#pragma once
// The bytes a store writes and a load from given bytes, for tests that check archive forms by hand.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace archive_bytes {
using Bytes = std::vector<BYTE>;

// Appends the value's bytes as the archive writes a number.
template <class T>
void Put(Bytes& bytes, T value)
{
  BYTE raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// Appends a text of fewer than 255 characters as the archive writes it: its length byte, its bytes.
inline void PutText(Bytes& bytes, const std::string& text)
{
  bytes.push_back(static_cast<BYTE>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
}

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
