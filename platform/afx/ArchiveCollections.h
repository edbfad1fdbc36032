#pragma once
// The stored forms of the model's collections: the element count (CArchive::WriteCount form), then
// the elements. Object collections store each element as a tagged object; value arrays store raw
// little-endian values; string maps store key and value pairs in ascending key order.
//
// Readers check the count against the bytes that remain before they reserve anything, and append:
// elements read before an exception stay in the destination, whose owner releases them.

#include "afx/CArchive.h"

#include <map>
#include <string>
#include <vector>

// A count that cannot fit in the remaining bytes, each element taking at least `minElementSize`.
inline ULONGLONG ReadCheckedCount(CArchive& ar, ULONGLONG minElementSize)
{
  const ULONGLONG count = ar.ReadCount();
  if (minElementSize != 0 && count > ar.BytesRemaining() / minElementSize)
    throw CArchiveException(CArchiveException::endOfFile);
  return count;
}

template <class Range>
void WriteObjects(CArchive& ar, const Range& objects)
{
  ar.WriteCount(std::size(objects));
  for (const auto* object : objects)
    ar.WriteObject(object);
}

// Each element must be a T (null elements are kept).
template <class T>
void ReadObjects(CArchive& ar, std::vector<T*>& out)
{
  const ULONGLONG count = ReadCheckedCount(ar, sizeof(WORD));
  out.reserve(out.size() + count);
  for (ULONGLONG i = 0; i < count; ++i) {
    T* object = nullptr;
    ar >> object;
    out.push_back(object);
  }
}

template <class T>
void WriteValues(CArchive& ar, const std::vector<T>& values)
{
  ar.WriteCount(values.size());
  for (const T& value : values)
    ar << value;
}

template <class T>
void ReadValues(CArchive& ar, std::vector<T>& out)
{
  const ULONGLONG count = ReadCheckedCount(ar, sizeof(T));
  out.reserve(out.size() + count);
  for (ULONGLONG i = 0; i < count; ++i) {
    T value{};
    ar >> value;
    out.push_back(value);
  }
}

inline void WriteStrings(CArchive& ar, const std::vector<std::string>& strings)
{
  WriteValues(ar, strings);
}

inline void ReadStrings(CArchive& ar, std::vector<std::string>& out)
{
  const ULONGLONG count = ReadCheckedCount(ar, 1);
  out.reserve(out.size() + count);
  for (ULONGLONG i = 0; i < count; ++i)
    out.push_back(ar.ReadCString());
}

inline void WriteStringMap(CArchive& ar, const std::map<std::string, std::string>& map)
{
  ar.WriteCount(map.size());
  for (const auto& [key, value] : map)
    ar << key << value;
}

// A key stored twice keeps its last value.
inline void ReadStringMap(CArchive& ar, std::map<std::string, std::string>& out)
{
  const ULONGLONG count = ReadCheckedCount(ar, 2);
  for (ULONGLONG i = 0; i < count; ++i) {
    std::string key = ar.ReadCString();
    out[std::move(key)] = ar.ReadCString();
  }
}
