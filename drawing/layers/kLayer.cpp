/*
 * Implements the basic behaviour of a drawing layer: a shape that owns other shapes and forwards
 * what it is asked to do to the manager holding them. Added shapes first take the layer's style,
 * then enter the manager's list, where they get an identifier; selection, path lookup and undo
 * work with these identifiers rather than pointers. The pending shape and rubber band live outside
 * that list, so they are dropped separately on copying, deactivation and destruction. The free
 * functions recognise classes of other subsystems by their run-time name and walk identifier paths
 * through nested shapes.
 */
#include "drawing/layers/kLayer.h"

#include "afx/CRuntimeClass.h"
#include "afx/TextUtil.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/kShapePath.h"

#include <algorithm>
#include <limits>
#include <utility>

IMPLEMENT_SERIAL(kLayer, kShape, SerialSchemaOf("kLayer"))

bool IsOfClassNamed(const kShape& shape, std::string_view name)
{
  // Starts at the shape's own class and climbs to the root, so a class derived from the named one
  // matches too. The comparison is by text and respects case.
  for (const CRuntimeClass* cls = shape.GetRuntimeClass(); cls != nullptr; cls = cls->m_pBaseClass)
    if (name == cls->m_lpszClassName)
      return true;
  return false;
}

std::unique_ptr<kShape> NewShapeOfClass(const char* className)
{
  // The new object is owned from the start, so one that turns out not to be a shape is deleted on
  // the early return.
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(className));
  auto* shape = dynamic_cast<kShape*>(object.get());
  if (shape == nullptr)
    return nullptr;
  // Ownership passes to the result only after the cast has succeeded; without the release both
  // pointers would delete the object.
  object.release();
  return std::unique_ptr<kShape>(shape);
}

std::string GetLayerName(const kShape& shape)
{
  // A cast across to the name interface, since kShape itself need not be derived from it.
  if (const auto* named = dynamic_cast<const ILayerName*>(&shape))
    return named->GetLayerName();
  return {};
}

bool IsFormItem(const kShape& shape)
{
  return IsOfClassNamed(shape, "formItem");
}

bool IsFormRow(const kShape& shape)
{
  return IsOfClassNamed(shape, "fiFormRow");
}

bool IsListMarker(const kShape& shape)
{
  return IsOfClassNamed(shape, "kCustomListMarker");
}

bool IsLinkSymbol(const kShape& shape)
{
  return IsOfClassNamed(shape, "kLinkSymb");
}

kShape* FindAlongPath(kShape& container, const kShapeColl& children, const DWORD* path, int index, int count)
{
  // Each level consumes one identifier. With the path 4, 9, 15, index 1 and count 3, this
  // container looks for child 9, which goes on at index 2 and looks for 15; that one is called
  // with index 3 and returns itself.
  if (index == count)
    return &container;
  // A start outside the path finds nothing.
  if (index < 0 || index > count)
    return nullptr;
  kShape* child = nullptr;
  if (!children.Qry_FindById(path[index], child))
    return nullptr;
  return child->Qry_FindByIdDeep(path, index + 1, count);
}

kLayer::kLayer() = default;

kLayer::kLayer(const std::string& name) : m_name(name) {}

// The base parts are default-constructed and the assignment then fills everything, so a new field
// needs copying only in operator=.
kLayer::kLayer(const kLayer& other) : kShape(), ILayerName()
{
  *this = other;
}

kLayer& kLayer::operator=(const kLayer& other)
{
  if (&other == this)
    return *this;
  m_name = other.m_name;
  // The manager's copy clones the members with their identifiers and leaves no selection.
  m_shapes = other.m_shapes;
  m_layerFlags = other.m_layerFlags;
  Exec_CopyFrom(other);
  // Pending objects belong to an editing action on this layer, so they are neither copied from the
  // other nor kept.
  DropPendingObjects();
  return *this;
}

kLayer::~kLayer()
{
  DropPendingObjects();
}

void kLayer::DropPendingObjects()
{
  m_pending.reset();
  m_rubberBand.reset();
  m_pendingTool = 0;
}

bool kLayer::IsFieldMeasurementsLayer() const
{
  // Exact comparison: "field measurements" in lower case does not count here.
  return m_name == "Field Measurements";
}

std::unique_ptr<kShape> kLayer::Clone() const
{
  // Builds a plain kLayer, so a derived layer has to override this to keep its own type.
  return std::make_unique<kLayer>(*this);
}

