// The form layout's data: construction, copies that renumber the members, the archive and contents
// forms, finding members by path, the nearest line, and the constant answers the editor asks of it.
#include "structures/formlayout/kFormLayout.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/formlayout/flLine.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/joins/CompoundMembers.h"

#include <limits>

// Keeps a form layout's members in one owning list and treats the bounds and joined segments as
// derived data. Construction from shapes, copying and loading therefore fill the list first and
// end in Exec_Recalc, which rebuilds the rest. Menu and command queries go to the selected member
// before the layout answers for itself, while path lookups and broadcasts are handed to the shared
// member helpers.
IMPLEMENT_SERIAL(kFormLayout, kShape, SerialSchemaOf("kFormLayout"))

kFormLayout::kFormLayout() = default;

kFormLayout::kFormLayout(std::vector<std::unique_ptr<kShape>>& shapes)
{
  // The test is on the array's size, not its entries: an array holding only null pointers adds no
  // member but is still emptied and recalculated.
  if (shapes.empty())
    return;
  for (std::unique_ptr<kShape>& shape : shapes)
    if (shape)
      m_members.AddTail(std::move(shape));
  shapes.clear();
  Exec_Recalc();
}

kFormLayout::kFormLayout(const kFormLayout& other) : kShape(), IFormLayout()
{
  Exec_CopyFrom(other);
  m_members.CopyMembersFrom(other.m_members);
  m_paintedBounds = other.m_paintedBounds;
  m_reserved = other.m_reserved;
  // The bounds rectangle and segment cache were not copied; they are derived here from the cloned
  // members, so this call must follow CopyMembersFrom.
  Exec_Recalc();
}

kFormLayout::~kFormLayout()
{
  // The cache first, then the members.
  m_segments.clear();
  m_members.RemoveAll();
}

std::unique_ptr<kShape> kFormLayout::Clone() const
{
  return std::make_unique<kFormLayout>(*this);
}

void kFormLayout::Serialize(CArchive& ar)
{
  // Saving and loading share this sequence, so its order is the stored format. The reserved part
  // comes last because loading it recalculates from the members read before it.
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  m_members.Serialize(ar);
  SerializeReserved(ar);
}

// Carries neither the schema byte nor the kShape part, so its data cannot be exchanged with that
// of Serialize.
void kFormLayout::SerializeContents(CArchive& ar)
{
  m_members.SerializeMemberContents(ar);
  SerializeReserved(ar);
}

void kFormLayout::SerializeReserved(CArchive& ar)
{
  // The double is always written as 0.0; what a file holds there is read and dropped.
  double unused = 0.0;
  if (!SerializeTurnAndByte(ar, unused, m_reserved))
    return;
  m_segments.clear();
  Exec_Recalc();
}

void kFormLayout::Exec_RestoreDragStart()
{
  // Without a tracker or a snapshot the layout stays as it is.
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_Snapshot().IsNull())
    return;
  LoadFromGlobalMem(tracker->Qry_Snapshot());
}

std::vector<flLine*> kFormLayout::Qry_LineMembers() const
{
  // The pointers returned stay owned by the member list and must not outlive a removal from it.
  std::vector<kShape*> shapes;
  m_members.Qry_Lines(shapes);
  std::vector<flLine*> lines;
  for (kShape* shape : shapes)
    if (auto* line = dynamic_cast<flLine*>(shape))
      lines.push_back(line);
  return lines;
}

kShape* kFormLayout::Qry_SelectedMember() const
{
  return Qry_SelectedMemberOf(m_members);
}

bool kFormLayout::Qry_NearestLine(const SPoint& point, DWORD& id, olLn& joined)
{
  id = 0;
  double nearest = std::numeric_limits<double>::max();
  for (const flLine* line : Qry_LineMembers()) {
    // The distance runs from the band's edge and stops at 0: with thickness 10, points 3 and 4
    // units off two segments both give 0, and the earlier line wins. With no lines, the joined
    // argument is left untouched.
    const double distance = line->Qry_Distance(point);
    // The first of equally near lines.
    if (id == 0 || distance < nearest) {
      nearest = distance;
      id = line->Qry_Id();
      joined = line->Qry_JoinedLine();
    }
  }
  return id != 0;
}

UINT kFormLayout::Qry_ContextMenuId() const
{
  // A selected member's answer stands even when it is 0; the layout's own menu is no fallback for
  // it.
  if (const kShape* member = Qry_SelectedMember())
    return member->Qry_ContextMenuId();
  return kContextMenu;
}

UINT kFormLayout::Qry_HintText(std::string& text) const
{
  text = LoadResString(kHintText);
  return kHintText;
}

UINT kFormLayout::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

UINT kFormLayout::Qry_TypeNameId() const
{
  return kTypeName;
}

bool kFormLayout::Qry_IsCompound() const
{
  return true;
}

bool kFormLayout::Qry_IsSymbolic() const
{
  return true;
}

bool kFormLayout::Qry_CanArrange() const
{
  return false;
}

void kFormLayout::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  m_members.Ntfy_broadcastAll(key, data, resources);
}

bool kFormLayout::Qry_CommandEnabled(UINT command, std::string& text)
{
  if (kShape* member = Qry_SelectedMember())
    return member->Qry_CommandEnabled(command, text);
  return kShape::Qry_CommandEnabled(command, text);
}

bool kFormLayout::Qry_CollectIds(std::vector<DWORD>& ids) const
{
  Qry_SelectionPathIds(*this, m_members, ids);
  return true;
}

kShape* kFormLayout::Qry_FindById(const DWORD* path, int index, int count)
{
  return Qry_MemberByPath(*this, m_members, path, index, count);
}

kShape* kFormLayout::Qry_FindByIdDeep(const DWORD* path, int index, int count)
{
  return Qry_FindById(path, index, count);
}
