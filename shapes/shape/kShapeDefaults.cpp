// The kShape answers of the virtual interface: every query reports "nothing" (the zero rectangle, 0,
// empty text, null copies) and every notification does nothing, unless the family overrides it.
#include "core/language/LoadResString.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksHandleCache.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <sstream>

namespace {
// Both rectangles world rectangles; touching edges meet.
bool Meets(const SRect& a, const SRect& b)
{
  // World y grows upward: top is the larger value, so the vertical test pairs the lower top with
  // the higher bottom. Both comparisons admit equality; x ranges 0 to 10 and 10 to 20 give 10 <=
  // 10 and count as meeting.
  return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
         std::min(a.top, b.top) >= std::max(a.bottom, b.bottom);
}

// The invalidation rectangle (flag 0, or flag 1 when that is the zero rectangle) meets the clip.
bool InvalidBoundsMeet(const kShape& shape, SDC& dc, const SRect& clip)
{
  SRect bounds = shape.Qry_InvalidBounds(dc, 0);
  if (bounds.IsNull())
    bounds = shape.Qry_InvalidBounds(dc, 1);
  // If both flags yield the zero rectangle, it is tested as the single point (0, 0), so only a
  // clip that covers the origin lets the object through.
  return Meets(bounds, clip);
}
}  // namespace

void kShape::SerializeContents(CArchive&) {}

void kShape::SvgWrite(IDrawing*, XmlCursor&, bool) {}

void kShape::Ntfy_event(event_cmdBtn&) {}

void kShape::Ntfy_event(event_OLEDrag&, ICmdMachine&) {}

bool kShape::Exec_CreateStep(event_mouse&, ICmdMachine&)
{
  return true;
}

void kShape::Ntfy_selected(kDrawWndContext&) {}

void kShape::Ntfy_reselected(kDrawWndContext&) {}

void kShape::Exec_SelectPath(const std::vector<DWORD>&, int, int, kDrawWndContext&) {}

// An override that does not call this base version must drop the handle cache itself, or handles
// built for the old selection stay in the style.
void kShape::Ntfy_deselected(kDrawWndContext&)
{
  Exec_DropHandleCache();
}

void kShape::Ntfy_added(kDrawWndContext&, int&, const kShapePath&) {}

void kShape::Ntfy_deleted(kDrawWndContext&, int&, const kShapePath&) {}

void kShape::Ntfy_reinserted(kDrawWndContext&, int&, const kShapePath&) {}

void kShape::Ntfy_editCancel(kDrawWndContext&) {}

// Only the rectangles decide here; the hidden and drag conditions of Qry_VisibleForPass are not
// consulted, so a caller that needs them must ask separately.
void kShape::Draw_IfVisible(SDC& dc, const SRect& clip)
{
  if (InvalidBoundsMeet(*this, dc, clip))
    Draw(dc);
}

void kShape::Draw(SDC&) {}

void kShape::Draw_Overlay(SDC&) {}

void kShape::Draw_SelectedIfVisible(SDC& dc, const SRect& clip)
{
  if (InvalidBoundsMeet(*this, dc, clip))
    Draw_Handles(dc);
}

void kShape::Draw_Handles(SDC&) {}

// An existing cache is kept as it is. After a change that moves the handles, the cache has to be
// dropped first, otherwise this call leaves the old positions in place.
void kShape::Exec_BuildHandles(SDC& dc)
{
  if (!m_style.Qry_HandleCache())
    m_style.Exec_EnsureHandleCache(*this, dc);
}

void kShape::Exec_DropHandleCache()
{
  m_style.Exec_RemoveHandleCache();
}

// The names cross over: this one calls the style's Exec_DropHandleCache, while the shape's own
// Exec_DropHandleCache calls the style's Exec_RemoveHandleCache. Check which style call is meant
// before swapping one for the other.
void kShape::Exec_ResetHandles()
{
  m_style.Exec_DropHandleCache();
}