int kLayer::Qry_FlagSet(DWORD*& word)
{
  // Hands out the address of the member itself, so a write through it changes the layer at once;
  // it must not outlive the layer.
  word = &m_layerFlags;
  return kFlagSet;
}

// --- Members ---

void kLayer::Adopt(kShape& shape)
{
  shape.SetStyle(Qry_Style());
}

DWORD kLayer::AddMember(std::unique_ptr<kShape> shape, bool select, bool atBack)
{
  // Taken before the move, because the pointer is empty afterwards while the shape lives on in the
  // manager. The shape must not be null.
  kShape& added = *shape;
  Adopt(added);
  const DWORD id = atBack ? m_shapes.AddHead(std::move(shape)) : m_shapes.AddTail(std::move(shape));
  if (select)
    m_shapes.Exec_Select(added);
  return id;
}

DWORD kLayer::Exec_AddShape(std::unique_ptr<kShape> shape, bool select)
{
  return AddMember(std::move(shape), select, false);
}

DWORD kLayer::Exec_AddShapeAtBack(std::unique_ptr<kShape> shape, bool select)
{
  return AddMember(std::move(shape), select, true);
}

DWORD kLayer::Exec_AddShapeBehind(std::unique_ptr<kShape> shape, bool select)
{
  return Exec_AddShapeAtBack(std::move(shape), select);
}

void kLayer::Exec_InsertShape(std::unique_ptr<kShape> shape, DWORD position)
{
  Adopt(*shape);
  m_shapes.MoveToPosition(shape, position);
}

std::unique_ptr<kShape> kLayer::Exec_RemoveShape(DWORD id)
{
  return m_shapes.Exec_Detach(id);
}

std::unique_ptr<kShape> kLayer::Exec_RemoveShapeKeepOrder(DWORD id, DWORD& position)
{
  // 0 is also what a missing member leaves here, so callers tell the two cases apart by the null
  // result.
  position = 0;
  // The member that followed, whatever its kind, is where an undo puts the shape back.
  const kShapeColl::Members& members = m_shapes.Qry_Members();
  const auto it = std::find_if(members.begin(), members.end(), [id](const auto& m) { return m->Qry_Id() == id; });
  if (it == members.end())
    return nullptr;
  // Must be read before detaching, which takes the member out of the list. With members 3, 7, 9,
  // removing 7 reports 9 and removing 9 reports 0.
  if (std::next(it) != members.end())
    position = (*std::next(it))->Qry_Id();
  return m_shapes.Exec_Detach(id);
}

DWORD kLayer::Exec_BringToFront(DWORD id)
{
  return m_shapes.Exec_BringToFront(id);
}

DWORD kLayer::Exec_SendToBack(DWORD id)
{
  return m_shapes.Exec_SendToBack(id);
}

bool kLayer::Exec_MoveShapeTo(DWORD id, DWORD position)
{
  return m_shapes.Exec_Move(id, position);
}

void kLayer::Exec_RecalcAfterEdit() {}

void kLayer::Exec_AddShapes(std::vector<std::unique_ptr<kShape>> shapes)
{
  for (auto& shape : shapes)
    if (shape != nullptr)
      Exec_AddShape(std::move(shape), false);
}

void kLayer::Exec_AddShapesAtBack(std::vector<std::unique_ptr<kShape>> shapes)
{
  // Each shape goes behind the one before it, so A, B, C end up as C, B, A counted from the back.
  for (auto& shape : shapes)
    if (shape != nullptr)
      Exec_AddShapeAtBack(std::move(shape), false);
}

void kLayer::Exec_TakeShapesFrom(kLayer& other)
{
  // Front to back, each prepended here, so the moved shapes keep their order.
  std::vector<DWORD> ids;
  // The identifiers are collected first because removing members while walking the list would
  // invalidate the iterators. With A, B, C from back to front, C is moved first and A last, which
  // leaves A at the back again.
  const kShapeColl::Members& members = other.m_shapes.Qry_Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    if (!IsFormItem(**it))
      ids.push_back((*it)->Qry_Id());
  for (DWORD id : ids)
    if (std::unique_ptr<kShape> shape = other.Exec_RemoveShape(id))
      Exec_AddShapeAtBack(std::move(shape), false);
}

void kLayer::Qry_ShapesOfClasses(const std::vector<const CRuntimeClass*>& classes, std::vector<kShape*>& shapes) const
{
  for (const auto& member : m_shapes.Qry_Members()) {
    const bool wanted = std::any_of(classes.begin(), classes.end(),
                                    [&member](const CRuntimeClass* cls) { return member->IsKindOf(cls); });
    // The result is added to, not emptied, and shapes already in it from an earlier call are not
    // repeated.
    if (wanted && std::find(shapes.begin(), shapes.end(), member.get()) == shapes.end())
      shapes.push_back(member.get());
  }
}

