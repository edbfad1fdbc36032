// The form row's construction, copies, flag words, archive record, notifications, sheet and menu.
#include "forms/rows/fiFormRow.h"

#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/commands/FormEntryCommands.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormRows.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/shape/ShapeFlagWord.h"

#include <algorithm>

// Keeps the row flag word beside the form item's state and carries it through archiving, copying
// and flag access. Most overrides settle the row's own case and hand the rest to formItem, so a
// new special case belongs before that call. The menu, the add check and the auto-add mode hold no
// state of their own: they read the row's properties on every call and follow any change to them
// at once.
IMPLEMENT_SERIAL(fiFormRow, formItem, SerialSchemaOf("fiFormRow"))

namespace {
// Records from schema 2 on carry the row flag word; schema 3 stopped using its auto-add bit.
constexpr BYTE kFirstSchemaWithRowFlags = 2;
constexpr const char* kAutoAddOnLastInstance = "20";
}  // namespace

fiFormRow::fiFormRow() = default;

fiFormRow::fiFormRow(const cfRect& rect) : formItem(rect, {}) {}

fiFormRow::fiFormRow(const fiFormRow& other) : formItem(other), m_rowFlags(other.m_rowFlags) {}

fiFormRow::~fiFormRow() = default;

void fiFormRow::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kRowSchema);
  // The word sits between the schema byte and the form item record, and both directions share this
  // order. A schema 1 record passes false here because 1 < 2.
  ArchiveShapeFlags(ar, m_rowFlags, schema >= kFirstSchemaWithRowFlags);
  formItem::Serialize(ar);
  // Runs after the form item record is read, so the property lands on top of the loaded ones. A
  // schema 2 record with word 0xA gets "20" and keeps 0x8; a schema 3 record is left as read.
  if (!ar.IsStoring() && schema < kRowSchema && (m_rowFlags & kLegacyAutoAdd) != 0) {
    SetProperty(kPropAutoAdd, kAutoAddOnLastInstance);
    m_rowFlags &= ~kLegacyAutoAdd;
  }
}

std::unique_ptr<kShape> fiFormRow::Clone() const
{
  return CopyOfKind(*this);
}

void fiFormRow::Exec_CopyFrom(const kShape& other)
{
  // A source that is not a row leaves the flag word as it was; its form item part is still copied.
  if (const auto* row = dynamic_cast<const fiFormRow*>(&other))
    m_rowFlags = row->m_rowFlags;
  formItem::Exec_CopyFrom(other);
}

DWORD fiFormRow::Qry_Flag(int flagSet, DWORD mask) const
{
  // Answers the matching bits, not a yes or no: word 0x9 with mask 0x8 gives 0x8.
  return flagSet == kRowFlagSet ? m_rowFlags & mask : formItem::Qry_Flag(flagSet, mask);
}

void fiFormRow::SetFlag(int flagSet, DWORD mask, bool on)
{
  if (flagSet != kRowFlagSet) {
    formItem::SetFlag(flagSet, mask, on);
    return;
  }
  // Bits outside the mask survive: switching 0x8 off in 0x9 leaves 0x1.
  m_rowFlags = on ? m_rowFlags | mask : m_rowFlags & ~mask;
}

void fiFormRow::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == "ZERURIZ_PRESAV") {
    SetProperty(kPropGuid, {});
    return;
  }
  // These keys return early, so formItem's own handler never sees them.
  if (key == "GUIDS_PRE_REPLACE" || key == "GUIDS_NOW_REPLACE") {
    Exec_ReplaceGuid(key, resources);
    return;
  }
  formItem::Ntfy_broadcast(key, data, resources);
}

