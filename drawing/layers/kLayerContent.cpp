// The layer's content operations: the station line's base, evidence links, the image tool and the
// form-set texts of its members.

#include "afx/TextUtil.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/rows/kEvidLink.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/stations/kStationLn.h"

namespace {
// Property 11001 of the pending shape: the image tool's kind.
constexpr WORD kImageToolKind = 11001;
}  // namespace

// Returns true only when base has been written. On false, dragging tells the two cases apart: it
// becomes true when the first station line is being dragged and is otherwise left as the caller
// set it, so the caller must initialise it.
bool kLayer::Qry_StationLineBase(SPoint& base, bool& dragging) const
{
  if (!IsFieldMeasurementsLayer())
    return false;
  for (const auto& member : m_shapes.Qry_Members()) {
    if (!member->IsKindOf(RUNTIME_CLASS(kStationLn)))
      continue;
    // The first station line decides.
    if (member->Qry_IsDragging()) {
      dragging = true;
      return false;
    }
    const LayerShapeServices services = GetLayerShapeServices();
    // An installed service decides the base; without one the line's own origin serves. The cast
    // holds because the loop has already skipped members that are not a kStationLn.
    base = services.stationLineBase ? services.stationLineBase(*member)
                                    : static_cast<const kStationLn&>(*member).Qry_Origin();
    return true;
  }
  return false;
}

// Appends to links without clearing it, in member order. Without the evidLink service nothing is
// added, and a symbol for which the service returns null is passed over.
void kLayer::Qry_EvidLinks(int drawingIndex, std::vector<std::unique_ptr<kEvidLink>>& links) const
{
  const LayerShapeServices services = GetLayerShapeServices();
  if (!services.evidLink)
    return;
  for (const auto& member : m_shapes.Qry_Members())
    if (IsLinkSymbol(*member))
      if (std::unique_ptr<kEvidLink> link = services.evidLink(*member, drawingIndex, Qry_Id()))
        links.push_back(std::move(link));
}

// Applies the tool to the first image in member order, and only on a layer named "image" in any
// letter case. Every early return comes before the identifier is pushed, so a refused call leaves
// the machine's path as it was.
void kLayer::Exec_ImageTool(kDrawWndContext& context, ICmdMachine& machine, const SRect& rect)
{
  if (!TextUtil::EqualsNoCase(m_name, "image"))
    return;
  const ImageShapeServices images = GetImageShapeServices();
  if (!images.isImage || !images.applyTool)
    return;
  kShape* image = nullptr;
  for (const auto& member : m_shapes.Qry_Members())
    if (images.isImage(*member)) {
      image = member.get();
      break;
    }
  SDC* dc = Qry_EventDC(&context);
  ICasebookDocument* document = nullptr;
  kAttachColl* attachments = nullptr;
  IWorkbook* workbook = nullptr;
  std::uint32_t drawingId = 0;
  if (image == nullptr || dc == nullptr || !dc->Qry_DocContext(document, attachments, workbook, drawingId))
    return;
  // Without a pending shape the tool runs with kind 0.
  const int kind = m_pending != nullptr ? m_pending->Qry_PropertyInt(kImageToolKind) : 0;
  // The identifier leaves the machine's path again also when the tool throws.
  struct PathEntry {
    ICmdMachine& machine;
    PathEntry(ICmdMachine& m, DWORD id) : machine(m) { machine.PushId(id); }
    ~PathEntry() { machine.PopId(); }
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;
  } entry(machine, image->Qry_Id());
  // The entry is still in scope here, so the image's identifier is on the machine's path for the
  // whole call and is popped on return.
  images.applyTool(*image, *document, context, machine, rect, kind);
}

void kLayer::Exec_WriteZerurizTable(const kParentResources& resources, XmlCursor& document) const
{
  for (const auto& member : m_shapes.Qry_Members())
    member->Exec_WriteZerurizTexts(resources, m_name, document);
}

// The same cursor and texts go to each member in list order, along with this layer's name.
void kLayer::Exec_ReadZerurizTable(const kParentResources& resources, XmlCursor& document,
                                   const std::map<std::string, std::string>& texts, bool applyAll)
{
  for (const auto& member : m_shapes.Qry_Members())
    member->Exec_ReadZerurizTexts(resources, m_name, document, texts, applyAll);
}
