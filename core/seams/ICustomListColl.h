#pragma once
// What the casebook document asks of its custom list collection: its own stored form inside the
// document content, emptying, and reconciling with another collection. The symbol subsystem's list
// collection implements it.

class CArchive;

class ICustomListColl {
public:
  virtual ~ICustomListColl() = default;

  // Writes or reads the collection's own record (no class tag in front of it).
  virtual void Serialize(CArchive& ar) = 0;
  // Removes every list.
  virtual void RemoveAll() = 0;
  // Reconciles this collection, the document's, with `given`; the result is the collection's own code.
  virtual int Merge(ICustomListColl& given) = 0;
};
