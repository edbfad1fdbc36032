// What the labelled tag does with keywords and commands: the line colour also fills, a typed length
// has a floor of 100 twips, and the context menu's commands edit the tag's GUID and its
// "Ignore in Casebook XML" flag. Every change is recorded as one undoable shape change.
#include "core/base/GuidText.h"
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/formlayout/FormRowTypes.h"
#include "structures/formlayout/flInline.h"

#include <functional>

namespace {
constexpr UINT kShapePropertiesTitle = 5813;
constexpr UINT kLinePage = 1021;
constexpr UINT kInteriorPage = 1020;
constexpr UINT kTextPage = 1022;
constexpr WORD kSolidFill = 1;
// A typed length never goes below this.
constexpr double kShortestTwips = 100.0;

// The undo descriptions of the tag commands: their menu items' texts without the access keys.
struct TagCommand {
  UINT id;
  const char* description;
};
constexpr TagCommand kTagCommands[] = {
    {Commands::kTagCreateGuid, "Create GUID"},
    {Commands::kTagClearGuid, "Clear GUID"},
    {Commands::kTagIgnoreInXml, "Ignore in Casebook XML"},
    {Commands::kTagKeepInXml, "Don't Ignore in Casebook XML"},
};

void InvalidateArea(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 0);
}

// Snapshots the tag, makes the change, and records it with the description.
void RecordChange(kShape& tag, const kEvent& event, ICmdMachine& machine, const std::string& description,
                  const std::function<void()>& change)
{
  GlobalBlock snapshot = SaveObjectToGlobalMem(tag);
  if (!snapshot)
    return;
  InvalidateArea(tag, event);
  change();
  InvalidateArea(tag, event);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", 0);
  request.description = description;
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
}  // namespace

void flInline::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = AsciiUpper(event.Qry_Attrib());
  if (keyword == "SETDIMENSION" && AsciiUpper(event.Qry_Value2()) == "_LENGTH_") {
    const kDgmScale plain;
    const kDgmScale& units =
        event.context != nullptr && event.context->HasDC() ? event.context->Qry_DC().Qry_Scale() : plain;
    const double shortest = units.TwipsToLogical(kShortestTwips);
    const double length = std::max(static_cast<double>(event.integer1), shortest);
    RecordChange(*this, event, machine, event.Qry_Value3(), [this, length] { SetLength(length); });
    return;
  }
  kShape::Ntfy_event(event, machine);
  if (keyword != "LINECOLOR")
    return;
  // The fill follows the line colour.
  if (viColor colour; Qry_Style().Qry_LineColor(colour))
    Qry_Style().SetFill(colour, kSolidFill);
}

void flInline::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command == Commands::kProperties) {
    CmdRequest request = machine.MakeRequest("kCmdEditStyle", kShapePropertiesTitle);
    request.description = "Tag Properties";
    request.pages = {kLinePage, kInteriorPage, kTextPage};
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  std::string text;
  for (const TagCommand& command : kTagCommands) {
    if (command.id != event.command || !Qry_CommandEnabled(command.id, text))
      continue;
    RecordChange(*this, event, machine, command.description, [this, &command] {
      switch (command.id) {
      case Commands::kTagCreateGuid:
        SetProperty(kTagFormItemGuid, CreateGuidString());
        return;
      case Commands::kTagClearGuid:
        SetProperty(kTagFormItemGuid, "");
        return;
      case Commands::kTagIgnoreInXml:
        SetFlag(1, kIgnoreInXml, true);
        return;
      default:
        SetFlag(1, kIgnoreInXml, false);
        return;
      }
    });
    return;
  }
}

bool flInline::Qry_CommandEnabled(UINT command, std::string& text)
{
  switch (command) {
  case Commands::kTagCreateGuid:
    return Qry_Property(kTagFormItemGuid).empty();
  case Commands::kTagClearGuid:
    return !Qry_Property(kTagFormItemGuid).empty();
  case Commands::kTagIgnoreInXml:
    return Qry_Flag(1, kIgnoreInXml) == 0;
  case Commands::kTagKeepInXml:
    return Qry_Flag(1, kIgnoreInXml) != 0;
  default:
    return flElement::Qry_CommandEnabled(command, text);
  }
}
