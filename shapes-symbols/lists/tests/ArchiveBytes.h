#pragma once
// The stored bytes of an object's own record, and loading an object from given bytes, for the tests
// of the custom list classes.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/CObject.h"

#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<BYTE> Stored(CObject& object)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  object.Serialize(ar);
  ar.Close();
  return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

inline void Load(CObject& object, const std::vector<BYTE>& bytes)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
}

inline void Append(std::vector<BYTE>& bytes, std::initializer_list<int> values)
{
  bytes.insert(bytes.end(), values.begin(), values.end());
}

inline void Append(std::vector<BYTE>& bytes, const std::string& text)
{
  bytes.insert(bytes.end(), text.begin(), text.end());
}
