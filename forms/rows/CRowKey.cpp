/*
 * Parses dotted row keys into integers, compares them and renumbers them when rows are inserted or
 * removed. ComparePrefix is the base of the other tests: it looks only at the common length, so
 * callers add a length check to tell the same key from an ancestor or a descendant. Exec_Renumber
 * combines that order with Relation to choose which element to step, and the indexed accessors go
 * through Position, which filters out indexes outside the key.
 */
#include "forms/rows/CRowKey.h"

#include "core/base/StringHelpers.h"

#include <algorithm>
#include <cstddef>

CRowKey::CRowKey(std::string_view text)
{
  if (text.empty())
    return;
  // One pass: each field ends at the next "." or at the end, so a trailing "." makes a last field of 0.
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    m_elements.push_back(AtoiClamped(text.substr(start, dot == std::string_view::npos ? text.npos : dot - start)));
    if (dot == std::string_view::npos)
      break;
    start = dot + 1;
  }
}

std::string CRowKey::ToString() const
{
  std::string text;
  for (std::size_t i = 0; i < m_elements.size(); ++i) {
    if (i != 0)
      text += '.';
    text += std::to_string(m_elements[i]);
  }
  return text;
}

int CRowKey::ComparePrefix(const CRowKey& other) const
{
  const std::size_t common = std::min(m_elements.size(), other.m_elements.size());
  for (std::size_t i = 0; i < common; ++i)
    if (m_elements[i] != other.m_elements[i])
      return m_elements[i] < other.m_elements[i] ? RowCmpBefore : RowCmpAfter;
  return RowCmpNoDifference;
}

bool CRowKey::ParentsMatch(const CRowKey& other) const
{
  // The other key needs at least all elements but this key's last, or std::equal would read past
  // its end. A key of one element has no parent elements to compare, so top-level keys such as "2"
  // and "5" match.
  if (m_elements.empty() || other.m_elements.size() + 1 < m_elements.size())
    return false;
  return std::equal(m_elements.begin(), m_elements.end() - 1, other.m_elements.begin());
}

int CRowKey::Relation(const CRowKey& other) const
{
  const bool noDifference = ComparePrefix(other) == RowCmpNoDifference;
  if (m_elements.size() == other.m_elements.size())
    return noDifference ? RowRelSame : ParentsMatch(other) ? RowRelSibling : RowRelUnrelated;
  if (m_elements.size() > other.m_elements.size())
    return noDifference ? RowRelDescendant : RowRelUnrelated;
  // This key is the shorter one here. "1.2" against "1.3.4" differs at the second element but
  // shares the parent "1", so it is under-sibling; asked the other way round, the answer is
  // unrelated.
  return noDifference ? RowRelAncestor : ParentsMatch(other) ? RowRelUnderSibling : RowRelUnrelated;
}

bool CRowKey::IsAfter(const CRowKey& other) const
{
  return ComparePrefix(other) == RowCmpAfter;
}

bool CRowKey::IsDescendantOf(const CRowKey& other) const
{
  return other.m_elements.size() < m_elements.size() && ComparePrefix(other) == RowCmpNoDifference;
}

bool CRowKey::IsChildOf(const CRowKey& other) const
{
  return other.m_elements.size() + 1 == m_elements.size() && IsDescendantOf(other);
}

CRowKey CRowKey::GetParentKey() const
{
  CRowKey parent(*this);
  if (!parent.m_elements.empty())
    parent.m_elements.pop_back();
  return parent;
}

CRowKey CRowKey::GetFirstChildKey() const
{
  CRowKey child(*this);
  child.m_elements.push_back(0);
  return child;
}

void CRowKey::AppendTail(const CRowKey& other)
{
  // Goes by position alone, without requiring a common prefix: "1.2" with "5.6.7" becomes "1.2.7".
  if (other.m_elements.size() > m_elements.size())
    m_elements.insert(m_elements.end(), other.m_elements.begin() + static_cast<std::ptrdiff_t>(m_elements.size()),
                      other.m_elements.end());
}

int CRowKey::ReplacePrefix(const CRowKey& other)
{
  const std::size_t count = std::min(m_elements.size(), other.m_elements.size());
  // "1.2.3" with "4.5" becomes "4.5.3" and the answer is 2; a longer reference is cut to this
  // key's length.
  std::copy_n(other.m_elements.begin(), count, m_elements.begin());
  return static_cast<int>(count);
}

int CRowKey::Position(int index) const
{
  return index >= 0 && index < Qry_Length() ? index : -1;
}

int CRowKey::GetAt(int index) const
{
  const int at = Position(index);
  return at < 0 ? 0 : m_elements[at];
}

void CRowKey::SetAt(int index, int value)
{
  // On an empty key the last index works out as -1, so the call does nothing.
  const int at = index == kLastIndex ? Qry_Length() - 1 : Position(index);
  if (at >= 0)
    m_elements[at] = value;
}

// Steps wrap around at the ends of the 32-bit range, as the integer arithmetic of stored keys did.
void CRowKey::IncrementAt(int index)
{
  const int at = Position(index);
  // The step is done unsigned because signed overflow would be undefined.
  if (at >= 0)
    m_elements[at] = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_elements[at]) + 1u);
}

void CRowKey::DecrementAt(int index)
{
  const int at = Position(index);
  if (at >= 0)
    m_elements[at] = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_elements[at]) - 1u);
}

void CRowKey::Exec_Renumber(int kind, const CRowKey& reference)
{
  if (m_elements.empty())
    return;
  // The order and the relation are the reference's against this key: "before" means this key lies
  // after the reference.
  const int order = reference.ComparePrefix(*this);
  const int relation = reference.Relation(*this);
  const int last = Qry_Length() - 1;
  // The branches that use this depth apply to keys longer than the reference, so it lies inside
  // the key. An empty reference gives -1, which IncrementAt ignores.
  const int depth = reference.Qry_Length() - 1;
  // Removing "1.2" turns "1.3" into "1.2" and "1.4.5" into "1.3.5"; the removed key itself and the
  // keys below it stay as they are.
  if (kind == RowOpRemove && order == RowCmpBefore) {
    if (relation == RowRelSibling)
      DecrementAt(last);
    else if (relation == RowRelUnderSibling)
      DecrementAt(depth);
  } else if (kind == RowOpInsert) {
    // Inserting at "1.2" moves the present "1.2" to "1.3" and "1.2.7" to "1.3.7", while "1.1"
    // stays.
    if ((order == RowCmpBefore && relation == RowRelSibling) || (order == RowCmpNoDifference && relation == RowRelSame))
      IncrementAt(last);
    else if ((order == RowCmpBefore && relation == RowRelUnderSibling) ||
             (order == RowCmpNoDifference && relation == RowRelAncestor))
      IncrementAt(depth);
  }
}
