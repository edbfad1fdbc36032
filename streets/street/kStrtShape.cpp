// The street's answers to the shape interface: moves, styles, grips, measurements and lookups.

#include "core/language/LoadResString.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksHandleCache.h"
#include "streets/components/kSCStrp.h"
#include "streets/street/StreetSvgWriter.h"
#include "streets/street/kStrt.h"

#include <cstdio>

// Hands the street to whichever writer SetStreetSvgWriter installed last, so the output format is
// not decided here.
void kStrt::SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag)
{
  WriteStreetSvg(*this, drawing, xml, flag);
}

void kStrt::Ntfy_deselected(kDrawWndContext& context)
{
  m_components.Exec_DeselectAll(context);
  Exec_DropHandleCache();
}

// Only the axis takes the matrix. Exec_Layout then places the parts along the new axis, so it has
// to come last.
void kStrt::Exec_Transform(const SMatrix& matrix)
{
  m_axis.Exec_Transform(matrix);
  Exec_Layout();
}

void kStrt::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_axis.Exec_Scale(factor);
  m_components.Exec_ScaleAll(factor);
  // The lane width is a field of its own, which Qry_Measurements reports, so it is scaled by the
  // same factor as the components. The layout follows once every measure is in the new size.
  m_laneWidth = ScaleWidth(m_laneWidth, factor);
  Exec_Layout();
}

// A shift changes no shape, so nothing is laid out again. Instead each stored position moves by
// the same delta; a new field that holds a position has to be moved here too.
void kStrt::Exec_Offset(const SPoint& delta)
{
  m_axis.Exec_Offset(delta.x, delta.y);
  m_components.Exec_OffsetAll(delta);
  m_startCap.Exec_Offset(delta.x, delta.y);
  m_endCap.Exec_Offset(delta.x, delta.y);
  m_worldBounds.Offset(delta);
  // Null drawn bounds mean that none are stored, and Qry_InvalidBounds then measures the
  // components. They have to stay null, or an empty rectangle would pass for a painted one.
  if (!m_drawBounds.IsNull())
    m_drawBounds.Offset(delta);
}

void kStrt::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_axis.Exec_RotateAround(radians, centre);
  // Intersection components keep their own geometry; the others follow the layout.
  for (kStComp* intersection : m_components.Qry_Intersections())
    intersection->Exec_RotateAround(radians, centre);
  Exec_Layout();
}

void kStrt::Exec_FlipHorzAbout(std::int32_t x)
{
  m_axis.Exec_FlipHorzAbout(x);
  Exec_Layout();
}

void kStrt::Exec_FlipVertAbout(std::int32_t y)
{
  m_axis.Exec_FlipVertAbout(y);
  Exec_Layout();
}

// A selected component shows its handles in place of the street's. Without a selection the edge
// stripes, the axis and both caps are drawn; a street without edge stripes still shows the axis
// and the caps.
void kStrt::Draw_Handles(SDC& dc)
{
  if (kStComp* selected = Qry_SelectedComponent()) {
    selected->Draw_Handles(dc);
    return;
  }
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (Qry_EdgeStripeComponents(first, last)) {
    first->Draw_Tracking(dc);
    last->Draw_Tracking(dc);
  }
  m_axis.Draw_WithGuides(dc);
  m_startCap.Draw_WithGuides(dc);
  m_endCap.Draw_WithGuides(dc);
}

void kStrt::Exec_BuildHandles(SDC& dc)
{
  if (kStComp* selected = Qry_SelectedComponent())
    selected->Exec_BuildHandles(dc);
  else
    kShape::Exec_BuildHandles(dc);
}

// Unlike the building of handles, this reaches both the selected component and the street's own
// style.
void kStrt::Exec_DropHandleCache()
{
  if (kStComp* selected = Qry_SelectedComponent())
    selected->Exec_DropHandleCache();
  Qry_Style().Exec_RemoveHandleCache();
}

void kStrt::Exec_ResetHandles()
{
  if (kStComp* selected = Qry_SelectedComponent())
    selected->Exec_ResetHandles();
  // With the stored bounds gone, Qry_InvalidBounds measures the components until Draw stores new
  // bounds.
  m_drawBounds.SetNull();
  Qry_Style().Exec_DropHandleCache();
}

// The index counts within the handles that Exec_BuildHandles made, so both methods have to choose
// between component and street in the same way.
void kStrt::Exec_SetActiveHandle(int handleIndex)
{
  if (kStComp* selected = Qry_SelectedComponent())
    selected->Exec_SetActiveHandle(handleIndex);
  else
    kShape::Exec_SetActiveHandle(handleIndex);
}

void kStrt::Exec_ApplyStyleToParts()
{
  m_components.Exec_SetStyleAll(Qry_Style());
  m_drawBounds.SetNull();
}

