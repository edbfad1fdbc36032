#pragma once
// The ordered, owning list of shapes that every container of the drawing model keeps (layer members,
// the drawings of a workbook, the layers of a drawing, the members of a symbol or a group), and the
// identifiers it issues. Member order is drawing order: the head is drawn first and lies at the
// bottom, the tail lies on top.
//
// Identifiers are unsigned 32-bit, unique within one collection only, 0 meaning no shape. The last
// identifier issued never decreases through adding, placing or copying, and removing or detaching
// members leaves it, so an identifier once issued is not issued again (only RecomputeLastId and
// SetLastId lower it). Lookups take the first member in list order with an identifier. Adding operations take
// ownership; detaching ones hand it back.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CObject;
class SDC;
class SMatrix;
class kShape;
class kStyle;
struct CRuntimeClass;
struct kBroadcastResources;
struct kSearchRequest;

class kShapeColl {
public:
  static constexpr BYTE kSchema = 1;
  using Members = std::vector<std::unique_ptr<kShape>>;

  kShapeColl();
  // Copies made with CopyFrom.
  kShapeColl(const kShapeColl& source);
  kShapeColl& operator=(const kShapeColl& source);
  // Deletes every member.
  virtual ~kShapeColl();

  // Deletes every member and empties the list; the last identifier stays.
  virtual void RemoveAll();
  // Schema byte 1; when loading, RemoveAll first; the member count and each member with its class
  // record; the last identifier (32-bit). Loading restores identifiers as stored, renumbers nothing,
  // refuses a member stored as a reference to an object read before (badIndex) and leaves out null
  // members.
  virtual void Serialize(CArchive& ar);
  // The first member in list order with the identifier, found by walking the list (never through an
  // index); false when there is none.
  bool Lookup(DWORD id, kShape*& shape) const;
  // The first member in list order whose name (kShape::GetName: a drawing's name in a workbook's
  // collection) equals the text exactly, case included.
  bool LookupByName(const std::string& name, kShape*& shape) const;
  // True with the first member whose identifier is `id`.
  virtual bool Qry_FindById(DWORD id, kShape*& shape) const;
  virtual bool Qry_HasId(DWORD id) const;
  // Each issues the next identifier to the shape, places it and returns the identifier.
  virtual DWORD AddTail(std::unique_ptr<kShape> shape);
  virtual DWORD AddHead(std::unique_ptr<kShape> shape);
  // Before the member with identifier `before` (appended when there is none), through MoveToPosition;
  // appended when a member already carries the new identifier.
  virtual DWORD InsertAt(std::unique_ptr<kShape> shape, DWORD before);
  // Behind the first member with identifier `after`, appended when there is none.
  virtual DWORD InsertAfter(std::unique_ptr<kShape> shape, DWORD after);
  // Places a shape that carries its identifier: raises the last identifier to it; `before` 0
  // appends; a shape whose identifier a member has already is refused (false, and `shape` stays the
  // caller's); otherwise it goes before the member with identifier `before`, or at the end when
  // there is none. True when the collection took the shape.
  virtual bool MoveToPosition(std::unique_ptr<kShape>& shape, DWORD before);
  // Detaches the member and places it before `before`, through this class's own Exec_Detach and
  // MoveToPosition; false when there is no such member.
  virtual bool Exec_Move(DWORD id, DWORD before);
  // Moves the member to the tail (front) or the head (back) through this class's own Exec_Detach;
  // returns the neighbour identifier it reports, 0 (and nothing changes) when there is no such
  // member.
  virtual DWORD Exec_BringToFront(DWORD id);
  virtual DWORD Exec_SendToBack(DWORD id);
  // Detaches the first member with the identifier; `next` receives the identifier of the first
  // member behind it that is not a street part, 0 when none follows or the identifier is unknown.
  virtual std::unique_ptr<kShape> Exec_Detach(DWORD id, DWORD& next);
  virtual std::unique_ptr<kShape> Exec_Detach(DWORD id);
  // Appends every member to `out` and empties the list.
  virtual void Exec_DetachAll(Members& out);
  // The union of the members' bounds that are not all zero; the zero rectangle when there are none.
  virtual SRect Qry_Bounds() const;
  // The same over the members' invalidation rectangles.
  virtual SRect Qry_DeviceBounds(SDC& dc, int flag) const;

