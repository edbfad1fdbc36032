// Evidence-link items of a previewed form replaced by the pictures they link to.

#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeFlags.h"

namespace layer_evid_images {
// The attachment's name that an evidence-link item links to.
constexpr WORD kPropPlacement = 95;
constexpr const char* kImageLayer = "Image";

// The first image on the "Image" layer of the attachment's first drawing; null when any is missing.
const kShape* LinkedPicture(kAttachColl& attachments, const std::string& name)
{
  kWrkBk* attachment = nullptr;
  if (!attachments.Qry_ByProperty(kPropName, name, attachment))
    return nullptr;
  kDrawing* first = attachment->Qry_DrawingAt(0);
  kLayer* images = first ? first->Qry_Layer(kImageLayer) : nullptr;
  if (images == nullptr)
    return nullptr;
  for (const auto& member : images->Qry_Shapes().Qry_Members())
    if (IsOfClassNamed(*member, "kImage"))
      return member.get();
  return nullptr;
}
}  // namespace layer_evid_images

void kLayer::Exec_ReplaceEvidLinksWithImages(kAttachColl& attachments)
{
  std::vector<kShape*> links;
  for (const auto& member : m_shapes.Qry_Members())
    if (IsOfClassNamed(*member, "fiEvidLink") && !member->Qry_Property(layer_evid_images::kPropPlacement).empty())
      links.push_back(member.get());
  for (kShape* link : links) {
    const kShape* picture =
        layer_evid_images::LinkedPicture(attachments, link->Qry_Property(layer_evid_images::kPropPlacement));
    std::unique_ptr<kShape> copy = picture ? picture->Clone() : nullptr;
    auto* framed = dynamic_cast<kCfWrap*>(copy.get());
    if (framed == nullptr)
      continue;
    // The picture takes the item's place: its frame, its visibility in the form editor, its position
    // in the list.
    framed->Exec_SetFigure(cfRect(link->Qry_Bounds()));
    framed->SetFlag(1, ShapeFlag::kHideInFrmEditor, link->Qry_Flag(1, ShapeFlag::kHideInFrmEditor) != 0);
    const DWORD id = link->Qry_Id();
    m_shapes.InsertAfter(std::move(copy), id);
    Exec_RemoveShape(id);
  }
}
