// The circuit's data: construction, copies that renumber the members, the archive and contents
// forms, finding members by path, and the constant answers the editor asks of it.
#include "structures/circuits/kCircuit.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "structures/circuits/ceWire.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/joins/CompoundMembers.h"

#include <limits>

// Builds, copies and restores a circuit, and answers lookups among its members. The constructors,
// CopyMembers and both archive forms fill the member list first and end in Exec_Recalc, because
// the world lines and the frame are derived from the members and the rotation and are not archived
// here. Lookups and selection queries pass the member list to shared compound helpers.
IMPLEMENT_SERIAL(kCircuit, kShape, SerialSchemaOf("kCircuit"))

kCircuit::kCircuit() = default;

kCircuit::kCircuit(std::vector<std::unique_ptr<kShape>>& shapes)
{
  for (std::unique_ptr<kShape>& shape : shapes)
    if (shape)
      m_members.AddTail(std::move(shape));
  // The moves leave null pointers behind, so the caller's array is emptied rather than handed back
  // with dead slots.
  shapes.clear();
  Exec_Recalc();
}

kCircuit::kCircuit(const std::vector<const kShape*>& shapes)
{
  // Null entries and shapes whose Clone answers null are skipped, so the circuit may hold fewer
  // members than the array.
  for (const kShape* shape : shapes)
    if (shape != nullptr)
      if (std::unique_ptr<kShape> copy = shape->Clone())
        m_members.AddTail(std::move(copy));
  Exec_Recalc();
}

kCircuit::kCircuit(std::unique_ptr<kShape> shape)
{
  if (shape)
    m_members.AddTail(std::move(shape));
  Exec_Recalc();
}

// The base starts out default-constructed; Exec_CopyFrom then brings over the kShape part before
// the members are rebuilt.
kCircuit::kCircuit(const kCircuit& other) : kShape()
{
  Exec_CopyFrom(other);
  CopyMembers(other);
}

kCircuit::~kCircuit()
{
  // The cache first, then the members.
  m_worldLines.clear();
  m_members.RemoveAll();
}

void kCircuit::CopyMembers(const kCircuit& source)
{
  m_members.CopyMembersFrom(source.m_members);
  m_rotation = source.m_rotation;
  m_deviceBounds = source.m_deviceBounds;
  m_flag = source.m_flag;
  m_worldLines.clear();
  // Must stay last: the world lines depend on the rotation assigned above.
  Exec_Recalc();
}

std::unique_ptr<kShape> kCircuit::Clone() const
{
  return std::make_unique<kCircuit>(*this);
}

void kCircuit::Serialize(CArchive& ar)
{
  // Storing and loading run this same sequence, so reordering these calls makes existing archives
  // unreadable.
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  m_members.Serialize(ar);
  if (SerializeTurnAndByte(ar, m_rotation, m_flag))
    Exec_AfterLoad();
}

void kCircuit::SerializeContents(CArchive& ar)
{
  // Unlike Serialize, this form carries neither the schema byte nor the kShape part.
  m_members.SerializeMemberContents(ar);
  if (SerializeTurnAndByte(ar, m_rotation, m_flag))
    Exec_AfterLoad();
}

void kCircuit::Exec_AfterLoad()
{
  m_worldLines.clear();
  Exec_Recalc();
}

kShape* kCircuit::Qry_SelectedMember() const
{
  return Qry_SelectedMemberOf(m_members);
}

void kCircuit::Qry_NearestWire(const SPoint& point, DWORD& id, olLn& line) const
{
  id = 0;
  double nearest = std::numeric_limits<double>::max();
  std::vector<kShape*> wires;
  m_members.Qry_Wires(wires);
  for (const kShape* shape : wires) {
    const auto* wire = dynamic_cast<const ceWire*>(shape);
    if (wire == nullptr)
      continue;
    const double distance = wire->Qry_Distance(point);
    // Distances count from the wire's band, so at width 20 a point 8 off the centre line gives 0.
    // The strict comparison lets the earlier member win a tie: 5, 3, 3 picks the second wire.
    if (distance < nearest) {
      nearest = distance;
      id = wire->Qry_Id();
      line = wire->Qry_WorldLine();
    }
  }
}

UINT kCircuit::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT kCircuit::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

UINT kCircuit::Qry_TypeNameId() const
{
  return kTypeName;
}

bool kCircuit::Qry_IsCompound() const
{
  return true;
}

bool kCircuit::Qry_IsSymbolic() const
{
  return true;
}

bool kCircuit::Qry_CanArrange() const
{
  return true;
}

void kCircuit::Ntfy_broadcast(const std::string&, const std::string&, kBroadcastResources&) {}

bool kCircuit::Qry_CollectIds(std::vector<DWORD>& ids) const
{
  Qry_SelectionPathIds(*this, m_members, ids);
  return true;
}

kShape* kCircuit::Qry_FindById(const DWORD* path, int index, int count)
{
  return Qry_MemberByPath(*this, m_members, path, index, count);
}

kShape* kCircuit::Qry_FindByIdDeep(const DWORD* path, int index, int count)
{
  return Qry_FindById(path, index, count);
}
