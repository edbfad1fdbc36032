// The command button's construction, copies, archive record, sheet, menu, painting and its casebook
// XML value.
#include "forms/buttons/fiBtn.h"

#include "core/base/SerializeByte.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/rows/FormItemXml.h"
#include "geometry/figures/closed/cfRect.h"
#include "markup/XmlCursor.h"
#include "shapes/dc/SDC.h"

// As in MFC, an archive identifies a stored object by its class name, so renaming this class would
// make existing archives unreadable.
IMPLEMENT_SERIAL(fiBtn, formItem, SerialSchemaOf("fiBtn"))

namespace {
// The properties snapshotted at their number + 34464 beside the form item's master copies.
constexpr WORD kSnapshotted[] = {
    fiBtn::kPropDestDateFull, fiBtn::kPropDestDateM,    fiBtn::kPropDestDateD,    fiBtn::kPropDestDateY,
    fiBtn::kPropDestDateOth1, fiBtn::kPropDestDateOth2, fiBtn::kPropDestDateOth3, fiBtn::kPropDestTime,
    fiBtn::kPropDestGpsLat,   fiBtn::kPropDestGpsLong,  fiBtn::kPropDestGpsAlt,   fiBtn::kPropDestGpsMgrs,
    fiBtn::kPropShellExecute, fiBtn::kPropImageTag,     fiBtn::kPropInsertFrom,   fiBtn::kPropInsertTo};
// The element of the last date-time a button set.
constexpr const char* kLastSelectedElement = "valueLastSelected";

// Whether the action keeps a date-time in 1306 that the casebook XML carries.
bool CarriesDateTime(int action)
{
  // Ntfy_broadcast tests for the same three actions. A further date action has to be added in both
  // places, or its value would be loaded from the XML and never spread over the destinations.
  return action == fiBtn::kPickDate || action == fiBtn::kSetTime || action == fiBtn::kDateTimeDialog;
}

// The properties the property grid shows for the action, between BtnAction and BtnImage.
std::vector<WORD> ActionProperties(int action)
{
  // The order within each list is the order of the grid rows. An action without a case, such as
  // kClickOnly, yields an empty list, so BtnImage follows BtnAction directly.
  switch (action) {
  case fiBtn::kPickDate:
    return {fiBtn::kPropDestDateFull, fiBtn::kPropDestDateM,    fiBtn::kPropDestDateD,   fiBtn::kPropDestDateY,
            fiBtn::kPropDestDateOth1, fiBtn::kPropDestDateOth2, fiBtn::kPropDestDateOth3};
  case fiBtn::kGpsTargets:
    return {fiBtn::kPropDestGpsMgrs, fiBtn::kPropDestGpsLat, fiBtn::kPropDestGpsLong, fiBtn::kPropDestGpsAlt};
  case fiBtn::kInsertForms:
    return {fiBtn::kPropInsertForm};
  case fiBtn::kRunCommandLine:
    return {fiBtn::kPropShellExecute};
  case fiBtn::kRememberRows:
  case fiBtn::kLoadRows:
    return {formItem::kPropRememberGroup};
  case fiBtn::kSetTime:
    return {fiBtn::kPropDestTime};
  case fiBtn::kDateTimeDialog:
    return {fiBtn::kPropDestDateFull, fiBtn::kPropDestDateM,    fiBtn::kPropDestDateD,
            fiBtn::kPropDestDateY,    fiBtn::kPropDestDateOth1, fiBtn::kPropDestDateOth2,
            fiBtn::kPropDestDateOth3, fiBtn::kPropDestTime,     fiBtn::kPropDateTimeDefault};
  case fiBtn::kCustomImage:
    return {fiBtn::kPropImageTag};
  case fiBtn::kInsertText:
    return {fiBtn::kPropInsertFrom, fiBtn::kPropInsertTo, fiBtn::kPropInsertAt};
  // kShowRowMenu and kRowCommand are not listed because Qry_TargetRow picks their row without
  // using the tag.
  case fiBtn::kAddRow:
  case fiBtn::kDeleteRow:
  case fiBtn::kCloneRow:
  case fiBtn::kExportRow:
  case fiBtn::kImportRow:
    return {fiBtn::kPropRowTag};
  default:
    return {};
  }
}
}  // namespace

