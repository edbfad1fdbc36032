/*
 * Owns an ordered list of shapes and issues their identifiers. Adding stamps a new identifier from
 * a running counter, while MoveToPosition puts back a shape that keeps its own; detaching hands
 * ownership to the caller. Lookups and queries walk the list from the head and return borrowed
 * pointers. Copying and loading both refill the list and the counter, and copying then notifies
 * the derived class so that it can update what it keeps beside the list. The counter should stay
 * at or above the identifiers in use, and several steps raise it for that reason.
 */
#include "shapes/collections/kShapeColl.h"

#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <limits>

namespace {
// The smallest stored member: a null object tag.
constexpr ULONGLONG kMinMemberSize = 2;

// Widens `bounds` by `rect` unless `rect` is all zero; the first such rectangle is taken whole.
void MergeBounds(SRect& bounds, const SRect& rect)
{
  if (rect.IsNull())
    return;
  // All zero means that nothing has been merged yet. Comparing with it would draw the origin in: a
  // rectangle from 100 to 200 would widen to 0 to 200.
  if (bounds.IsNull()) {
    bounds = rect;
    return;
  }
  // World y grows upwards: the top is the larger y.
  bounds.left = std::min(bounds.left, rect.left);
  bounds.top = std::max(bounds.top, rect.top);
  bounds.right = std::max(bounds.right, rect.right);
  bounds.bottom = std::min(bounds.bottom, rect.bottom);
}
}  // namespace

kShapeColl::kShapeColl() = default;

kShapeColl::kShapeColl(const kShapeColl& source)
{
  CopyFrom(source);
}

kShapeColl& kShapeColl::operator=(const kShapeColl& source)
{
  if (&source != this)
    CopyFrom(source);
  return *this;
}

kShapeColl::~kShapeColl() = default;

// The counter stays as it is, so shapes added after clearing do not reuse earlier identifiers.
void kShapeColl::RemoveAll()
{
  m_members.clear();
}

void kShapeColl::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  // The body appends to the list, so it has to be emptied first.
  if (ar.IsLoading())
    RemoveAll();
  SerializeBody(ar);
}

void kShapeColl::SerializeBody(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteCount(m_members.size());
    for (const auto& member : m_members)
      ar.WriteObject(member.get());
    ar << m_lastId;
    return;
  }
  const ULONGLONG count = ReadCheckedCount(ar, kMinMemberSize);
  for (ULONGLONG i = 0; i < count; ++i)
    // A null member would stand in the list as a shape that is not there.
    if (std::unique_ptr<kShape> member = ReadOwned<kShape>(ar))
      m_members.push_back(std::move(member));
  // Taken as stored, even when a member carries a larger identifier; InsertAt and MoveToPosition
  // allow for that. A load that throws earlier keeps the old counter and the members read so far.
  ar >> m_lastId;
}

bool kShapeColl::Lookup(DWORD id, kShape*& shape) const
{
  // The walk of this class, never an overriding collection's index.
  return kShapeColl::Qry_FindById(id, shape);
}

// The first member in list order whose name equals the text wins; `shape` is left untouched when
// there is none.
bool kShapeColl::LookupByName(const std::string& name, kShape*& shape) const
{
  const auto it = std::find_if(m_members.begin(), m_members.end(),
                               [&name](const auto& member) { return member->GetName() == name; });
  if (it == m_members.end())
    return false;
  shape = it->get();
  return true;
}

kShapeColl::Members::iterator kShapeColl::Find(DWORD id)
{
  return std::find_if(m_members.begin(), m_members.end(), [id](const auto& member) { return member->Qry_Id() == id; });
}

kShapeColl::Members::const_iterator kShapeColl::Find(DWORD id) const
{
  return std::find_if(m_members.begin(), m_members.end(), [id](const auto& member) { return member->Qry_Id() == id; });
}

bool kShapeColl::Qry_FindById(DWORD id, kShape*& shape) const
{
  const auto found = Find(id);
  if (found == m_members.end())
    return false;
  shape = found->get();
  return true;
}

bool kShapeColl::Qry_HasId(DWORD id) const
{
  kShape* shape = nullptr;
  // Goes through the virtual lookup, so a derived class that overrides it answers here too.
  return Qry_FindById(id, shape);
}

// Counts up before use and overwrites any identifier the shape brought along. The shape must not
// be null, which holds for the adding and inserting methods that call this.
DWORD kShapeColl::IssueId(kShape& shape)
{
  ++m_lastId;
  shape.SetId(m_lastId);
  return m_lastId;
}

DWORD kShapeColl::AddTail(std::unique_ptr<kShape> shape)
{
  const DWORD id = IssueId(*shape);
  m_members.push_back(std::move(shape));
  return id;
}

DWORD kShapeColl::AddHead(std::unique_ptr<kShape> shape)
{
  const DWORD id = IssueId(*shape);
  m_members.insert(m_members.begin(), std::move(shape));
  return id;
}

