/*
 * Stores, copies and tidies the patterns along a stripe, each pattern owned by exactly one list.
 * Sorting by start has to come before the two clean-up steps, because merging and dropping compare
 * a pattern only with its direct neighbour. Index errors throw before anything is changed.
 */
#include "streets/stripes/kSPArray.h"

#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "core/tables/SerialClassTable.h"

#include <iterator>
#include <map>
#include <stdexcept>

IMPLEMENT_SERIAL(kSPArray, CObject, SerialSchemaOf("kSPArray"))

void kSPArray::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteCount(m_patterns.size());
    for (const auto& pattern : m_patterns)
      ar.WriteObject(pattern.get());
    return;
  }
  RemoveAll();
  // Each object takes at least its two-byte tag.
  const ULONGLONG count = ReadCheckedCount(ar, sizeof(WORD));
  for (ULONGLONG i = 0; i < count; ++i)
    if (std::unique_ptr<kStrpPtrn> pattern = ReadOwned<kStrpPtrn>(ar))
      m_patterns.push_back(std::move(pattern));
}

void kSPArray::CopyFrom(const kSPArray& other)
{
  // Without this check the list would be emptied before it is read.
  if (this == &other)
    return;
  RemoveAll();
  for (const auto& pattern : other.m_patterns)
    m_patterns.push_back(pattern->Clone());
}

void kSPArray::Scale(double factor)
{
  for (const auto& pattern : m_patterns)
    pattern->Scale(factor);
}

void kSPArray::SortByStart()
{
  if (m_patterns.size() < 2)
    return;
  // Entered from the last to the first, so of equal starts the latest in the list is kept.
  std::map<double, std::unique_ptr<kStrpPtrn>> byStart;
  // When a start is already taken, try_emplace leaves its argument unmoved, so the losing pattern
  // stays in the vector and is freed by the clear below.
  for (auto it = m_patterns.rbegin(); it != m_patterns.rend(); ++it)
    byStart.try_emplace((*it)->Qry_Start(), std::move(*it));
  m_patterns.clear();
  for (auto& entry : byStart)
    m_patterns.push_back(std::move(entry.second));
}

void kSPArray::MergeEqualNeighbours()
{
  std::size_t i = 1;
  while (i < m_patterns.size()) {
    const kStrpPtrn& before = *m_patterns[i - 1];
    const kStrpPtrn& current = *m_patterns[i];
    // After a removal the index stays, so the next pattern meets the same predecessor: three
    // mergeable patterns of one kind shrink to the first.
    if (current.Qry_Kind() == before.Qry_Kind() && current.Qry_Mergeable() != 0 && before.Qry_Mergeable() != 0)
      RemoveAt(i);
    else
      ++i;
  }
}

void kSPArray::DropTinySegments()
{
  std::size_t i = 1;
  while (i < m_patterns.size()) {
    const double before = m_patterns[i - 1]->Qry_Start();
    // With starts 0, 0.005 and 0.012 the second pattern replaces the first at 0; the third is then
    // 0.012 away and stays.
    if (m_patterns[i]->Qry_Start() - before < 0.01) {
      // The later pattern wins over the sliver: it takes the earlier start and is looked at again
      // against its new predecessor.
      m_patterns[i]->SetStart(before);
      RemoveAt(i - 1);
      if (i > 1)
        --i;
    } else {
      ++i;
    }
  }
  // Just one pattern is taken off the end, and a lone pattern stays whatever its start.
  if (m_patterns.size() >= 2 && m_patterns.back()->Qry_Start() > 0.99)
    m_patterns.pop_back();
}

kStrpPtrn& kSPArray::GetAt(std::size_t index)
{
  if (index >= m_patterns.size())
    throw std::invalid_argument("stripe pattern index out of range");
  return *m_patterns[index];
}

const kStrpPtrn& kSPArray::GetAt(std::size_t index) const
{
  if (index >= m_patterns.size())
    throw std::invalid_argument("stripe pattern index out of range");
  return *m_patterns[index];
}

void kSPArray::Add(std::unique_ptr<kStrpPtrn> pattern)
{
  m_patterns.push_back(std::move(pattern));
}

void kSPArray::InsertAt(std::size_t index, std::unique_ptr<kStrpPtrn> pattern)
{
  // An index equal to the size is allowed here, unlike in the other checks, and appends.
  if (index > m_patterns.size())
    throw std::invalid_argument("stripe pattern index out of range");
  m_patterns.insert(m_patterns.begin() + static_cast<std::ptrdiff_t>(index), std::move(pattern));
}

void kSPArray::RemoveAt(std::size_t index)
{
  if (index >= m_patterns.size())
    throw std::invalid_argument("stripe pattern index out of range");
  m_patterns.erase(m_patterns.begin() + static_cast<std::ptrdiff_t>(index));
}

void kSPArray::Truncate(std::size_t count)
{
  // Guards against growing, as resize would fill the list with null pointers.
  if (count < m_patterns.size())
    m_patterns.resize(count);
}
