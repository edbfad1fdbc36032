#pragma once
// Archive records as bytes for the form items' archive tests: what a writer stores, and a reader run
// over stored bytes.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <cstdint>
#include <functional>
#include <vector>

using ArchiveBytes = std::vector<std::uint8_t>;

inline ArchiveBytes Archived(const std::function<void(CArchive&)>& write)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  ar.Close();
  return ArchiveBytes(file.Data(), file.Data() + file.GetLength());
}

inline void LoadArchived(const ArchiveBytes& bytes, const std::function<void(CArchive&)>& read)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  read(ar);
  ar.Close();
}