// An unknown `before`, like 0, puts the shape at the tail.
DWORD kShapeColl::InsertAt(std::unique_ptr<kShape> shape, DWORD before)
{
  const DWORD id = IssueId(*shape);
  // Only a member that already carries the new identifier (a loaded file may hold one above its
  // last identifier) refuses the place; the new shape is then appended rather than lost.
  if (!MoveToPosition(shape, before))
    m_members.push_back(std::move(shape));
  return id;
}

DWORD kShapeColl::InsertAfter(std::unique_ptr<kShape> shape, DWORD after)
{
  const DWORD id = IssueId(*shape);
  const auto found = Find(after);
  // An unknown `after` inserts at the end. With members 1, 2, 3, a new shape 4 after 2 gives 1, 2,
  // 4, 3.
  m_members.insert(found == m_members.end() ? found : found + 1, std::move(shape));
  return id;
}

// Places a shape under the identifier it already has. On false the shape stays with the caller,
// because nothing has been moved out of the reference.
bool kShapeColl::MoveToPosition(std::unique_ptr<kShape>& shape, DWORD before)
{
  // With the counter at 9, a returning shape 12 raises it to 12 and the next new shape gets 13.
  m_lastId = std::max(m_lastId, shape->Qry_Id());
  // Zero means the tail and is accepted without the test for a repeated identifier, so callers can
  // fall back on it.
  if (before == 0) {
    m_members.push_back(std::move(shape));
    return true;
  }
  if (Qry_HasId(shape->Qry_Id()))
    return false;
  m_members.insert(Find(before), std::move(shape));
  return true;
}

bool kShapeColl::Exec_Move(DWORD id, DWORD before)
{
  const auto found = Find(id);
  if (found == m_members.end())
    return false;
  // Kept as an index, since detaching erases from the list and invalidates the iterator. A member
  // moved before itself is no longer found by then and lands at the tail.
  const auto oldPlace = found - m_members.begin();
  std::unique_ptr<kShape> member = kShapeColl::Exec_Detach(id);
  // Only a second member with the same identifier (a loaded file may hold one) refuses the place;
  // the member then goes back where it was rather than being lost.
  if (!kShapeColl::MoveToPosition(member, before))
    m_members.insert(m_members.begin() + oldPlace, std::move(member));
  return true;
}

// The front is the tail of the list. The result names the member it stood before, so passing it to
// MoveToPosition can restore the place; 0 means the tail or that there was no such member.
DWORD kShapeColl::Exec_BringToFront(DWORD id)
{
  DWORD next = 0;
  if (std::unique_ptr<kShape> member = kShapeColl::Exec_Detach(id, next))
    m_members.push_back(std::move(member));
  return next;
}

DWORD kShapeColl::Exec_SendToBack(DWORD id)
{
  DWORD next = 0;
  if (std::unique_ptr<kShape> member = kShapeColl::Exec_Detach(id, next))
    m_members.insert(m_members.begin(), std::move(member));
  return next;
}

std::unique_ptr<kShape> kShapeColl::Exec_Detach(DWORD id, DWORD& next)
{
  next = 0;
  const auto found = Find(id);
  if (found == m_members.end())
    return nullptr;
  // Street parts are passed over when naming the follower: with 4, 7, 8, 9 and 8 a street part,
  // detaching 7 gives 9. This is worked out before the erase, which invalidates both iterators.
  const auto plain =
      std::find_if(found + 1, m_members.end(), [](const auto& member) { return !member->Qry_IsStreetPart(); });
  if (plain != m_members.end())
    next = (*plain)->Qry_Id();
  // Moved out before the erase, which would otherwise destroy the shape.
  std::unique_ptr<kShape> member = std::move(*found);
  m_members.erase(found);
  return member;
}

std::unique_ptr<kShape> kShapeColl::Exec_Detach(DWORD id)
{
  const auto found = Find(id);
  if (found == m_members.end())
    return nullptr;
  std::unique_ptr<kShape> member = std::move(*found);
  m_members.erase(found);
  return member;
}

// Appends to whatever `out` already holds. The moves leave null entries in the list, which is why
// it is cleared afterwards.
void kShapeColl::Exec_DetachAll(Members& out)
{
  for (auto& member : m_members)
    out.push_back(std::move(member));
  m_members.clear();
}

SRect kShapeColl::Qry_Bounds() const
{
  SRect bounds;
  for (const auto& member : m_members)
    MergeBounds(bounds, member->Qry_Bounds());
  return bounds;
}

SRect kShapeColl::Qry_DeviceBounds(SDC& dc, int flag) const
{
  SRect bounds;
  for (const auto& member : m_members)
    MergeBounds(bounds, member->Qry_InvalidBounds(dc, flag));
  return bounds;
}

// Shared by the three copy methods, which differ only in how one member is copied. The source must
// be another collection, as the list is emptied before the source is read; the assignment operator
// checks this, the copy methods themselves do not.
template <class CopyMember>
void kShapeColl::CopyMembers(const kShapeColl& source, const CopyMember& copy)
{
  RemoveAll();
  DWORD largest = 0;
  for (const auto& member : source.m_members) {
    std::unique_ptr<kShape> clone = copy(*member);
    if (clone == nullptr)
      continue;
    // The copies keep the source's identifiers, whatever the copying step gave them, so references
    // by identifier still fit.
    clone->SetId(member->Qry_Id());
    largest = std::max(largest, clone->Qry_Id());
    m_members.push_back(std::move(clone));
  }
  // A loaded source may hold a member above its counter: with a counter of 5 and a member 8 the
  // copy continues from 8 and issues 9 next.
  m_lastId = std::max(source.m_lastId, largest);
  // Called last, when list and counter are complete, because the derived class reads them.
  Ntfy_membersReplaced();
}

