// The text box's input: the entry window's SETTEXT and the conversions to a combo and a rich text.
#include "core/commands/FormEntryCommands.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRows.h"
#include "forms/items/ItemEditing.h"
#include "forms/items/fiText.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksText.h"

#include <string>

namespace {
constexpr const char* kTextKeyword = "SETTEXT";
}  // namespace

void fiText::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (event.Qry_Attrib() == kTextKeyword)
    Exec_SetTextEvent(event, machine);
  else
    formItem::Ntfy_event(event, machine);
}

void fiText::Exec_SetTextEvent(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string text = event.Qry_Value2();
  if (item_editing::IsLiveEdit(event)) {
    // Typing changes the text at once; the commit records the one undoable step.
    if (text != Qry_TextValue() || Qry_Style().Qry_Text() == nullptr)
      Exec_SetTextValue(text, machine.Qry_Drawing(), machine.Qry_IdPath());
  } else {
    if (event.integer1 == 1)
      item_editing::InvalidateItem(*this, event.context);
    if (ksText* component = Qry_Style().Qry_Text()) {
      // The undo step leads back to the text before editing, whatever the live edits left.
      std::string before = event.Qry_Value3();
      before.erase(before.find_last_not_of(" \r\n\t") + 1);
      component->SetText(before);
      if (text != before) {
        GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
        Qry_Style().Qry_Text()->SetText(text);
        item_editing::AddMorphStep(machine, std::move(snapshot), kSetTextTitle);
        item_editing::AddRowRecalcForMember(*this, machine);
      }
    }
  }
  if (item_editing::IsEntryWindowEvent(event) && event.parentResources)
    Ntfy_valueChanged(*event.parentResources);
  m_lines.clear();
}

void fiText::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  switch (event.command) {
  case Commands::kConvertToCombo:
    Exec_Convert("fiCombo", kConvertToComboTitle, true, machine);
    break;
  case Commands::kConvertToRichText:
    Exec_Convert("fiRichText", kConvertToRichTextTitle, false, machine);
    break;
  default:
    formItem::Ntfy_event(event, machine);
  }
}

void fiText::Exec_Convert(const char* className, UINT deleteTitle, bool toCombo, ICmdMachine& machine)
{
  // The kinds are made by name: a kind not built into this program converts to nothing.
  std::unique_ptr<kShape> made = NewShapeOfClass(className);
  auto* converted = dynamic_cast<formItem*>(made.get());
  if (converted == nullptr)
    return;
  converted->Exec_SetFigure(cfRect(FormRowFrame(*this)));
  converted->SetProperty(kPropName, "");
  converted->Exec_CopyFrom(*this);
  if (toCombo) {
    converted->SetFlag(kCfWrap::kFlagSet, kTextFitToRect | kTextConstrain, true);
    converted->SetProperty(kPropComboEditShow, "2");
    converted->SetProperty(kPropComboComplete, "2");
    converted->SetProperty(kPropComboOutVisual, "1");
    converted->SetProperty(kPropComboOutData, "1");
  }
  Exec_AddDeleteSelf(machine, deleteTitle);
  Exec_AddNewShape(machine, std::move(made), true);
}
