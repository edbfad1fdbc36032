#pragma once
// The owning, ordered list of a stripe's patterns. Copies are deep: no two lists share a pattern.
// A stripe keeps its lists in ascending order of start, restored by the normalisation steps.

#include "afx/CObject.h"
#include "streets/stripes/kStrpPtrn.h"

#include <cstddef>
#include <memory>
#include <vector>

class kSPArray : public CObject {
  DECLARE_SERIAL(kSPArray)

public:
  kSPArray() = default;
  kSPArray(const kSPArray& other) { CopyFrom(other); }
  kSPArray& operator=(const kSPArray& other)
  {
    if (this != &other)
      CopyFrom(other);
    return *this;
  }

  // The count, then each pattern as an object. Reading empties the list first; every pattern is an
  // owned object (a reference back to an object read before is refused), and null entries are
  // left out.
  void Serialize(CArchive& ar) override;
  // Clones of the other's patterns in its order replace this list's.
  void CopyFrom(const kSPArray& other);
  void RemoveAll() { m_patterns.clear(); }
  // Each pattern's Scale.
  void Scale(double factor);

  // Equal starts keep the pattern that stood latest; the list then ascends by start.
  void SortByStart();
  // Removes a pattern of the same kind as its predecessor when both are mergeable.
  void MergeEqualNeighbours();
  // A pattern less than 0.01 after its predecessor takes the predecessor's start and place; then a
  // last pattern starting above 0.99 goes when two or more remain.
  void DropTinySegments();

  std::size_t GetSize() const { return m_patterns.size(); }
  bool IsEmpty() const { return m_patterns.empty(); }
  // Checked access: an index out of range throws std::invalid_argument.
  kStrpPtrn& GetAt(std::size_t index);
  const kStrpPtrn& GetAt(std::size_t index) const;
  kStrpPtrn& Last() { return GetAt(GetSize() - 1); }
  const kStrpPtrn& Last() const { return GetAt(GetSize() - 1); }
  void Add(std::unique_ptr<kStrpPtrn> pattern);
  // Inserts before the index (at the end for the size).
  void InsertAt(std::size_t index, std::unique_ptr<kStrpPtrn> pattern);
  void RemoveAt(std::size_t index);
  // Keeps the first `count` patterns.
  void Truncate(std::size_t count);

  auto begin() const { return m_patterns.begin(); }
  auto end() const { return m_patterns.end(); }

private:
  std::vector<std::unique_ptr<kStrpPtrn>> m_patterns;
};
