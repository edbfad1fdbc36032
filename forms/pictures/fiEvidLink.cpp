// The evidence link's construction, copies, archive record, sheet and menus, its emptiness, its
// entry item and the classification it hands its row.
#include "forms/pictures/fiEvidLink.h"

#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/commands/FormEntryCommands.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/entry/feImagePort.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"

#include <utility>

// Ties the item into the archive, cloning and the form editor, and keeps the cached picture from
// outliving the state it was made for: loading, moving and resetting the handles all drop it. The
// MouseResponsive flag, set when a fresh item is constructed, decides whether the entry window
// gets a control. A changed value goes through the form item's handling first, and then the linked
// attachment's classification is handed to the row.
IMPLEMENT_SERIAL(fiEvidLink, formItem, SerialSchemaOf("fiEvidLink"))

namespace {
// The snapshot copy of CustomImageTag.
constexpr WORD kPropSavedTag = 36165;
// The master attachment name that stands for the custom logo.
constexpr const char* kLogoName = "logo";
}  // namespace

fiEvidLink::fiEvidLink()
{
  SetFlag(kFlagSet, kMouseResponsive, true);
}

fiEvidLink::fiEvidLink(const cfRect& rect, const std::string& name) : formItem(rect, name)
{
  SetFlag(kFlagSet, kMouseResponsive, true);
}

// Only the base part is copied; the cache members take their initialisers, null and 0.
// MouseResponsive is not set again here, so copying does not force it on.
fiEvidLink::fiEvidLink(const fiEvidLink& other) : formItem(other) {}

fiEvidLink::~fiEvidLink() = default;

void fiEvidLink::Serialize(CArchive& ar)
{
  // Loading and storing run the same two calls, so their order is the record's layout: the schema
  // byte, then the form item's data.
  SerializeByte(ar, kEvidSchema);
  formItem::Serialize(ar);
  if (!ar.IsStoring())
    Exec_DropImageCache();
}

std::unique_ptr<kShape> fiEvidLink::Clone() const
{
  return CopyOfKind(*this);
}

void fiEvidLink::Exec_DropImageCache()
{
  m_cachedImage.reset();
  // The version goes back to 0 with the picture, so no change count is kept for a picture that is
  // gone.
  m_cachedVersion = 0;
}

void fiEvidLink::Exec_ResetHandles()
{
  Exec_DropImageCache();
  formItem::Exec_ResetHandles();
}

void fiEvidLink::Exec_Offset(const SPoint& delta)
{
  // The figure moves first, so the reset works on the new position; it also drops the cached
  // picture.
  formItem::Exec_Offset(delta);
  Exec_ResetHandles();
}

void fiEvidLink::Exec_SnapshotProperty()
{
  formItem::Exec_SnapshotProperty();
  SetProperty(kPropSavedTag, Qry_Property(kPropCustomImageTag));
}

UINT fiEvidLink::Qry_ContextMenuId() const
{
  return kContextMenu;
}

bool fiEvidLink::Qry_CommandEnabled(UINT command, std::string& text)
{
  // Answered before the form item is asked, and text stays as the caller passed it.
  if (command == Commands::kItemRemove)
    return true;
  return formItem::Qry_CommandEnabled(command, text);
}

UINT fiEvidLink::Qry_TypeNameId() const
{
  return kTypeName;
}

std::vector<UINT> fiEvidLink::Qry_PropertyPages() const
{
  return {kPropLabel, kPropPromptText};
}

void fiEvidLink::Qry_AttribIds(const std::string&, std::vector<WORD>& properties,
                               std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(properties.end(),
                    {kPropFormItemGuid, kPropName, kPropLabel, kPropWidth, kPropMasterAttachment, kPropCustomImageTag,
                     kPropDefaultImage, kPropBriefingOutput, kPropPromptText, kPropXmlPath, kPropClassTargetRow});
  for (const auto& [set, name] : {std::pair{kFlagSet, "RememberMe"},
                                  {kFlagSet, "ShowSrcName"},
                                  {kFlagSet, "MouseResponsive"},
                                  {1, "HideInFrmEditor"},
                                  {1, "SuppressPrint"},
                                  {1, "ExcludeRowEmpty"},
                                  {1, "IgnoreItem"}})
    flags.push_back(ShapeFlagRowOf(set, name));
}

std::unique_ptr<IFormEntryControl> fiEvidLink::Qry_CreateEntryItem(kLayer& layer)
{
  if (!Qry_MouseResponsive())
    return nullptr;
  return std::make_unique<feImagePort>(Qry_Bounds(), Qry_Property(kPropName), layer.Qry_Id(), Qry_Id());
}

bool fiEvidLink::Qry_IsValueEmpty() const
{
  // The logo counts as a value without a link: with UseCustomLogo 1 and the master attachment
  // "LOGO", an empty LinkEvidGuid still gives false. With the setting at 0, the GUID alone
  // decides.
  if (IniReadInt("Logo", "UseCustomLogo", 0) != 0 &&
      TextUtil::EqualsNoCase(Qry_Property(kPropMasterAttachment), kLogoName))
    return false;
  return Qry_Property(kPropLinkEvidGuid).empty();
}

void fiEvidLink::Ntfy_valueChanged(kParentResources& resources)
{
  formItem::Ntfy_valueChanged(resources);
  if (Qry_Property(kPropRowKey).empty() || Qry_Property(kPropClassTargetRow).empty())
    return;
  // The classification of the linked photograph's metadata form; all empty while unlinked.
  std::string table;
  std::string code;
  std::string text;
  kAttachColl* attachments = resources.document != nullptr ? resources.document->GetAttachments() : nullptr;
  if (const std::string guid = Qry_Property(kPropLinkEvidGuid); attachments != nullptr && !guid.empty())
    attachments->Qry_ImageClassification(guid, table, code, text);
  // Called with empty texts too, so the row also hears of an unlink.
  Exec_ApplyRowClassification(resources, table, code, text);
}