// Without a cache the index is not remembered, so the handles have to be built before one is made
// active.
void kShape::Exec_SetActiveHandle(int handleIndex)
{
  if (ksHandleCache* cache = m_style.Qry_HandleCache())
    cache->SetActiveHandle(handleIndex);
}

void kShape::Draw_Tracking(SDC&) {}

void kShape::Draw_TrackingAll(SDC& dc)
{
  Draw_Tracking(dc);
}

void kShape::Draw_Print(SDC& dc)
{
  Draw(dc);
}

void kShape::Draw_Export(SDC& dc)
{
  Draw(dc);
}

void kShape::Draw_Background(SDC&) {}

void kShape::Draw_OverlayPrint(SDC& dc)
{
  Draw_Overlay(dc);
}

void kShape::Ntfy_zoomChanged() {}

void kShape::Exec_ApplyStyleToParts() {}

void kShape::SetStyle(const kStyle& style)
{
  m_style.Assign(style);
}

void kShape::Exec_Reorder() {}

// The copy is offset while it is still owned here, then handed to the layer by move; the local
// pointer must not be used afterwards. A family that keeps the null Clone adds nothing.
void kShape::Exec_DuplicateAt(IEditingLayer* layer, const SPoint& displacement)
{
  if (layer == nullptr)
    return;
  std::unique_ptr<kShape> copy = Clone();
  if (!copy)
    return;
  copy->Exec_Offset(displacement);
  layer->Exec_AddShape(std::move(copy), false);
}

void kShape::Qry_TextPropertyIds(std::vector<WORD>&) const {}

// Zero means no menu: Exec_MouseEvent then answers a right click with a request to edit the style.
UINT kShape::Qry_ContextMenuId() const
{
  return 0;
}

bool kShape::Qry_IsStreetPart() const
{
  return false;
}

std::string kShape::Qry_Measurements(const std::string&) const
{
  return {};
}

DWORD kShape::Qry_LinkedShapeId() const
{
  return 0;
}

std::string kShape::Qry_FigureKind() const
{
  return {};
}

void kShape::Exec_WriteMeasurements(std::ostream&, int, int) const {}

void kShape::Exec_WriteMeasurements(std::ostream&, const kDgmScale&) const {}

// The stream is set to fixed notation with one decimal before the family writes into it, so a
// double of 12.34 comes out as 12.3 unless the family changes the format. With the empty default
// writer the result is empty text.
std::string kShape::Qry_Description(int first, int second) const
{
  std::ostringstream out;
  out.setf(std::ios::fixed, std::ios::floatfield);
  out.precision(1);
  Exec_WriteMeasurements(out, first, second);
  return out.str();
}

UINT kShape::Qry_HintText(std::string&) const
{
  return 0;
}

kShape* kShape::Qry_DropTarget(event_OLEDrag&)
{
  return nullptr;
}

kShape* kShape::Exec_Drop(event_OLEDrag&)
{
  return nullptr;
}

// No separate state is kept for creating or dragging: the presence of the matching tracker in the
// style is the state, so removing the tracker ends it.
bool kShape::Qry_IsCreating() const
{
  return m_style.Qry_DrawTracker() != nullptr;
}

bool kShape::Qry_IsDragging() const
{
  return m_style.Qry_DragTracker() != nullptr;
}

// The bounds queries fall back in a chain: Qry_InvalidBounds asks this function, which asks
// Qry_Bounds. A family that overrides only Qry_Bounds therefore feeds all three, but line width or
// other extra extent needs an override higher up.
SRect kShape::Qry_DeviceBounds(SDC&) const
{
  return Qry_Bounds();
}

SRect kShape::Qry_Bounds() const
{
  return {};
}

SRect kShape::Qry_InvalidBounds(SDC& dc, int) const
{
  return Qry_DeviceBounds(dc);
}

