/*
 * Adds a hash index from identifier to member on top of the ordered list. Each change runs the
 * base operation first and then repairs the index, for one identifier through Reindex or for the
 * whole list through RebuildIndex. The base in turn calls back into the virtual Qry_HasId and
 * MoveToPosition, so the index must be right before such a call as well as after it. The index
 * only borrows the members; the list owns them.
 */
#include "shapes/collections/kNdxOrdShapeColl.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "shapes/shape/kShape.h"

namespace {
// Archives before schema 2 carried two further schema bytes ahead of the list and two 32-bit values
// behind it.
constexpr BYTE kFirstPlainSchema = 2;
}  // namespace

kNdxOrdShapeColl::kNdxOrdShapeColl(const kNdxOrdShapeColl& source) : kShapeColl(source)
{
  // The base constructor copies the members, but its call to Ntfy_membersReplaced cannot reach
  // this class during construction, so the index is built here.
  RebuildIndex();
}

kNdxOrdShapeColl& kNdxOrdShapeColl::operator=(const kShapeColl& source)
{
  // CopyFrom ends in Ntfy_membersReplaced, which rebuilds the index.
  if (&source != this)
    CopyFrom(source);
  return *this;
}

kNdxOrdShapeColl& kNdxOrdShapeColl::operator=(const kNdxOrdShapeColl& source)
{
  // The cast picks the overload above; without it this operator would call itself.
  return *this = static_cast<const kShapeColl&>(source);
}

void kNdxOrdShapeColl::RemoveAll()
{
  kShapeColl::RemoveAll();
  m_index.clear();
}

void kNdxOrdShapeColl::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    SerializeByte(ar, kSchema);
    kShapeColl::Serialize(ar);
    return;
  }
  try {
    // Any byte from 2 up is read in the plain form, 0 and 1 in the older one.
    if (SerializeByte(ar, kSchema) >= kFirstPlainSchema) {
      kShapeColl::Serialize(ar);
    } else {
      SerializeByte(ar, 0);
      SerializeByte(ar, 0);
      // The base's Serialize empties the list itself when loading; this branch goes past it to
      // SerializeBody, which appends.
      RemoveAll();
      SerializeBody(ar);
      DWORD dropped = 0;
      ar >> dropped >> dropped;
    }
  } catch (...) {
    // Members read before the failure are already in the list, so they are indexed before the
    // exception goes on.
    RebuildIndex();
    throw;
  }
  RebuildIndex();
}

bool kNdxOrdShapeColl::Qry_FindById(DWORD id, kShape*& shape) const
{
  const auto found = m_index.find(id);
  if (found == m_index.end())
    return false;
  shape = found->second;
  return true;
}

bool kNdxOrdShapeColl::Qry_HasId(DWORD id) const
{
  return m_index.count(id) != 0;
}

DWORD kNdxOrdShapeColl::AddTail(std::unique_ptr<kShape> shape)
{
  // The address is taken first, because the move leaves the parameter empty.
  kShape* const added = shape.get();
  const DWORD id = kShapeColl::AddTail(std::move(shape));
  // The tail is the latest member with the identifier.
  m_index[id] = added;
  return id;
}

DWORD kNdxOrdShapeColl::AddHead(std::unique_ptr<kShape> shape)
{
  const DWORD id = kShapeColl::AddHead(std::move(shape));
  // Another member with the same identifier may stand further back and would then keep the entry,
  // so the new head is not entered directly.
  Reindex(id);
  return id;
}

DWORD kNdxOrdShapeColl::InsertAt(std::unique_ptr<kShape> shape, DWORD before)
{
  const DWORD id = kShapeColl::InsertAt(std::move(shape), before);
  // The base places through the virtual MoveToPosition, which indexes already; this covers the
  // case where that refuses and the base appends.
  Reindex(id);
  return id;
}

DWORD kNdxOrdShapeColl::InsertAfter(std::unique_ptr<kShape> shape, DWORD after)
{
  const DWORD id = kShapeColl::InsertAfter(std::move(shape), after);
  Reindex(id);
  return id;
}

bool kNdxOrdShapeColl::MoveToPosition(std::unique_ptr<kShape>& shape, DWORD before)
{
  // Read ahead of the call, since a successful move leaves `shape` null.
  const DWORD id = shape->Qry_Id();
  if (!kShapeColl::MoveToPosition(shape, before))
    return false;
  Reindex(id);
  return true;
}

bool kNdxOrdShapeColl::Exec_Move(DWORD id, DWORD before)
{
  std::unique_ptr<kShape> member = Exec_Detach(id);
  if (member == nullptr)
    return false;
  // Only a second member with the same identifier (a malformed file) refuses the place; the member
  // is then appended rather than lost.
  if (!MoveToPosition(member, before))
    kNdxOrdShapeColl::MoveToPosition(member, 0);
  return true;
}

DWORD kNdxOrdShapeColl::Exec_BringToFront(DWORD id)
{
  const DWORD next = kShapeColl::Exec_BringToFront(id);
  // The base moves the member without touching the index. With two members of one identifier the
  // move can change which of them is the later one.
  Reindex(id);
  return next;
}

DWORD kNdxOrdShapeColl::Exec_SendToBack(DWORD id)
{
  const DWORD next = kShapeColl::Exec_SendToBack(id);
  Reindex(id);
  return next;
}

std::unique_ptr<kShape> kNdxOrdShapeColl::Exec_Detach(DWORD id, DWORD& next)
{
  std::unique_ptr<kShape> member = kShapeColl::Exec_Detach(id, next);
  // Drops the entry, or passes it to a remaining member with the same identifier.
  Reindex(id);
  return member;
}

std::unique_ptr<kShape> kNdxOrdShapeColl::Exec_Detach(DWORD id)
{
  std::unique_ptr<kShape> member = kShapeColl::Exec_Detach(id);
  Reindex(id);
  return member;
}

void kNdxOrdShapeColl::Exec_DetachAll(Members& out)
{
  kShapeColl::Exec_DetachAll(out);
  m_index.clear();
}

void kNdxOrdShapeColl::Ntfy_membersReplaced()
{
  RebuildIndex();
}

// Walks from the tail, so the first match is the later member: with identifiers 3, 5, 5 the entry
// for 5 points to the third.
void kNdxOrdShapeColl::Reindex(DWORD id)
{
  const Members& members = Qry_Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    if ((*it)->Qry_Id() == id) {
      m_index[id] = it->get();
      return;
    }
  m_index.erase(id);
}

void kNdxOrdShapeColl::RebuildIndex()
{
  m_index.clear();
  m_index.reserve(Qry_Members().size());
  // Head to tail, so a repeated identifier ends at its later member.
  for (const auto& member : Qry_Members())
    m_index[member->Qry_Id()] = member.get();
}
