#pragma once
// What the casebook document asks of its custom list collection: its own stored form inside the
// document content, emptying, and reconciling with another collection; and what deleting a shape
// asks: taking out the entries of the shape's numbered lists and putting them back on undo. The
// symbol subsystem's list collection implements it.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class CArchive;

// A custom list as a printed evidence log shows it.
struct CustomListTable {
  std::string name;
  std::string tableText;
};

class ICustomListColl {
public:
  virtual ~ICustomListColl() = default;

  // Writes or reads the collection's own record (no class tag in front of it).
  virtual void Serialize(CArchive& ar) = 0;
  // Removes every list.
  virtual void RemoveAll() = 0;
  // How many lists the collection holds.
  virtual std::size_t Qry_ListCount() const = 0;
  // Reconciles this collection, the document's, with `given`; the result is the collection's own code.
  virtual int Merge(ICustomListColl& given) = 0;
  // Takes out every entry keyed with the drawing, layer and shape identifiers and hands them back in
  // the collection's own form; the null block when there was none.
  virtual GlobalBlock Exec_RemoveEntries(DWORD drawingId, DWORD layerId, DWORD shapeId) = 0;
  // Takes out every entry shown by the list marker of that callout id, in the same form; the null
  // block when there was none.
  virtual GlobalBlock Exec_RemoveCalloutEntries(const std::string& calloutId) = 0;
  // Puts back the entries Exec_RemoveEntries or Exec_RemoveCalloutEntries handed out; nothing for
  // the null block.
  virtual void Exec_RestoreEntries(const GlobalBlock& entries) = 0;
  // Each list's name and its table text (kCustomList::Qry_TableText), in list order; none while the
  // lists cannot make their tables.
  virtual std::vector<CustomListTable> Qry_ListTables() const { return {}; }
};