// Zero bounds count as needing a draw, so an object that cannot tell its extent is not lost. This
// differs from Draw_IfVisible, which retries with flag 1 and then tests the clip.
bool kShape::Qry_NeedsDraw(SDC& dc, const SRect& clip) const
{
  if (!Qry_VisibleForPass(dc))
    return false;
  const SRect bounds = Qry_InvalidBounds(dc, 0);
  return bounds.IsNull() || Meets(bounds, clip);
}

// The output and form entry flags are tested first, so the editor flag has no effect when either
// is set. Any non-empty hidden-row text hides the object, whatever the text says. In the editor
// pass an object being dragged is left out.
bool kShape::Qry_VisibleForPass(SDC& dc) const
{
  // Printing, export and form entry paint forms; the editor flag marks the diagram editor.
  if (dc.Qry_OutputFlag() || dc.Qry_FormEntryFlag())
    return Qry_Property(kPropRowHidden).empty() && Qry_Flag(1, ShapeFlag::kHideInFrmEditor) == 0;
  if (dc.Qry_EditorFlag())
    return !Qry_IsDragging() && Qry_Flag(1, ShapeFlag::kHideInDgmEditor) == 0;
  return true;
}

bool kShape::Qry_NeedsTracking(SDC& dc, const SRect& clip) const
{
  return Qry_NotDragging(dc) && Meets(Qry_InvalidBounds(dc, 0), clip);
}

bool kShape::Qry_NotDragging(SDC&) const
{
  return m_style.Qry_DragTracker() == nullptr;
}

bool kShape::Qry_Printable(SDC&) const
{
  return Qry_Flag(1, ShapeFlag::kSuppressPrint) == 0 && Qry_Property(kPropRowHidden).empty();
}

// Objects with print suppressed add nothing to the accumulated rectangle.
void kShape::Exec_UnionInvalidBounds(SDC& dc, int flag, SRect& bounds) const
{
  if (Qry_Flag(1, ShapeFlag::kSuppressPrint))
    return;
  const SRect own = Qry_InvalidBounds(dc, flag);
  // A zero rectangle marks an accumulator that has no content yet. It is replaced, not united,
  // because otherwise the origin would count as content: an object from x 100 to 200 would give 0
  // to 200.
  if (bounds.IsNull())
    bounds = own;
  else
    bounds.Union(own);
}

bool kShape::Qry_HasText() const
{
  return false;
}

bool kShape::Qry_HasSymbolText() const
{
  return false;
}

void kShape::Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>&) {}

bool kShape::Qry_IsInside(const SRect& rect) const
{
  return rect.Contains(Qry_Bounds());
}

bool kShape::Qry_Intersects(const SRect& rect) const
{
  return Meets(Qry_Bounds(), rect);
}

SPoint kShape::Qry_Center() const
{
  return Qry_Bounds().Qry_Center();
}

bool kShape::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // The line's half width (an integer halving) plus one pixel of slack.
  const double atLeast = m_style.Qry_LineProfile() / 2 + 1;
  // The comparison is strict. With a line profile of 5 the minimum is 5 / 2 + 1 = 3, so a
  // tolerance of 1 still accepts a distance of 2.9 but not one of exactly 3.
  return std::max(tolerance, atLeast) > Qry_Distance(point);
}

double kShape::Qry_Distance(const SPoint&) const
{
  return kFarAway;
}

// The division truncates toward zero: edges -5 and 2 sum to -3 and give -1, not -2.
std::int32_t kShape::Qry_CenterX() const
{
  const SRect bounds = Qry_Bounds();
  // The sum in 64 bits: two far edges do not overflow.
  return static_cast<std::int32_t>((std::int64_t{bounds.left} + bounds.right) / 2);
}

std::int32_t kShape::Qry_CenterY() const
{
  const SRect bounds = Qry_Bounds();
  return static_cast<std::int32_t>((std::int64_t{bounds.top} + bounds.bottom) / 2);
}

bool kShape::Exec_BeginHandleDrag(const SPoint&, kDrawWndContext&)
{
  return false;
}