// The street takes the given style as it is, while its components get a copy in which the profile
// and the style components the street had so far win over the new ones.
void kStrt::SetStyle(const kStyle& style)
{
  const kStyle& own = Qry_Style();
  kStyle parts(style);
  WORD profile = 0;
  if (own.Qry_Profile(profile))
    parts.SetProfile(profile);
  if (own.Qry_IncludeBits(kStyle::kIncludeFillState)) {
    parts.SetIncludeBits(kStyle::kIncludeFillState);
    if (own.Qry_FlagBits(kStyle::kFlagNoFill))
      parts.SetFlagBits(kStyle::kFlagNoFill);
  }
  // The street's own components (line, fill, text and the like) write their values over the copy.
  if (const kBaseStyle* component = own.Qry_Next())
    component->Exec_CopyTo(parts);
  // own refers to the street's live style, so parts has to be complete before this assignment
  // overwrites it.
  Qry_Style().Assign(style);
  m_components.Exec_SetStyleAll(parts);
  m_drawBounds.SetNull();
}

void kStrt::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  kShape::Ntfy_broadcast(key, data, resources);
  // The components get an empty set of resources; the caller's go to the base class alone.
  kBroadcastResources none;
  m_components.Ntfy_broadcastAll(key, data, none);
  // The qualified call runs the base reset only, so the selected component's handles and the drawn
  // bounds are left as they are.
  kShape::Exec_ResetHandles();
}

std::string kStrt::Qry_Measurements(const std::string&) const
{
  char head[64];
  // Two lanes of width 120 give "_rows_=2;_width_=120;". Even two 11-character numbers make 39
  // characters, which fit the buffer.
  std::snprintf(head, sizeof head, "_rows_=%d;_width_=%d;", m_components.Qry_LaneCount(), m_laneWidth);
  std::string text = head;
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (dynamic_cast<const olArc*>(Qry_Axis()) == nullptr || !Qry_EdgeStripeComponents(first, last))
    return text;
  // The shorter edge's secondary stripe; the last edge's on a tie.
  const kSCStrp* shorter = first->Qry_Main().Qry_Length() < last->Qry_Main().Qry_Length() ? first : last;
  if (const outlineFigure* simplified = shorter->Qry_Secondary().Qry_Simplified())
    text += simplified->Qry_Measurements(kDgmScale(), 0);
  return text;
}

// Straightness decides the answer, not the class: an olArc that reports itself straight gives
// "arc_s" just as a straight line does. An axis of another class gives an empty string.
std::string kStrt::Qry_FigureKind() const
{
  const outlineFigure* axis = Qry_Axis();
  if (dynamic_cast<const olArc*>(axis) == nullptr && dynamic_cast<const olLn*>(axis) == nullptr)
    return {};
  return axis->Qry_IsStraight() ? "arc_s" : "arc_c";
}

void kStrt::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (const auto* offsetArc = dynamic_cast<const olOffsetArc*>(Qry_Axis()))
    offsetArc->Exec_WriteMeasurements(out, scale);
}

UINT kStrt::Qry_HintText(std::string& text) const
{
  text = LoadResString(kHint);
  return kHint;
}

bool kStrt::Qry_IsDragging() const
{
  if (Qry_Style().Qry_DragTracker() != nullptr)
    return true;
  const kStComp* selected = Qry_SelectedComponent();
  return selected != nullptr && selected->Qry_IsDragging();
}

void kStrt::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  m_axis.Exec_BuildHandles(dc, handles);
}

SPoint kStrt::Qry_Center() const
{
  return m_axis.Qry_MidPoint();
}

kShape* kStrt::Qry_FindById(const DWORD* path, int index, int count)
{
  return Qry_FindByIdDeep(path, index, count);
}

kShape* kStrt::Qry_FindByIdDeep(const DWORD* path, int index, int count)
{
  // This test comes before the null check, so an empty path (null, 0, 0) finds the street itself.
  // For a path of one identifier, the component with that identifier is looked up and asked again
  // with index 1, equal to count.
  if (index == count)
    return this;
  if (path == nullptr || index < 0 || index > count)
    return nullptr;
  kStComp* component = m_components.Qry_ComponentById(path[index]);
  return component != nullptr ? component->Qry_FindByIdDeep(path, index + 1, count) : nullptr;
}

CHandlePoint* kStrt::Qry_HitHandle(const SPoint& point, kDrawWndContext& context)
{
  if (kStComp* selected = Qry_SelectedComponent())
    return selected->Qry_HitHandle(point, context);
  return kShape::Qry_HitHandle(point, context);
}

std::unique_ptr<kShape> kStrt::Clone() const
{
  return std::make_unique<kStrt>(*this);
}

// The identifiers run from the outside in: the street's first, then those the selected component
// adds.
bool kStrt::Qry_CollectIds(std::vector<DWORD>& ids) const
{
  ids.push_back(Qry_Id());
  if (const kStComp* selected = Qry_SelectedComponent())
    selected->Qry_CollectIds(ids);
  return true;
}

void kStrt::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                          std::vector<ShapeFlagRow>& flags) const
{
  kShape::Qry_AttribIds(layerName, properties, flags);
  properties.push_back(kPropSurface);
}
