// The custom list marker's data: construction, the callout id from a GUID, the archive form, the
// links it shows with their text, and the callout behaviour it gives up (text editing, menu, drags,
// grips, commands).
#include "shapes-symbols/lists/kCustomListMarker.h"

#include "afx/CArchive.h"
#include "core/base/GuidText.h"
#include "core/base/Log.h"
#include "core/display/viColor.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/drawings/ListMarkerSearch.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/kShapePath.h"

#include <algorithm>

IMPLEMENT_SERIAL(kCustomListMarker, kCallout, SerialSchemaOf("kCustomListMarker"))

namespace {
constexpr char kMarkerLogSource[] = "CustomListMarker.cpp";
}  // namespace

// The link pointers are copied, not the links: original and copy refer to the same kShapeListLink
// objects, which they do not own and which must outlive their entries in both markers.
kCustomListMarker::kCustomListMarker(const kCustomListMarker& other)
    : kCallout(other),
      m_calloutId(other.m_calloutId),
      m_links(other.m_links),
      m_shapeId(other.m_shapeId),
      m_storedBounds(other.m_storedBounds)
{}

kCustomListMarker::~kCustomListMarker() = default;

// The numbers are joined without padding, and the GUID's last eight bytes are not used: Data1 =
// 0x10, Data2 = 2 and Data3 = 3 give "1623".
std::string kCustomListMarker::CalloutIdOf(const GUID& guid)
{
  // The first field is unsigned 32-bit, the next two unsigned 16-bit.
  return std::to_string(static_cast<std::uint32_t>(guid.Data1)) +
         std::to_string(static_cast<std::uint16_t>(guid.Data2)) +
         std::to_string(static_cast<std::uint16_t>(guid.Data3));
}

std::unique_ptr<kCustomListMarker> kCustomListMarker::CreatePlaced()
{
  auto marker = std::make_unique<kCustomListMarker>();
  GUID guid{};
  std::string text;
  // When no GUID can be made, the marker is still returned, with an empty callout id.
  if (CreateGuidValue(guid, text))
    marker->m_calloutId = CalloutIdOf(guid);
  // Draw tests for this transparent colour: the first paint of the callout shows no line, then
  // Draw switches the style to colour 0 for the tag outline.
  marker->Qry_Style().SetLineColor(viColor(viColor::kTransparent, 0));
  marker->SetBoxStyle(kBorderlessBox);
  return marker;
}

void kCustomListMarker::Exec_AddLink(kShapeListLink& link, kDrawing& drawing, const kCustomListColl& lists)
{
  // The shape id and bounds are taken before the duplicate check, so adding a link again still
  // refreshes both.
  m_shapeId = link.Qry_ShapeId();
  kShape* shape = Qry_LinkedShape(drawing, link.Qry_LayerId(), link.Qry_ShapeId());
  if (shape != nullptr)
    m_storedBounds = shape->Qry_Bounds();
  // Links are compared by address, not by their keys. A link already shown leaves the text and the
  // shape's reference as they are.
  if (std::find(m_links.begin(), m_links.end(), &link) != m_links.end())
    return;
  m_links.push_back(&link);
  Exec_UpdateText(lists);
  if (shape != nullptr)
    shape->SetReferencedShapeId(Qry_Id());
}

void kCustomListMarker::Exec_UpdateText(const kCustomListColl& lists)
{
  std::string text;
  for (const kShapeListLink* link : m_links) {
    const kCustomListItem* item = lists.Qry_Item(link->Qry_ListId(), link->Qry_ListItemId());
    if (item == nullptr)
      continue;
    // The comma depends on the text so far, not on the link's index, so a skipped link leaves no
    // stray separator: codes A and C around a link whose item is gone give "A,C".
    if (!text.empty())
      text += ",";
    text += item->Qry_Code();
  }
  // Set directly on the callout, since Ntfy_event drops SETTEXT. With no item found the text
  // becomes empty.
  SetText(nullptr, {}, text);
}