void fiFormRow::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(properties.end(), {kPropFormItemGuid, kPropName, kPropLabel, 21, kPropRowType, kPropAffinity, 1301,
                                       kPropRowKey, kPropCollapsedBy});
  if (Qry_IsRepeating())
    properties.insert(properties.end(), {kPropOccursMax, kPropPageBreak, kPropRowIndex, kPropRowCount, kPropAutoAdd});
  properties.insert(properties.end(),
                    {kPropRememberPath, kPropGuid, kPropFormula, kPropXmlPath, kPropClassCode, kPropClassification});
  flags.insert(flags.end(), {ShapeFlagRowOf(1, "HideInFrmEditor"), ShapeFlagRowOf(1, "SuppressPrint"),
                             ShapeFlagRowOf(kRowFlagSet, "RowGuidInXml"), ShapeFlagRowOf(kRowFlagSet, "RowSupPrint"),
                             ShapeFlagRowOf(1, "ExcludeRowEmpty"), ShapeFlagRowOf(1, "IgnoreItem")});
}

void fiFormRow::Exec_StoreXmlValue(XmlCursor& xml, const std::vector<kDrawing*>&, const std::string&,
                                   std::map<std::string, std::string>&)
{
  xml.SetData(Qry_Property(kPropGuid));
}

bool fiFormRow::Qry_IsExpanded() const
{
  return false;
}

formItem::RowMenu fiFormRow::Qry_RowMenu() const
{
  // Built once and shared by all rows; the numbers that differ per row are passed on each call.
  static const RowMenuCommands commands{kEntryRowMenu,
                                        {Commands::kRowMoveUp, Commands::kRowMoveToTop},
                                        {Commands::kRowDelete},
                                        {Commands::kRowInsert, Commands::kRowAppend, Commands::kRowClone},
                                        {Commands::kRowMoveDown, Commands::kRowMoveToBottom}};
  return GreyedRowMenu(commands, Qry_PropertyInt(kPropRowIndex), Qry_PropertyInt(kPropRowCount),
                       Qry_PropertyInt(kPropOccursMax));
}

bool fiFormRow::Qry_CanAddRow() const
{
  if (!Qry_IsRepeating())
    return false;
  const int maximum = Qry_PropertyInt(kPropOccursMax);
  // With a maximum of 3, a count of 2 allows another row and a count of 3 does not.
  return maximum == 0 || Qry_PropertyInt(kPropRowCount) < maximum;
}

int fiFormRow::Qry_AutoAddMode() const
{
  // A value left on a row that does not repeat has no effect.
  return Qry_IsRepeating() ? Qry_PropertyInt(kPropAutoAdd) : 0;
}

void fiFormRow::Exec_Recalc(kParentResources& resources)
{
  const std::string formula = Qry_Property(kPropFormula);
  auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  // The cast gives null both for a missing drawing and for one of another type, so one test covers
  // both.
  if (formula.empty() || drawing == nullptr || drawing->Qry_Layer("Form Entry") == nullptr)
    return;
  Exec_SetPropOrFlag(resources, Qry_ValueForMember(resources, {}), formula);
}

void fiFormRow::Exec_DuplicateAt(IEditingLayer* layer, const SPoint& displacement, const SRect& bounds) const
{
  if (layer == nullptr)
    return;
  std::unique_ptr<kShape> copy = Clone();
  auto& row = static_cast<fiFormRow&>(*copy);
  // Moved before the clipping, which must judge the final position.
  row.Exec_Offset(displacement);
  // Only the right edge is held inside the bounds; a clone moved past them stays as wide as it can.
  if (SRect rect = FormRowFrame(row); rect.right > bounds.right) {
    // The left edge is the lower limit, so the rectangle never inverts: with bounds ending at
    // 1000, 800 to 1200 becomes 800 to 1000, while 1100 to 1500 shrinks to zero width at 1100.
    rect.right = std::max(bounds.right, rect.left);
    row.Exec_SetFigure(cfRect(rect));
  }
  // Ownership passes to the layer here, so every change through the row reference has to come
  // earlier.
  layer->Exec_AddShape(std::move(copy), false);
}
