// The check box's construction, copies, archive record, sheet and menu, its group and its values.
#include "forms/items/fiCBox.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/closed/cfRect.h"

IMPLEMENT_SERIAL(fiCBox, formItem, SerialSchemaOf("fiCBox"))

namespace {
// The schema whose records carried the state byte and an unused string after the base record.
constexpr BYTE kSchemaWithTrailingState = 1;
}  // namespace

fiCBox::fiCBox() = default;

fiCBox::fiCBox(const cfRect& rect, const std::string& name, const std::string& group) : formItem(rect, name)
{
  // ToSquare can return null; the figure made from rect then stays.
  if (std::unique_ptr<closedFigure> square = rect.ToSquare())
    Exec_AdoptFigure(std::move(square));
  // Only this box's flag changes; other members of the group keep theirs.
  SetChecked(true);
  if (!group.empty())
    SetProperty(kPropGroup, group);
}

fiCBox::fiCBox(const fiCBox& other) = default;

fiCBox::~fiCBox() = default;

void fiCBox::Serialize(CArchive& ar)
{
  // The schema byte precedes the base record, so it is read before formItem::Serialize and kept to
  // decide whether trailing data follows.
  const BYTE schema = SerializeByte(ar, kCBoxSchema);
  formItem::Serialize(ar);
  if (ar.IsStoring() || schema != kSchemaWithTrailingState)
    return;
  BYTE state = 0;
  std::string unused;
  // The string has no use but must still be read, or the archive's next read would start inside
  // this record.
  ar >> state >> unused;
  SetChecked(state != 0);
}

std::unique_ptr<kShape> fiCBox::Clone() const
{
  return CopyOfKind(*this);
}

UINT fiCBox::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT fiCBox::Qry_TypeNameId() const
{
  return kTypeName;
}

std::string fiCBox::GetName() const
{
  return Qry_Checked() ? "1" : "0";
}

void fiCBox::Exec_SnapshotProperty()
{
  formItem::Exec_SnapshotProperty();
  SetProperty(SavedCopyNumber(kPropGroup), Qry_Property(kPropGroup));
}

std::vector<UINT> fiCBox::Qry_PropertyPages() const
{
  return {kPropLabel, kPropToolTip};
}

void fiCBox::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(properties.end(), {kPropFormItemGuid, kPropName, kPropLegacyName, kPropLabel, kPropGroupLabel,
                                       kPropWidth, kPropXmlPath, kPropToolTip, kPropGroup, kPropSelValue, kPropBehavior,
                                       kPropEnableRule, kPropFormula, kPropLinkScene, kPropLinkItem, kPropLinkIntermed,
                                       kPropRememberGroup, kPropValidationRule, kPropBriefingOutput});
  // Only the first row names std::pair; the bare braces after it take their type from that row, so
  // keep it first.
  for (const auto& [set, name] : {std::pair{kFlagSet, "CBoxChecked"},
                                  {kFlagSet, "CaseNote"},
                                  {kFlagSet, "ReadOnly"},
                                  {1, "HideInFrmEditor"},
                                  {1, "SuppressPrint"},
                                  {1, "ExcludeRowEmpty"},
                                  {1, "IgnoreItem"}})
    flags.push_back(ShapeFlagRowOf(set, name));
}

std::vector<kShape*> fiCBox::Qry_GroupShapes(const std::string& name, const kLayer& layer)
{
  std::vector<kShape*> shapes;
  // An empty name means no group, so it yields no shapes, and the leader and checked-member
  // lookups built on this give null.
  if (!name.empty())
    layer.Qry_Shapes().Qry_ShapesByProperty(kPropGroup, name, shapes);
  return shapes;
}

fiCBox* fiCBox::Qry_GroupLeader(const std::string& name, const kLayer& layer)
{
  const std::vector<kShape*> shapes = Qry_GroupShapes(name, layer);
  // Only the front shape counts: if it is no check box the result is null, even when check boxes
  // follow it in the group.
  return shapes.empty() ? nullptr : dynamic_cast<fiCBox*>(shapes.front());
}

fiCBox* fiCBox::Qry_CheckedMember(const std::string& name, const kLayer& layer)
{
  // Shapes of other kinds are passed over, and if several boxes are checked the first in layer
  // order wins.
  for (kShape* shape : Qry_GroupShapes(name, layer))
    if (auto* box = dynamic_cast<fiCBox*>(shape); box != nullptr && box->Qry_Checked())
      return box;
  return nullptr;
}

std::string fiCBox::Qry_Value() const
{
  return Qry_Checked() ? Qry_Property(kPropSelValue) : std::string();
}

std::string fiCBox::Qry_ValueInLayer(kLayer& layer) const
{
  // An ungrouped box gives 1 or 0, while a grouped one gives the checked member's Label, whichever
  // member is asked.
  if (Qry_Group().empty())
    return GetName();
  const fiCBox* checked = Qry_CheckedMember(Qry_Group(), layer);
  return checked != nullptr ? checked->Qry_Property(kPropLabel) : std::string();
}

std::string fiCBox::Qry_GroupOutputValue(const kLayer& layer) const
{
  if (Qry_Group().empty())
    return Qry_Value();
  // Unlike Qry_ValueInLayer this yields CboxSelValue, not the Label: with the member labelled Yes
  // and valued Y checked, each member returns Y.
  const fiCBox* checked = Qry_CheckedMember(Qry_Group(), layer);
  return checked != nullptr ? checked->Qry_Value() : std::string();
}

void fiCBox::Exec_ClearValue()
{
  formItem::Exec_ClearValue();
  SetChecked(false);
}

void fiCBox::Exec_QualifyForRow(const kShape& row, const std::string& indexText)
{
  formItem::Exec_QualifyForRow(row, indexText);
  // Members are matched by equal Group text, so rows on one layer that kept the same text would
  // act as one group.
  Exec_QualifyReference(kPropGroup, row, indexText);
}