fiBtn::fiBtn() = default;

fiBtn::fiBtn(const cfRect& rect, const std::string& name) : formItem(rect, name) {}

fiBtn::fiBtn(const fiBtn& other) = default;

fiBtn::~fiBtn() = default;

void fiBtn::Serialize(CArchive& ar)
{
  // The same two calls serve loading and storing, so their order is the record's layout. Swapping
  // them would misread existing archives.
  SerializeByte(ar, kBtnSchema);
  formItem::Serialize(ar);
}

std::unique_ptr<kShape> fiBtn::Clone() const
{
  return CopyOfKind(*this);
}

void fiBtn::Draw(SDC& dc)
{
  if (dc.Qry_EditorFlag() && !dc.Qry_FormEntryFlag())
    formItem::Draw(dc);
}

void fiBtn::Exec_SnapshotProperty()
{
  formItem::Exec_SnapshotProperty();
  // The copies go beside the originals, which stay as they are: kPropDestTime, 1324, is copied to
  // 35788. Empty properties are passed on too, so a copy from an earlier snapshot does not outlive
  // its original. Properties missing from kSnapshotted, such as kPropRowTag, are not copied by
  // this loop.
  for (const WORD number : kSnapshotted)
    SetProperty(SavedCopyNumber(number), Qry_Property(number));
}

UINT fiBtn::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT fiBtn::Qry_TypeNameId() const
{
  return kTypeName;
}

std::vector<UINT> fiBtn::Qry_PropertyPages() const
{
  return {kPropLabel, kPropToolTip, kPropPromptText};
}

void fiBtn::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  const int action = Qry_Action();
  properties.insert(properties.end(), {kPropFormItemGuid, kPropName, kPropLabel, kPropWidth, kPropRowKey, kPropAction});
  const std::vector<WORD> own = ActionProperties(action);
  properties.insert(properties.end(), own.begin(), own.end());
  properties.insert(properties.end(), {kPropImage, kPropToolTip, kPropPromptText, kPropFormula});
  // The grid offers this flag for one action, while Qry_CreateEntryItem tests it whatever the
  // action is.
  if (action == kGpsTargets)
    flags.push_back(ShapeFlagRowOf(1, "HideInFrmEditor"));
  flags.push_back(ShapeFlagRowOf(kFlagSet, "ReadOnly"));
  flags.push_back(ShapeFlagRowOf(1, "IgnoreItem"));
}

void fiBtn::Exec_SetXmlPath(XmlCursor&, ICasebookDocument*, kDrawing&, const std::string&, XmlPathWriteState&) {}

void fiBtn::CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources&)
{
  // The order of the conditions matters: AddItemElement runs only for a date action, so other
  // buttons add no element through this call. The value is written only when that call succeeds,
  // and an empty 1306 is written as well.
  if (CarriesDateTime(Qry_Action()) && FormItemXml::AddItemElement(xml, *this))
    xml.AddChild(kLastSelectedElement, Qry_Property(kPropDateTime));
}

void fiBtn::CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  if (!CarriesDateTime(Qry_Action()))
    return;
  // The search has to begin at the first child; from a child position left by earlier reading it
  // could run past the element.
  xml.ResetChild();
  // A missing element leaves the stored date-time alone, unlike an element that is present with
  // empty text.
  if (!xml.FindChild(kLastSelectedElement))
    return;
  // An empty text removes the stored date-time.
  SetProperty(kPropDateTime, xml.ChildData());
  // Notified after the property is set, so that whoever reacts reads the new value. The
  // destinations are not filled here; that waits for the broadcast handled in Ntfy_broadcast.
  Ntfy_valueChanged(resources);
}