// The index is the depth reached in a path of count identifiers. When they are used up, the search
// has arrived at this object; otherwise the answer is null, as the base has no members to descend
// into. The array itself is not read.
kShape* kShape::Qry_FindById(const DWORD*, int index, int count)
{
  return index == count ? this : nullptr;
}

kShape* kShape::Qry_FindByIdDeep(const DWORD*, int index, int count)
{
  return index == count ? this : nullptr;
}

CHandlePoint* kShape::Qry_HitHandle(const SPoint& point, kDrawWndContext& context)
{
  if (!m_style.Qry_HandleCache())
    if (auto* dc = dynamic_cast<SDC*>(&context.Qry_DC()))
      Exec_BuildHandles(*dc);
  // The cache is fetched again because the build above may have just created it. It can still be
  // absent when the context's DC is not an SDC, and the answer is then null.
  const ksHandleCache* cache = m_style.Qry_HandleCache();
  CHandlePoint* handle = nullptr;
  if (cache)
    cache->Qry_HandleAt(point, handle);
  return handle;
}

// Null is a regular answer, so each caller has to test the result before using it.
std::unique_ptr<kShape> kShape::Clone() const
{
  return nullptr;
}

std::unique_ptr<kShape> kShape::Qry_CloneStyled(const kStyle& style, const SMatrix& matrix) const
{
  std::unique_ptr<kShape> clone = Clone();
  if (clone) {
    clone->SetStyle(style);
    clone->Exec_Transform(matrix);
  }
  return clone;
}

std::unique_ptr<kShape> kShape::Qry_DeepCopy() const
{
  return Clone();
}

// Two separate clones are made, since the collection and the caller each own theirs. With a null
// second only the returned one is made.
std::unique_ptr<kShape> kShape::Qry_StyledCopy(const kStyle& style, const SMatrix& matrix, kShapeColl* second) const
{
  if (second != nullptr)
    if (std::unique_ptr<kShape> handedOn = Qry_CloneStyled(style, matrix))
      second->AddTail(std::move(handedOn));
  return Qry_CloneStyled(style, matrix);
}

std::unique_ptr<kShape> kShape::Exec_Explode()
{
  return Clone();
}

bool kShape::Qry_CollectIds(std::vector<DWORD>& ids) const
{
  ids.push_back(Qry_Id());
  return true;
}

UINT kShape::Qry_PropertyDialogId() const
{
  return 0;
}

UINT kShape::Qry_TypeNameId() const
{
  return 0;
}

// The id 0 stands for no name and skips the resource lookup.
std::string kShape::Qry_TypeName() const
{
  const UINT id = Qry_TypeNameId();
  return id == 0 ? std::string() : LoadResString(id);
}

std::string kShape::GetName() const
{
  const ksText* text = m_style.Qry_Text();
  return text ? text->Qry_String() : std::string();
}

std::string kShape::Qry_Text(int) const
{
  return {};
}

COLORREF kShape::Qry_TextColor(int) const
{
  // One above 0xFFFFFF, so the answer differs from every plain RGB value.
  return 0x1000000;
}

bool kShape::Qry_IsStructure() const
{
  return false;
}

bool kShape::Qry_FollowsStructure() const
{
  // CarryToDependents asks this before passing on a move or rotation; answering false keeps a
  // dependent where it is when its structure moves.
  return true;
}

bool kShape::Qry_IsCompound() const
{
  return false;
}

int kShape::Qry_MoveCursor() const
{
  return kMoveCursor;
}

int kShape::Qry_HoverCursor() const
{
  return kMoveCursor;
}

kLayer* kShape::Qry_AsLayer()
{
  return nullptr;
}

kCfWrap* kShape::Qry_AsCfWrap()
{
  return nullptr;
}

kLnWrap* kShape::Qry_AsLnWrap()
{
  return nullptr;
}

bool kShape::Qry_IsLayer() const
{
  return false;
}

bool kShape::Qry_CanArrange() const
{
  return false;
}

bool kShape::Qry_IsSymbolic() const
{
  return false;
}

bool kShape::Qry_RotateEnabled() const
{
  return true;
}
