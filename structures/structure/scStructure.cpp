// The structure's data: construction, copies that renumber the members, the archive and contents
// forms, and the constant answers the editor asks of it.
#include "structures/structure/scStructure.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/walls/seWall.h"

#include <cmath>

IMPLEMENT_SERIAL(scStructure, kShape, SerialSchemaOf("scStructure"))

namespace {
// The property the sheet offers beyond the base ones.
constexpr WORD kStructureProperty = 42;
}  // namespace

scStructure::scStructure() = default;

scStructure::scStructure(std::vector<std::unique_ptr<kShape>> shapes)
{
  // Counts the entries, not the shapes: a vector holding only null pointers adds no member but
  // still recalculates.
  const bool any = !shapes.empty();
  for (std::unique_ptr<kShape>& shape : shapes)
    if (shape)
      m_members.AddTail(std::move(shape));
  if (any)
    Exec_Recalc();
}

scStructure::scStructure(const std::vector<const kShape*>& shapes)
{
  // Null entries and shapes whose Clone gives nothing are skipped; the originals stay with the
  // caller.
  for (const kShape* shape : shapes)
    if (shape != nullptr)
      if (std::unique_ptr<kShape> copy = shape->Clone())
        m_members.AddTail(std::move(copy));
  Exec_Recalc();
}

scStructure::scStructure(std::unique_ptr<kShape> shape)
{
  if (shape)
    m_members.AddTail(std::move(shape));
  Exec_Recalc();
}

scStructure::scStructure(const scStructure& other)
{
  // The base part has to be copied by hand, since a copy constructor without an initialiser for
  // its base default-constructs it.
  Exec_CopyFrom(other);
  CopyMembers(other);
  // CopyMembers ends in a recalculation, so the base part and the paint bounds are set once more
  // to finish with the source's values.
  Exec_CopyFrom(other);
  m_paintBounds = other.m_paintBounds;
}

scStructure::~scStructure()
{
  // The caches first, then the members.
  m_rotateHandle.reset();
  m_refCopies.clear();
  m_members.RemoveAll();
}

void scStructure::CopyMembers(const scStructure& source)
{
  Exec_CopyFrom(source);
  m_members.CopyMembersFrom(source.m_members);
  m_angle = source.m_angle;
  m_paintBounds = source.m_paintBounds;
  m_printFlags = source.m_printFlags;
  m_rotateHandle.reset();
  // Must stay last: the recalculation works from the new members and the new angle together.
  Exec_Recalc();
}

std::unique_ptr<kShape> scStructure::Clone() const
{
  return std::make_unique<scStructure>(*this);
}

void scStructure::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  m_members.Serialize(ar);
  // The members come before the angle and the flags in the archive, so Exec_AfterLoad runs only
  // when all three have been read.
  if (SerializeTurnAndByte(ar, m_angle, m_printFlags))
    Exec_AfterLoad();
}

// Unlike Serialize, this form carries neither a schema byte nor the kShape part.
void scStructure::SerializeContents(CArchive& ar)
{
  m_members.SerializeMemberContents(ar);
  if (SerializeTurnAndByte(ar, m_angle, m_printFlags))
    Exec_AfterLoad();
}

void scStructure::Exec_AfterLoad()
{
  // The handle and the reference copies belong to the geometry before loading, so they go before
  // the new members are worked through.
  m_rotateHandle.reset();
  m_refCopies.clear();
  Exec_Recalc();
}

// With several members selected, only the first id counts. The answer is false when nothing is
// selected or the lookup fails, so callers must test it before using the pointer.
bool scStructure::Qry_FocusMember(kShape*& member) const
{
  std::vector<DWORD> ids;
  if (!m_members.Qry_SelectedIds(ids) || ids.empty())
    return false;
  return m_members.Lookup(ids.front(), member);
}

UINT scStructure::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT scStructure::Qry_PropertyDialogId() const
{
  kShape* focus = nullptr;
  // A focused member answers with its own dialog; the structure's dialog appears only without one.
  if (Qry_FocusMember(focus))
    return focus->Qry_PropertyDialogId();
  return kPropertyDialog;
}

UINT scStructure::Qry_TypeNameId() const
{
  return kTypeName;
}

bool scStructure::Qry_IsStructure() const
{
  return true;
}

bool scStructure::Qry_IsCompound() const
{
  return true;
}

bool scStructure::Qry_IsSymbolic() const
{
  return true;
}

bool scStructure::Qry_CanArrange() const
{
  return true;
}

void scStructure::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                                std::vector<ShapeFlagRow>& flags) const
{
  kShape::Qry_AttribIds(layerName, properties, flags);
  properties.push_back(kStructureProperty);
}

// Builds a path from the outside in: the structure's own id, then whatever the focus member adds.
// A structure 12 with a focused member that adds only its own id 5 gives 12, 5.
bool scStructure::Qry_CollectIds(std::vector<DWORD>& ids) const
{
  ids.push_back(Qry_Id());
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus))
    focus->Qry_CollectIds(ids);
  return true;
}

kShape* scStructure::Qry_FindById(const DWORD* path, int index, int count)
{
  // The index names the next id to look up among the members, so it must already be past the
  // structure's own. Once it reaches count the path is used up and this shape is the answer, even
  // when path is null. An id without a member gives null.
  if (index >= count)
    return this;
  kShape* member = nullptr;
  if (path == nullptr || !m_members.Lookup(path[index], member))
    return nullptr;
  return member->Qry_FindById(path, index + 1, count);
}

kShape* scStructure::Qry_FindByIdDeep(const DWORD* path, int index, int count)
{
  if (index >= count)
    return this;
  kShape* member = nullptr;
  if (path == nullptr || !m_members.Lookup(path[index], member))
    return nullptr;
  // The walk continues with the deep search in the member, not with Qry_FindById.
  return member->Qry_FindByIdDeep(path, index + 1, count);
}

// The pointers still belong to the member list and are good only while those walls stay in it.
std::vector<seWall*> scStructure::Qry_Walls() const
{
  std::vector<kShape*> shapes;
  m_members.Qry_Walls(shapes);
  std::vector<seWall*> walls;
  for (kShape* shape : shapes)
    if (auto* wall = dynamic_cast<seWall*>(shape))
      walls.push_back(wall);
  return walls;
}
