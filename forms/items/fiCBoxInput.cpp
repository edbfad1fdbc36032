// The check box's input: the entry window's NVALUE toggles the box, and checking a group's member
// unchecks the checked one in the same undoable action.
#include "drawing/layers/kLayer.h"
#include "forms/items/ItemEditing.h"
#include "forms/items/fiCBox.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"

namespace {
constexpr const char* kNewValue = "NVALUE";
}  // namespace

void fiCBox::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (event.Qry_Attrib() != kNewValue) {
    formItem::Ntfy_event(event, machine);
    return;
  }
  if (Qry_Property(kPropLinkItem).empty())
    Exec_NewValue(event, machine);
}

void fiCBox::Exec_NewValue(event_shapeAttrib& event, ICmdMachine& machine)
{
  item_editing::InvalidateItem(*this, event.context);
  const bool checked = event.integer1 != 0;
  if (checked == Qry_Checked())
    return;
  item_editing::AddMorphStep(machine, SaveObjectToGlobalMem(*this), kSelectItemTitle);
  auto* layer = dynamic_cast<kLayer*>(machine.Qry_PathLayer());
  if (checked && layer != nullptr && !Qry_Group().empty()) {
    fiCBox* member = Qry_CheckedMember(Qry_Group(), *layer);
    if (member != nullptr && member != this && !machine.Qry_IdPath().empty()) {
      // The member's step is recorded on its own path, then the path is this box's again.
      machine.PopId();
      machine.PushId(member->Qry_Id());
      item_editing::AddMorphStep(machine, SaveObjectToGlobalMem(*member), kSetProfileTitle);
      machine.PopId();
      machine.PushId(Qry_Id());
      member->SetChecked(false);
    }
  }
  SetChecked(checked);
  if (event.parentResources) {
    formItem* notified = this;
    if (!Qry_Group().empty())
      notified = layer != nullptr ? Qry_GroupLeader(Qry_Group(), *layer) : nullptr;
    if (notified != nullptr)
      notified->Ntfy_valueChanged(*event.parentResources);
  }
  item_editing::AddRowRecalcForMember(*this, machine);
}
