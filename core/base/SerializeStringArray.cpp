/*
 * Stores or loads a counted string list; loading builds a separate vector first.
 */
#include "core/base/SerializeStringArray.h"

#include "afx/CArchive.h"

void SerializeStringArray(CArchive& ar, std::vector<std::string>& strings)
{
  if (ar.IsStoring()) {
    ar.WriteCount(strings.size());
    for (const std::string& text : strings)
      ar.WriteCString(text);
    return;
  }
  const ULONGLONG count = ar.ReadCount();
  ar.RequireBytes(count);
  std::vector<std::string> read;
  read.reserve(static_cast<std::size_t>(count));
  for (ULONGLONG i = 0; i < count; ++i)
    read.push_back(ar.ReadCString());
  // Replaced only after the last read succeeded, so a throwing read leaves the caller's list
  // intact.
  strings = std::move(read);
}
