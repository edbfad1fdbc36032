// The form item's input: typing renames it, the SETCUSTOMTEXT and FORMROW keywords, the mouse
// handling it keeps from kShape and the GUID commands it answers.
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "forms/items/formItem.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/kShape.h"

#include <iterator>
#include <string>

namespace {
constexpr UINT kBackspace = 8;
constexpr const char* kSetCustomText = "SETCUSTOMTEXT";
constexpr const char* kFormRow = "FORMROW";
constexpr const char* kRecalcFormRowsKind = "kCmdRecalcFormRows";
constexpr const char* kMorphShapeKind = "kCmdMorphShape";
// The properties SETCUSTOMTEXT's integer selects.
constexpr WORD kCustomTextProperties[] = {formItem::kPropName, formItem::kPropLabel, formItem::kPropXmlPath};
}  // namespace

void formItem::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  Exec_MouseEvent(event, machine);
}

void formItem::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  const SDC* dc = Qry_EventDC(event.context);
  // Without a device context the item is treated as not being in form entry, so a typed character
  // renames it. Key events of other kinds go straight to kShape, past kCfWrap.
  if ((dc != nullptr && dc->Qry_FormEntryFlag()) || event.kind != event_keyboard::kCharacter) {
    kShape::Ntfy_event(event, machine);
    return;
  }
  std::string name = Qry_Property(kPropName);
  if (event.code == kBackspace)
    RemoveLastUtf8Character(name);
  else
    AppendUtf8Character(name, event.code);
  // The new name travels as the value that Exec_SetCustomText reads back, and the first integer 0
  // selects kPropName. Typing "e" after "Ag" thus sends "Age", and a backspace sends "A".
  event_shapeAttrib rename(event.context, kSetCustomText, "", name, "", 0, 0, 0);
  Ntfy_event(rename, machine);
}

void formItem::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = event.Qry_Attrib();
  if (keyword == kSetCustomText) {
    Exec_SetCustomText(event, machine);
  } else if (keyword == kFormRow) {
    // Nothing is recalculated here: the event's integer becomes the command number of a request
    // that the machine is handed.
    CmdRequest request = machine.MakeRequest(kRecalcFormRowsKind, 0);
    request.command = static_cast<UINT>(event.integer1);
    machine.Exec_AddCmd(std::move(request));
  } else {
    kCfWrap::Ntfy_event(event, machine);
  }
}

void formItem::Exec_SetCustomText(event_shapeAttrib& event, ICmdMachine& machine)
{
  // Only 0, 1 and 2 select a property; other numbers are dropped before the table is indexed.
  if (event.integer1 < 0 || event.integer1 >= static_cast<int>(std::size(kCustomTextProperties)))
    return;
  const WORD number = kCustomTextProperties[event.integer1];
  // The area is repainted even when the text stays: the window may show the typing feedback.
  if (event.context != nullptr) {
    SDC* dc = Qry_EventDC(event.context);
    event.context->InvalidateWorldRect(dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds());
  }
  const std::string text = event.Qry_Value2();
  // An unchanged text ends here, after the repaint, so no command is added for it.
  if (Qry_Property(number) == text)
    return;
  CmdRequest request = machine.MakeRequest(kMorphShapeKind, kSetTextTitle);
  // The snapshot has to be taken before SetProperty, as it must hold the item with its old text.
  // Taken afterwards, it would already contain the new one.
  request.snapshot = SaveObjectToGlobalMem(*this);
  SetProperty(number, text);
  machine.Exec_AddCmd(std::move(request));
}

bool formItem::Qry_CommandEnabled(UINT command, std::string& text)
{
  // Each pair tests one state from both sides, so exactly one of its two commands is enabled:
  // creating needs an empty GUID, clearing an existing one.
  switch (command) {
  case Commands::kClearGuid:
    return !Qry_Property(kPropFormItemGuid).empty();
  case Commands::kCreateGuid:
    return Qry_Property(kPropFormItemGuid).empty();
  case Commands::kIgnoreInXml:
    return Qry_Flag(1, kIgnoreItem) == 0;
  case Commands::kDontIgnoreInXml:
    return Qry_Flag(1, kIgnoreItem) != 0;
  default:
    return kCfWrap::Qry_CommandEnabled(command, text);
  }
}
