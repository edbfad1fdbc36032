#pragma once
// The two halves of a record harness: reading an object's record from the input, keeping whatever
// was read before a format error, and storing the record again into memory that is then dropped (or
// kept, to compare two records byte for byte).

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "afx/GlobalBlock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Record>
void LoadRecord(Record& record, const std::uint8_t* data, std::size_t size)
{
  CMemFile in(data, size);
  in.SetFilePath("fuzz.bres");
  CArchive loading(&in, CArchive::load);
  try {
    record.Serialize(loading);
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  loading.Abort();
}

template <class Record>
void StoreRecord(Record& record)
{
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  record.Serialize(storing);
  storing.Close();
}

// The bytes the record stores.
template <class Record>
std::vector<BYTE> StoredBytes(Record& record)
{
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  record.Serialize(storing);
  storing.Close();
  const GlobalBlock block = out.Detach();
  return std::vector<BYTE>(block.Data(), block.Data() + block.Size());
}
