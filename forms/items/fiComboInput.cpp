// The combo's input: the entry window's SETTEXT and the conversion to a text box.
#include "core/commands/FormEntryCommands.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRows.h"
#include "forms/items/ItemEditing.h"
#include "forms/items/fiCombo.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksText.h"

#include <string>

namespace {
// Handles two inputs to a combo: the entry window's text events and the command that replaces the
// combo with a text item. Live events overwrite the pair without an undo step, after the first of
// them has saved the old pair. The final event puts that saved pair back, snapshots it and applies
// the new one, so a single step covers the whole edit. The kLiveEdit mark and the two saved
// strings carry this state between events until the final one clears them.
constexpr const char* kComboKeyword = "SETTEXT";
constexpr UINT kConvertToTextTitle = 40156;
}  // namespace

void fiCombo::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (event.Qry_Attrib() == kComboKeyword)
    Exec_SetTextEvent(event, machine);
  else
    formItem::Ntfy_event(event, machine);
}

void fiCombo::Exec_SetTextEvent(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string code = event.Qry_Value2();
  const std::string text = event.Qry_Value3();
  if (event.Qry_Value() != item_editing::kFinal) {
    // The pair before editing is kept once, for the commit's undo step.
    if (Qry_StateFlag(kLiveEdit) == 0) {
      SetEditState(Qry_EditState() | kLiveEdit);
      m_savedCode = Qry_Code();
      m_savedText = Qry_ComboText();
    }
    if (Qry_Style().Qry_Text() == nullptr)
      Exec_EnsureTextComponent(machine.Qry_Drawing(), machine.Qry_IdPath());
    Exec_SetPair(code, text);
    return;
  }
  // A live edit has already written the new pair, so a comparison alone would find no difference;
  // the pending mark makes the final event count.
  const bool counts = code != Qry_Code() || text != Qry_ComboText() || Qry_StateFlag(kLiveEdit) != 0;
  if (counts) {
    if (event.integer1 == 1)
      item_editing::InvalidateItem(*this, event.context);
    if (Qry_Style().Qry_Text() != nullptr) {
      // The undo step leads back to the pair before editing.
      if (Qry_StateFlag(kLiveEdit) != 0)
        Exec_SetPair(m_savedCode, m_savedText);
      // With A/Alpha before editing and B/Beta typed live, the snapshot holds A/Alpha, put back
      // just above; taken earlier, it would make undo return to the last live pair.
      GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
      Exec_SetPair(code, text);
      Qry_Style().ClearFill();
      item_editing::AddMorphStep(machine, std::move(snapshot), kSetTextTitle);
      item_editing::AddRowRecalcForMember(*this, machine);
      if (event.parentResources) {
        Ntfy_valueChanged(*event.parentResources);
        // The code of an item-built table names its source item, so a new code may need this combo
        // registered with another source.
        if (Qry_Property(kPropEditTable).starts_with('*'))
          Exec_RegisterFormulaDeps(*event.parentResources);
      }
    }
  }
  SetEditState(Qry_EditState() & ~kLiveEdit);
  m_savedCode.clear();
  m_savedText.clear();
}

void fiCombo::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command == Commands::kConvertToText)
    Exec_ConvertToText(machine);
  else
    formItem::Ntfy_event(event, machine);
}

void fiCombo::Exec_ConvertToText(ICmdMachine& machine)
{
  std::unique_ptr<kShape> made = NewShapeOfClass("fiText");
  auto* converted = dynamic_cast<formItem*>(made.get());
  if (converted == nullptr)
    return;
  converted->Exec_SetFigure(cfRect(FormRowFrame(*this)));
  converted->Exec_CopyFrom(*this);
  converted->SetFlag(kCfWrap::kFlagSet, kTextFitToRect | kTextConstrain, true);
  Exec_AddDeleteSelf(machine, kConvertToTextTitle);
  Exec_AddNewShape(machine, std::move(made), true);
}