void kShapeColl::CopyFrom(const kShapeColl& source)
{
  CopyMembers(source, [](const kShape& member) { return member.Clone(); });
}

void kShapeColl::CopyFromDeep(const kShapeColl& source)
{
  CopyMembers(source, [](const kShape& member) { return member.Qry_DeepCopy(); });
}

void kShapeColl::CopyFromTransformed(const kShapeColl& source, const kStyle& style, const SMatrix& matrix,
                                     kShapeColl* second)
{
  // The same `second` collection is handed to each member's copy step, and it may be null as far
  // as this method is concerned.
  CopyMembers(source, [&](const kShape& member) { return member.Qry_StyledCopy(style, matrix, second); });
}

GlobalBlock kShapeColl::SaveToGlobalMem()
{
  // Serialize is virtual, so the block holds the derived class's form and has to be loaded by a
  // collection that reads the same form.
  return StoreToGlobalBlock([this](CArchive& ar) { Serialize(ar); });
}

void kShapeColl::LoadFromGlobalMem(const GlobalBlock& block)
{
  // A null block leaves the present members in place.
  if (!block.IsNull())
    LoadFromGlobalBlock(block, [this](CArchive& ar) { Serialize(ar); });
}

void kShapeColl::Qry_IdsOfKind(const CRuntimeClass* kind, std::vector<DWORD>& ids) const
{
  // IsKindOf also accepts classes derived from `kind`. Results are appended in list order, and
  // `ids` is not cleared first.
  for (const auto& member : m_members)
    if (member->IsKindOf(kind))
      ids.push_back(member->Qry_Id());
}

void kShapeColl::Qry_MembersOfKind(const CRuntimeClass* kind, std::vector<CObject*>& members) const
{
  for (const auto& member : m_members)
    if (member->IsKindOf(kind))
      members.push_back(member.get());
}

void kShapeColl::Qry_ShapesOfKind(const CRuntimeClass* kind, std::vector<kShape*>& shapes) const
{
  for (const auto& member : m_members)
    if (member->IsKindOf(kind))
      shapes.push_back(member.get());
}

void kShapeColl::Qry_AllShapes(std::vector<kShape*>& shapes) const
{
  for (const auto& member : m_members)
    shapes.push_back(member.get());
}

void kShapeColl::Qry_ShapesByProperty(WORD number, const std::string& text, std::vector<kShape*>& shapes) const
{
  for (const auto& member : m_members)
    if (member->Qry_Property(number) == text)
      shapes.push_back(member.get());
}

kShape* kShapeColl::Qry_FindByProperty(WORD number, const std::string& text) const
{
  const auto found = std::find_if(m_members.begin(), m_members.end(),
                                  [&](const auto& member) { return member->Qry_Property(number) == text; });
  return found == m_members.end() ? nullptr : found->get();
}

bool kShapeColl::Qry_First(kShape*& shape) const
{
  // On an empty list `shape` keeps its value, so the caller has to go by the result.
  if (m_members.empty())
    return false;
  shape = m_members.front().get();
  return true;
}

bool kShapeColl::Qry_Last(kShape*& shape) const
{
  if (m_members.empty())
    return false;
  shape = m_members.back().get();
  return true;
}

bool kShapeColl::Qry_Contains(const kShape* shape) const
{
  // Compares addresses only and does not look into `shape`.
  return std::any_of(m_members.begin(), m_members.end(), [shape](const auto& member) { return member.get() == shape; });
}

bool kShapeColl::Qry_AnyHit(const SPoint& point, double tolerance) const
{
  return std::any_of(m_members.begin(), m_members.end(),
                     [&](const auto& member) { return member->Qry_IsNear(point, tolerance); });
}

double kShapeColl::Qry_NearestDistance(const SPoint& point) const
{
  // An empty list returns this largest double, which callers have to read as no member and not as
  // a distance.
  double nearest = std::numeric_limits<double>::max();
  for (const auto& member : m_members)
    nearest = std::min(nearest, member->Qry_Distance(point));
  return nearest;
}

int kShapeColl::Qry_MatchCount(kSearchRequest& request, const std::string& location) const
{
  int matches = 0;
  // Each member is asked, with no stop at the first match, and all share the one request.
  for (const auto& member : m_members)
    matches += member->Qry_MatchName(request, location) ? 1 : 0;
  return matches;
}

// Can lower the counter: with members 3 and 7 and a counter of 12 it becomes 7, so the next shape
// gets 8. A detached shape that is to come back may then find its identifier issued again. An
// empty list gives 0.
void kShapeColl::RecomputeLastId()
{
  m_lastId = 0;
  for (const auto& member : m_members)
    m_lastId = std::max(m_lastId, member->Qry_Id());
}