void kLayer::Qry_FormRows(std::vector<kShape*>& rows) const
{
  rows.clear();
  for (const auto& member : m_shapes.Qry_Members())
    if (IsFormRow(*member))
      rows.push_back(member.get());
}

kShape* kLayer::Qry_ItemByProperty(const CRuntimeClass* kind, WORD number, const std::string& text) const
{
  for (const auto& member : m_shapes.Qry_Members())
    if (member->IsKindOf(kind) && TextUtil::EqualsNoCase(member->Qry_Property(number), text))
      return IsFormItem(*member) ? member.get() : nullptr;
  return nullptr;
}

void kLayer::Qry_FormRowsAndItems(std::vector<kShape*>& rows, std::vector<kShape*>& items) const
{
  for (const auto& member : m_shapes.Qry_Members()) {
    // Rows are tested first, so a row that also counts as a form item lands only in the rows.
    // Neither array is emptied beforehand.
    if (IsFormRow(*member))
      rows.push_back(member.get());
    else if (IsFormItem(*member))
      items.push_back(member.get());
  }
}

// --- Pending objects ---

void kLayer::Exec_SetPendingShape(std::unique_ptr<kShape> shape, std::int32_t tool)
{
  Exec_ClearPendingShape();
  m_pending = std::move(shape);
  m_pendingTool = tool;
}

void kLayer::Exec_ClearPendingShape()
{
  m_pending.reset();
  m_pendingTool = 0;
}

void kLayer::Exec_ForgetPendingShape()
{
  // The result is discarded on purpose: the caller must already hold the shape's address and own
  // it, or nobody will delete it.
  static_cast<void>(m_pending.release());
  m_pendingTool = 0;
}

// --- Activation and selection ---

int kLayer::Ntfy_activate(kShape* parent, kDrawWndContext& context)
{
  // A layer without a parent is announced with parent identifier 0.
  const DWORD parentId = parent != nullptr ? parent->Qry_Id() : 0;
  int result = 0;
  for (const auto& member : m_shapes.Qry_Members()) {
    member->Ntfy_inserted(kShapePath(parentId, Qry_Id(), member->Qry_Id(), 0), context);
    // The members' own answers are not used: the result is 1 as soon as there is one member.
    result = 1;
  }
  return result;
}

void kLayer::Ntfy_deactivate(kDrawWndContext& context)
{
  // The selection is emptied while the members are still in place, before they hear that they are
  // removed from view; they stay in the layer.
  m_shapes.Exec_DeselectAll(context);
  for (const auto& member : m_shapes.Qry_Members())
    member->Ntfy_removed(context);
  DropPendingObjects();
}

void kLayer::Exec_SelectPath(const std::vector<DWORD>& path, int depth, int last, kDrawWndContext& context)
{
  // The depth is the position of this layer in the path, so its member stands one further on. With
  // the path 2, 9, 4, depth 0 and last 2, this layer selects 9 and passes on depth 1, from which 9
  // looks for 4.
  const int own = depth + 1;
  if (own > last)
    return;
  // A path shorter than the depth asked for selects nothing (instead of failing).
  if (own < 0 || static_cast<std::size_t>(own) >= path.size())
    return;
  kShape* member = nullptr;
  if (!m_shapes.Qry_FindById(path[static_cast<std::size_t>(own)], member))
    return;
  m_shapes.Exec_SelectAndInvalidate(*member, context);
  if (own < last)
    member->Exec_SelectPath(path, own, last, context);
}

kShape* kLayer::SelectAfter(DWORD id, kDrawWndContext& context)
{
  const kShapeColl::Members& members = m_shapes.Qry_Members();
  const auto it = std::find_if(members.begin(), members.end(), [id](const auto& m) { return m->Qry_Id() == id; });
  if (it == members.end())
    return nullptr;
  // Wraps from the front-most member to the back-most; a lone member is followed by itself. An
  // unknown identifier has already returned, leaving the selection as it was.
  const auto next = std::next(it) != members.end() ? std::next(it) : members.begin();
  kShape& chosen = **next;
  m_shapes.Exec_DeselectAll(context);
  m_shapes.Exec_Select(chosen);
  return &chosen;
}

