#pragma once
// The object-list form the custom list classes store their elements in: the element count, then each
// element as a tagged object. Reading bounds the count by the bytes that remain and takes each element
// as a new object it owns; a null element is dropped.

#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"

#include <memory>
#include <vector>

template <class T>
void SerializeOwnedList(CArchive& ar, std::vector<std::unique_ptr<T>>& elements)
{
  if (ar.IsStoring()) {
    ar.WriteCount(elements.size());
    for (const std::unique_ptr<T>& element : elements)
      ar.WriteObject(element.get());
    return;
  }
  // Each element takes at least its two-byte class tag.
  const ULONGLONG count = ReadCheckedCount(ar, sizeof(WORD));
  for (ULONGLONG i = 0; i < count; ++i)
    if (std::unique_ptr<T> element = ReadOwned<T>(ar))
      elements.push_back(std::move(element));
}