kShape* kCustomListMarker::Qry_LinkedShape(kDrawing& drawing, DWORD layerId, DWORD shapeId)
{
  kLayer* layer = drawing.Qry_LayerById(layerId);
  kShape* shape = nullptr;
  if (layer == nullptr || !layer->Qry_Shapes().Qry_FindById(shapeId, shape))
    return nullptr;
  return shape;
}

kShapeListLink* kCustomListMarker::GetListItemByCalloutID(const kCustomListColl& lists, const std::string& calloutId)
{
  QLOG_SRC(kLogDebug1, kMarkerLogSource) << "Callout " << calloutId << " among " << lists.Qry_ListCount() << " lists";
  if (lists.Qry_ListCount() == 0)
    return nullptr;
  const std::optional<std::size_t> position = lists.Qry_Links().Qry_CalloutPosition(calloutId);
  // The link stays owned by the collection; the pointer is good only until that link is removed.
  return position ? lists.Qry_Links().Qry_Links()[*position].get() : nullptr;
}

void kCustomListMarker::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kMarkerSchema << m_calloutId;
    ar << m_storedBounds.left << m_storedBounds.right << m_storedBounds.top << m_storedBounds.bottom << m_shapeId;
  } else {
    BYTE schema = 0;
    ar >> schema >> m_calloutId;
    ar >> m_storedBounds.left >> m_storedBounds.right >> m_storedBounds.top >> m_storedBounds.bottom >> m_shapeId;
    // Links are not in the archive, so a loaded marker starts with none and gets them again
    // through Exec_AddLink. Pointers held from before the load must not survive it.
    m_links.clear();
  }
  kCallout::Serialize(ar);
}

void kCustomListMarker::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  // The text is the codes of the links; only the synchronisation sets it.
  if (event.Qry_Attrib() == "SETTEXT")
    return;
  kCallout::Ntfy_event(event, machine);
}

void kCustomListMarker::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  switch (event.kind) {
  case event_mouse::kLeftDoubleClick:
  case event_mouse::kRightUp:
    return;
  default:
    Exec_MouseEvent(event, machine);
    return;
  }
}

void kCustomListMarker::Ntfy_deleted(kDrawWndContext& context, int& linkCounter, const kShapePath& path)
{
  ICasebookDocument* document = context.Qry_Document();
  // The shared pointer keeps the lists alive while the raw pointer cast from it below is in use.
  const std::shared_ptr<ICustomListColl> held = document != nullptr ? document->Qry_CustomListColl() : nullptr;
  // The drawing it left, by the path's drawing id, is searched besides the window's and the workbook's.
  IWorkbook* workbook = document != nullptr ? document->GetWrkBk() : nullptr;
  auto* left = workbook != nullptr ? dynamic_cast<kDrawing*>(workbook->Lookup(path.drawing)) : nullptr;
  // Copies share the callout id, so deleting one of two markers must leave the links in place for
  // the other. Without a document or lists the cast gives null, and only the callout's own
  // handling runs.
  if (auto* lists = dynamic_cast<kCustomListColl*>(held.get());
      lists != nullptr && !Qry_ListMarkerRemains(context, left, m_calloutId))
    lists->Exec_UnlinkCallout(m_calloutId);
  kCallout::Ntfy_deleted(context, linkCounter, path);
}

void kCustomListMarker::Exec_DragTo(const SPoint&, kShape*) {}

bool kCustomListMarker::Exec_BeginHandleDrag(const SPoint&, kDrawWndContext&)
{
  return false;
}

void kCustomListMarker::Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>&) {}

bool kCustomListMarker::Qry_CommandEnabled(UINT, std::string&)
{
  return false;
}

std::unique_ptr<kShape> kCustomListMarker::Clone() const
{
  // The copy constructor keeps the callout id and link pointers, which is why Ntfy_deleted looks
  // for remaining copies before unlinking.
  return std::make_unique<kCustomListMarker>(*this);
}
