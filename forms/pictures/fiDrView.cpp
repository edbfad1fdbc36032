// The drawing viewport's construction, copies, archive record, sheet and menu, the scene it shows,
// its notifications, its value and its formula.
#include "forms/pictures/fiDrView.h"

#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/entry/feViewport.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <cstdint>

IMPLEMENT_SERIAL(fiDrView, formItem, SerialSchemaOf("fiDrView"))

fiDrView::fiDrView() = default;

fiDrView::fiDrView(const cfRect& rect, const std::string& name) : formItem(rect, name) {}

// Only the base is copied; the cached members take their defaults, so the copy measures its scene
// itself.
fiDrView::fiDrView(const fiDrView& other) : formItem(other) {}

fiDrView::~fiDrView() = default;

void fiDrView::Exec_ClearCaches()
{
  // The empty extent is what forces a new measurement, whatever the version says.
  m_contentExtent = SRect();
  m_contentVersion = 0;
  m_editHintRect = SRect();
}

void fiDrView::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kDrViewSchema);
  formItem::Serialize(ar);
  if (ar.IsStoring())
    return;
  Exec_ClearCaches();
  // Schemas 2 and 3 end with the base record; only 0 and 1 go on to the conversion below.
  if (schema > kSchemaWithTrailer)
    return;
  // The older records kept a value and a text of their own after the base; the scene was named after
  // the item, whose text component showed that name.
  std::int32_t unused = 0;
  std::string unusedText;
  // Both values are dropped but must be read, or the archive would stand in the wrong place for
  // the next object.
  ar >> unused >> unusedText;
  if (const std::string name = Qry_Property(kPropName); !name.empty())
    SetProperty(kPropLinkScene, name);
  Qry_Style().Exec_RemoveComponent(RUNTIME_CLASS(ksText));
}

std::unique_ptr<kShape> fiDrView::Clone() const
{
  return CopyOfKind(*this);
}

void fiDrView::Exec_ResetHandles()
{
  formItem::Exec_ResetHandles();
  Exec_ClearCaches();
}

UINT fiDrView::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT fiDrView::Qry_TypeNameId() const
{
  return kTypeName;
}

std::vector<UINT> fiDrView::Qry_PropertyPages() const
{
  return {kPropLabel, kPropFormNavLabel};
}

void fiDrView::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(properties.end(), {kPropFormItemGuid, kPropName, kPropLabel, kPropWidth, kPropFormNavLabel,
                                       kPropLinkScene, kPropLinkIntermed, kPropXmlPath, kPropBriefingOutput,
                                       kPropFormula, kPropClassCode, kPropClassification});
  // The first entry spells out std::pair so that the bare braces after it take its type.
  for (const auto& [set, name] : {std::pair{1, "HideInFrmEditor"},
                                  {1, "SuppressPrint"},
                                  {kFlagSet, "RowTextAuto"},
                                  {1, "ExcludeRowEmpty"},
                                  {1, "IgnoreItem"}})
    flags.push_back(ShapeFlagRowOf(set, name));
}

std::unique_ptr<IFormEntryControl> fiDrView::Qry_CreateEntryItem(kLayer& layer)
{
  return std::make_unique<feViewport>(Qry_Bounds(), Qry_Property(kPropName), layer.Qry_Id(), Qry_Id());
}

SRect fiDrView::Qry_EditHotRect() const
{
  return m_editHintRect;
}

bool fiDrView::Qry_IsValueEmpty() const
{
  return Qry_Property(kPropImageMarker).empty();
}

// Resolves the scene on each call, so a renamed or replaced drawing is picked up without any
// stored pointer. Callers must expect null.
kDrawing* fiDrView::Qry_ShownDrawing(const kParentResources& resources, bool indirect) const
{
  // A set intermediary decides alone: when it can't be followed the result is null, with no
  // fallback to LinkScene.
  if (const std::string intermediary = Qry_Property(kPropLinkIntermed); !intermediary.empty()) {
    // One level only, and only in a casebook.
    if (indirect || resources.document == nullptr ||
        AtoiClamped(resources.document->GetDocProperty(kPropDocType)) != kCasebookDocType)
      return nullptr;
    // Qry_LinkedItem takes the resources as non-const, so it gets a copy and the caller's stay as
    // they are.
    kParentResources own = resources;
    const auto* other = dynamic_cast<const fiDrView*>(const_cast<fiDrView*>(this)->Qry_LinkedItem(intermediary, own));
    // Passing true ends the search at the second viewport: if that one names an intermediary too,
    // the result is null. Two viewports that name each other therefore can't recurse endlessly.
    return other != nullptr ? other->Qry_ShownDrawing(resources, true) : nullptr;
  }
  if (resources.workbook == nullptr)
    return nullptr;
  // The cast also gives null when the name is not found or belongs to another kind of drawing.
  return dynamic_cast<kDrawing*>(resources.workbook->LookupByName(Qry_Property(kPropLinkScene)));
}

IDrawing* fiDrView::Qry_LinkedDrawing(kParentResources& resources, bool indirect)
{
  return Qry_ShownDrawing(resources, indirect);
}

void fiDrView::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  // The data is split at the first "=": "Sketch=Plan" turns a LinkScene of "SKETCH" into "Plan".
  // Data without "=" changes nothing.
  if (key == "SCNMCHANGE") {
    // "old=new": a scene of the old name in any case is renamed.
    if (const std::size_t equals = data.find('=');
        equals != std::string::npos && TextUtil::EqualsNoCase(data.substr(0, equals), Qry_Property(kPropLinkScene)))
      SetProperty(kPropLinkScene, data.substr(equals + 1));
  } else if (key == "RECALC") {
    // The marker decides whether this viewport counts as empty, so it follows the linked item,
    // which may be any form item. If the link is not found the old marker stays.
    if (const std::string intermediary = Qry_Property(kPropLinkIntermed);
        !intermediary.empty() && resources.parentResources != nullptr)
      if (const formItem* other = Qry_LinkedItem(intermediary, *resources.parentResources))
        SetProperty(kPropImageMarker, other->Qry_Property(kPropImageMarker));
  }
  // The base gets every message, these two included, and only after this item's own properties are
  // up to date.
  formItem::Ntfy_broadcast(key, data, resources);
}

void fiDrView::Exec_Recalc(kParentResources& resources)
{
  // Without a formula nothing is evaluated and the properties stay as they are.
  if (const std::string formula = Qry_Property(kPropFormula); !formula.empty())
    Exec_SetPropOrFlag(resources, Qry_ValueForMember(resources, {}), formula);
}

void fiDrView::Exec_RegisterFormulaDeps(kParentResources& resources)
{
  // The dependency is stored on the scene and names the form's drawing and this item by id. It is
  // skipped when no scene is shown or the resources carry no drawing; the base still registers its
  // own.
  if (kDrawing* shown = Qry_ShownDrawing(resources, false))
    if (const auto* form = dynamic_cast<const kDrawing*>(resources.drawing))
      shown->Exec_AddDependency(kDep{form->Qry_Id(), Qry_Id()});
  formItem::Exec_RegisterFormulaDeps(resources);
}

void fiDrView::Exec_AddBriefingLinks(XmlCursor& xml, kBroadcastResources& resources) const
{
  if (resources.parentResources == nullptr)
    return;
  // Uses the same lookup as painting, so a scene reached through an intermediary is linked under
  // its own name.
  const kDrawing* shown = Qry_ShownDrawing(*resources.parentResources, false);
  if (shown != nullptr && !shown->Qry_Bounds().IsEmpty())
    xml.AddChild("DgmLink", shown->GetName());
}
