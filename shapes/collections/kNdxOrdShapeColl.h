#pragma once
// The shape collection with an index from identifier to member, kept in step with the list so that
// lookups by identifier do not walk it. It exists as the base of kShapeManager.
//
// Invariant: after every operation the index holds exactly the identifiers of the members, each
// mapped to the member that carries it. Where the list holds two members with one identifier (only
// a malformed archive gives that), the index maps it to the later one in list order, while the
// list walks of kShapeColl (Lookup) find the earlier one.

#include "shapes/collections/kShapeColl.h"

#include <unordered_map>

class kNdxOrdShapeColl : public kShapeColl {
public:
  static constexpr BYTE kSchema = 2;

  kNdxOrdShapeColl() = default;
  kNdxOrdShapeColl(const kNdxOrdShapeColl& source);
  // CopyFrom, then the index is rebuilt from the list.
  kNdxOrdShapeColl& operator=(const kShapeColl& source);
  kNdxOrdShapeColl& operator=(const kNdxOrdShapeColl& source);

  void RemoveAll() override;
  // Schema byte 2, then the kShapeColl form. Loading accepts schema 1 and 0 as well: two further
  // schema bytes, the member list, the last identifier and two 32-bit values that are dropped. The
  // index is rebuilt after the load, also when the load fails part way.
  void Serialize(CArchive& ar) override;
  // Through the index.
  bool Qry_FindById(DWORD id, kShape*& shape) const override;
  bool Qry_HasId(DWORD id) const override;
  DWORD AddTail(std::unique_ptr<kShape> shape) override;
  DWORD AddHead(std::unique_ptr<kShape> shape) override;
  DWORD InsertAt(std::unique_ptr<kShape> shape, DWORD before) override;
  DWORD InsertAfter(std::unique_ptr<kShape> shape, DWORD after) override;
  bool MoveToPosition(std::unique_ptr<kShape>& shape, DWORD before) override;
  // Detaches the member and places it before `before` through the virtual Exec_Detach and
  // MoveToPosition (kShapeColl's own would find the index still holding the identifier and refuse
  // the place). A place refused for a repeated identifier appends it instead. False when there is
  // no such member.
  bool Exec_Move(DWORD id, DWORD before) override;
  DWORD Exec_BringToFront(DWORD id) override;
  DWORD Exec_SendToBack(DWORD id) override;
  std::unique_ptr<kShape> Exec_Detach(DWORD id, DWORD& next) override;
  std::unique_ptr<kShape> Exec_Detach(DWORD id) override;
  void Exec_DetachAll(Members& out) override;

protected:
  void Ntfy_membersReplaced() override;

private:
  // Maps the identifier to the last member in list order that carries it, or drops it when none
  // does.
  void Reindex(DWORD id);
  void RebuildIndex();

  std::unordered_map<DWORD, kShape*> m_index;
};