void kLayer::Exec_SelectNextAfter(DWORD id, kDrawWndContext& context)
{
  if (kShape* chosen = SelectAfter(id, context)) {
    chosen->Exec_InvalidateIn(context, 0);
    chosen->Ntfy_reselected(context);
  }
}

kShape* kLayer::Exec_SelectNext(kShape& shape)
{
  // Shape input invalidates and notifies the chosen member itself, in its own window.
  kDrawWndContext noWindow;
  return SelectAfter(shape.Qry_Id(), noWindow);
}

bool kLayer::Qry_SelectionBounds(SRect& bounds) const
{
  std::vector<DWORD> selected;
  // On false the caller's rectangle is left untouched.
  if (!m_shapes.Qry_SelectedIds(selected))
    return false;
  bounds = m_shapes.Qry_BoundsOfIds(selected);
  return true;
}

std::unique_ptr<kMultShapePath> kLayer::Qry_SelectionPaths() const
{
  auto paths = std::make_unique<kMultShapePath>();
  std::vector<DWORD> selected;
  m_shapes.Qry_SelectedIds(selected);
  // An empty selection gives an empty path collection, not null, and an identifier that no longer
  // finds a member is skipped.
  for (DWORD id : selected) {
    kShape* member = nullptr;
    if (!m_shapes.Qry_FindById(id, member))
      continue;
    kMultShapePath::Path path{Qry_Id()};
    member->Qry_CollectIds(path);
    paths->AddPath(path);
  }
  return paths;
}

bool kLayer::Qry_FocusBounds(SRect& bounds) const
{
  DWORD focus = 0;
  kShape* member = nullptr;
  if (!m_shapes.Qry_Focus(focus) || !m_shapes.Qry_FindById(focus, member))
    return false;
  bounds = member->Qry_Bounds();
  return true;
}

// --- Geometry passed to the members ---

void kLayer::Exec_Transform(const SMatrix& matrix)
{
  m_shapes.Exec_TransformAll(matrix);
}

void kLayer::Exec_Scale(double factor)
{
  // The layer's style is scaled before it is handed down at the end, so the members inherit the
  // scaled values and not the old ones.
  Qry_Style().Exec_Scale(factor);
  m_shapes.Exec_ScaleAll(factor);
  Exec_ApplyStyleToParts();
}

void kLayer::Exec_Offset(const SPoint& delta)
{
  m_shapes.Exec_OffsetAll(delta);
}

void kLayer::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_shapes.Exec_RotateAroundAll(radians, centre);
}

void kLayer::Exec_FlipHorzAbout(std::int32_t x)
{
  m_shapes.Exec_FlipHorzAboutAll(x);
}

void kLayer::Exec_FlipVertAbout(std::int32_t y)
{
  m_shapes.Exec_FlipVertAboutAll(y);
}

void kLayer::Exec_DropHandleCache()
{
  m_shapes.Exec_DropHandleCacheAll();
}

void kLayer::Exec_ResetHandles()
{
  m_shapes.Exec_ResetHandlesAll();
}

// --- Bounds, hits and lookups ---

SRect kLayer::Qry_Bounds() const
{
  return m_shapes.Qry_Bounds();
}

SRect kLayer::Qry_InvalidBounds(SDC& dc, int flag) const
{
  return m_shapes.Qry_DeviceBounds(dc, flag);
}

bool kLayer::Qry_IsNear(const SPoint& point, double tolerance) const
{
  return m_shapes.Qry_AnyHit(point, tolerance);
}

double kLayer::Qry_Distance(const SPoint& point) const
{
  return m_shapes.Qry_NearestDistance(point);
}

bool kLayer::Qry_MatchName(kSearchRequest& request, const std::string& location)
{
  return m_shapes.Qry_MatchCount(request, location) != 0;
}

kShape* kLayer::Qry_FindById(const DWORD* path, int index, int count)
{
  return Qry_FindByIdDeep(path, index, count);
}

kShape* kLayer::Qry_FindByIdDeep(const DWORD* path, int index, int count)
{
  return FindAlongPath(*this, m_shapes, path, index, count);
}

bool kLayer::Qry_CollectIds(std::vector<DWORD>& ids) const
{
  std::vector<DWORD> selected;
  // None or several selected members give no single path. The layer's identifier is appended only
  // after all checks, so a false answer leaves the array unchanged.
  if (!m_shapes.Qry_SelectedIds(selected) || selected.size() != 1)
    return false;
  kShape* member = nullptr;
  if (!m_shapes.Qry_FindById(selected.front(), member))
    return false;
  ids.push_back(Qry_Id());
  member->Qry_CollectIds(ids);
  return true;
}
