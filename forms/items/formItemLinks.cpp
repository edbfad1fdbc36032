// The link lookups of an item that shows a value of an attachment's form: the evidence link that
// names the attachment, the attachment's item, and the text printed for it.
#include "afx/TextUtil.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/formItem.h"
#include "geometry/figures/input/kParentResources.h"

namespace {
// The first form item of the drawing's "Form Entry" layer whose Name is the name and, when a class is
// named, whose run-time class is (or derives from) it.
formItem* FormEntryItem(kDrawing& drawing, const std::string& name, const char* className, kLayer** layerOut = nullptr)
{
  kLayer* layer = drawing.Qry_Layer("Form Entry");
  if (layer == nullptr)
    return nullptr;
  // The members are searched in their stored order and the first match wins, so a later item of
  // the same name is not reached. The name must match in case too.
  for (const auto& member : layer->Qry_Shapes().Qry_Members()) {
    auto* item = dynamic_cast<formItem*>(member.get());
    if (item == nullptr || item->Qry_Property(formItem::kPropName) != name ||
        (className != nullptr && !IsOfClassNamed(*item, className)))
      continue;
    // The layer is handed out only with a match; otherwise the caller's pointer keeps its value.
    if (layerOut != nullptr)
      *layerOut = layer;
    return item;
  }
  return nullptr;
}
}  // namespace

formItem* formItem::Qry_LinkIntermediary(kDrawing& drawing) const
{
  const std::string intermediary = TextUtil::Trim(Qry_Property(kPropLinkIntermed));
  // An intermediary alone is not enough: without a link item there is nothing to show from the
  // attachment, so the item counts as unlinked.
  if (intermediary.empty() || TextUtil::Trim(Qry_Property(kPropLinkItem)).empty())
    return nullptr;
  return FormEntryItem(drawing, intermediary, "fiEvidLink");
}

// Follows the link step by step: the intermediary's GUID finds the attachment, the scene name
// finds a drawing in it, and the link item's name finds the form item there. A step that fails
// returns false with both outputs unchanged.
bool formItem::Qry_LinkedAttachmentItem(kDrawing& drawing, kAttachColl& attachments, kLayer*& layer,
                                        formItem*& item) const
{
  const formItem* intermediary = Qry_LinkIntermediary(drawing);
  const std::string guid = intermediary != nullptr ? intermediary->Qry_Property(kPropLinkEvidGuid) : std::string();
  kWrkBk* attachment = nullptr;
  // The empty GUID is ruled out first, so it is never searched for. The attachment pointer is used
  // below only after a lookup that reported a match.
  if (guid.empty() || attachments.Qry_ByProperty(kPropGuid, guid, attachment) == 0)
    return false;
  auto* scene = dynamic_cast<kDrawing*>(attachment->LookupByName(Qry_Property(kPropLinkScene)));
  if (scene == nullptr)
    return false;
  kLayer* foundLayer = nullptr;
  // The null class name accepts a form item of whatever class, unlike the search for the
  // intermediary, which insists on "fiEvidLink".
  formItem* found = FormEntryItem(*scene, Qry_Property(kPropLinkItem), nullptr, &foundLayer);
  if (found == nullptr)
    return false;
  layer = foundLayer;
  item = found;
  return true;
}

formItem* formItem::Qry_LinkedAttachmentItem(kParentResources& resources) const
{
  auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  kAttachColl* attachments = resources.document != nullptr ? resources.document->GetAttachments() : nullptr;
  kLayer* layer = nullptr;
  formItem* item = nullptr;
  // The null tests must stay in front, because the call dereferences both pointers.
  if (drawing == nullptr || attachments == nullptr || !Qry_LinkedAttachmentItem(*drawing, *attachments, layer, item))
    return nullptr;
  return item;
}

kDrawing* formItem::Qry_LinkedDrawing(kParentResources& resources) const
{
  const std::string scene = TextUtil::Trim(Qry_Property(kPropLinkScene));
  return scene.empty() ? nullptr : Qry_FormByReference(scene, resources);
}

std::int32_t formItem::Qry_LinkedDrawingCounter(kDrawing& linked)
{
  return linked.Qry_CommandCounter();
}

formItem* formItem::Qry_CachedLinkedItem(kDrawing& linked) const
{
  // A negative id means that no source is remembered. It has to be caught before the cast, which
  // would turn -1 into 4294967295.
  if (m_linkedSourceId < 0)
    return nullptr;
  auto* item = dynamic_cast<formItem*>(linked.Qry_FormItemById(static_cast<DWORD>(m_linkedSourceId)));
  // A renamed item no longer answers for the link.
  if (item == nullptr || !TextUtil::EqualsNoCase(item->Qry_Property(kPropName), Qry_Property(kPropLinkItem)))
    return nullptr;
  return item;
}

std::string formItem::Qry_LinkedPrintValue(kDrawing& drawing, kAttachColl& attachments) const
{
  // This link item name is a keyword, not an item to look up: the exhibit label of the attachment
  // named by the intermediary is printed, without searching its scene. No intermediary gives an
  // empty text.
  if (TextUtil::EqualsNoCase(Qry_Property(kPropLinkItem), "PrintPhotoNumber")) {
    const formItem* intermediary = Qry_LinkIntermediary(drawing);
    return intermediary != nullptr ? attachments.Qry_ExhibitLabel(intermediary->Qry_Property(kPropLinkEvidGuid), false)
                                   : std::string();
  }
  kLayer* layer = nullptr;
  formItem* item = nullptr;
  // The layer and item are dereferenced only after a successful lookup, which sets both; a broken
  // link prints as empty text.
  return Qry_LinkedAttachmentItem(drawing, attachments, layer, item) ? item->Qry_ValueInLayer(*layer) : std::string();
}