  // RemoveAll, then clones of the source's members (null clones left out) carrying their
  // identifiers; the last identifier becomes the larger of the source's and the largest copied.
  void CopyFrom(const kShapeColl& source);
  // As CopyFrom, each member copied with kShape::Qry_DeepCopy (symbols copy their members too).
  void CopyFromDeep(const kShapeColl& source);
  // As CopyFrom, each member copied with kShape::Qry_StyledCopy, which hands a second copy of a
  // plain member to `second` when it is given.
  void CopyFromTransformed(const kShapeColl& source, const kStyle& style, const SMatrix& matrix,
                           kShapeColl* second = nullptr);

  // The collection's archive form in a new block, owned by the caller.
  GlobalBlock SaveToGlobalMem();
  // Replaces the members by those of such a block; a null block does nothing. The block stays the
  // caller's.
  void LoadFromGlobalMem(const GlobalBlock& block);

  // Each appends, walking from head to tail. Kinds count derived classes.
  void Qry_IdsOfKind(const CRuntimeClass* kind, std::vector<DWORD>& ids) const;
  void Qry_MembersOfKind(const CRuntimeClass* kind, std::vector<CObject*>& members) const;
  void Qry_ShapesOfKind(const CRuntimeClass* kind, std::vector<kShape*>& shapes) const;
  void Qry_AllShapes(std::vector<kShape*>& shapes) const;
  // Members whose property text equals the text exactly.
  void Qry_ShapesByProperty(WORD number, const std::string& text, std::vector<kShape*>& shapes) const;
  kShape* Qry_FindByProperty(WORD number, const std::string& text) const;
  // False for an empty collection.
  bool Qry_First(kShape*& shape) const;
  bool Qry_Last(kShape*& shape) const;
  bool Qry_Contains(const kShape* shape) const;
  // True at the first member near the point (kShape::Qry_IsNear).
  bool Qry_AnyHit(const SPoint& point, double tolerance) const;
  // The smallest member distance; the largest double for an empty collection.
  double Qry_NearestDistance(const SPoint& point) const;
  // The sum of kShape::Qry_MatchName over the members.
  int Qry_MatchCount(kSearchRequest& request, const std::string& location) const;
  // The largest member identifier, 0 for an empty list.
  void RecomputeLastId();

  // Each forwards to the member operation of the same meaning, member by member in list order.
  void Exec_TransformAll(const SMatrix& matrix);
  void Exec_ScaleAll(double factor);
  void Exec_OffsetAll(const SPoint& delta);
  void Exec_RotateAroundAll(double radians, const SPoint& centre);
  void Exec_FlipHorzAboutAll(std::int32_t x);
  void Exec_FlipVertAboutAll(std::int32_t y);
  void Exec_DrawAll(SDC& dc);
  void Draw_TrackingAll(SDC& dc);
  void Exec_SetStyleAll(const kStyle& style);
  void Ntfy_broadcastAll(const std::string& key, const std::string& data, kBroadcastResources& resources);
  void Exec_DropHandleCacheAll();
  void Exec_ResetHandlesAll();

  DWORD Qry_LastId() const { return m_lastId; }
  // The last identifier as a stored list states it.
  void SetLastId(DWORD id) { m_lastId = id; }
  std::size_t Qry_Count() const { return m_members.size(); }
  const Members& Qry_Members() const { return m_members; }

protected:
  // The member list and the last identifier, without the schema byte; loading appends to the list.
  void SerializeBody(CArchive& ar);
  // Called after the copying operations have replaced the whole list; collections that keep more
  // than the list bring it in step here.
  virtual void Ntfy_membersReplaced() {}

private:
  // Gives the shape the next identifier.
  DWORD IssueId(kShape& shape);
  // The position of the first member with the identifier; the end when there is none.
  Members::iterator Find(DWORD id);
  Members::const_iterator Find(DWORD id) const;
  // Replaces the members by copies that `copy` makes of the source's, keeping their identifiers.
  template <class CopyMember>
  void CopyMembers(const kShapeColl& source, const CopyMember& copy);

  Members m_members;
  DWORD m_lastId = 0;
};
