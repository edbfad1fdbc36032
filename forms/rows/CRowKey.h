#pragma once
// The key of a form row: the path of integers from the top-level row down to the row, written as
// dotted text ("1.2.3"). Every row, form item and form line on a form page keeps the key of the row
// that holds it in property 508; the empty key belongs to no row. Keys are small values, parsed,
// compared and thrown away in large numbers: no shared state, parsing is one pass.
//
// Comparisons never read beyond the shorter key; index accessors ignore indexes outside the key.

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CRowKey {
public:
  // Row operation kinds of Exec_Renumber and the drawings' row broadcasts; only 3 and 5 change keys.
  enum RowOp : int {
    RowOpRemove = 3,
    RowOpInsert = 5,
    RowOpExpand = 6,
    RowOpCollapse = 7,
    RowOpShift = 8,
  };
  // Order codes of ComparePrefix: this key against the other at their first difference.
  enum RowCmp : int {
    RowCmpBefore = 1,
    RowCmpNoDifference = 2,
    RowCmpAfter = 3,
  };
  // Relation codes of Relation, this key first.
  enum RowRel : int {
    RowRelUnrelated = 1,
    RowRelSame = 2,
    RowRelSibling = 3,
    RowRelDescendant = 4,
    RowRelAncestor = 5,
    RowRelUnderSibling = 6,
  };
  // The index that SetAt reads as the last element.
  static constexpr int kLastIndex = INT_MAX;

  // The empty key.
  CRowKey() = default;
  // Each "."-separated field as atoi reads it (clamped to 32 bits): an empty field or one that is no
  // number gives 0, so "1..2" is 1.0.2 and "3." is 3.0; "" is the empty key.
  explicit CRowKey(std::string_view text);

  // The elements with "%d", joined by "."; "" for the empty key.
  std::string ToString() const;
  bool IsEmpty() const { return m_elements.empty(); }
  int Qry_Length() const { return static_cast<int>(m_elements.size()); }
  bool IsEqual(const CRowKey& other) const { return m_elements == other.m_elements; }
  friend bool operator==(const CRowKey&, const CRowKey&) = default;

  // RowCmpBefore or RowCmpAfter by this key's element at the first difference within the common
  // length; RowCmpNoDifference when either key is empty or one is a prefix of the other.
  int ComparePrefix(const CRowKey& other) const;
  // RowRelSame, RowRelSibling, RowRelDescendant, RowRelAncestor, RowRelUnderSibling or
  // RowRelUnrelated. Not symmetric: a longer key that is not a descendant is always unrelated.
  int Relation(const CRowKey& other) const;
  // ComparePrefix would answer RowCmpAfter.
  bool IsAfter(const CRowKey& other) const;
  // The other key is strictly shorter and a prefix of this one (no key descends from itself).
  bool IsDescendantOf(const CRowKey& other) const;
  bool IsAncestorOf(const CRowKey& other) const { return other.IsDescendantOf(*this); }
  // A descendant exactly one element longer.
  bool IsChildOf(const CRowKey& other) const;
  bool IsParentOf(const CRowKey& other) const { return other.IsChildOf(*this); }
  bool IsSiblingOf(const CRowKey& other) const { return Relation(other) == RowRelSibling; }

  // A copy without the last element; the empty key stays empty.
  CRowKey GetParentKey() const;
  // A copy with 0 appended: the key of the row's child numbered 0.
  CRowKey GetFirstChildKey() const;
  // Appends the other's elements beyond this key's length; nothing when the other is not longer.
  void AppendTail(const CRowKey& other);
  // Overwrites the first min(length, other length) elements with the other's and answers that
  // count; the length stays.
  int ReplacePrefix(const CRowKey& other);

  // The element; 0 outside the key.
  int GetAt(int index) const;
  // kLastIndex means the last element; other indexes outside the key are ignored.
  void SetAt(int index, int value);
  void IncrementAt(int index);
  void DecrementAt(int index);

  // Renumbers this key for the row operation `kind` at `reference`: an insert shifts the row that
  // held the reference, its later siblings and everything inside them on by one at the reference's
  // depth; a remove shifts the later siblings and their insides back by one. Other kinds, an empty
  // key and an empty reference change nothing.
  void Exec_Renumber(int kind, const CRowKey& reference);

private:
  // The index as an element position; -1 outside the key.
  int Position(int index) const;
  // All elements of this key but its last equal the other's at the same places.
  bool ParentsMatch(const CRowKey& other) const;

  std::vector<std::int32_t> m_elements;
};
