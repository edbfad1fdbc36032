/*
 * Carries out the commands sent to a drawing and answers whether a command is available. Property
 * edits, template choice and text resizing are packed as requests into a kCmdMachine, which Commit
 * runs and files in m_history. Align lines and marker rectangles are changed directly, without a
 * machine. Commands without a case of their own go to the active layer, both when they are
 * executed and when their state is asked for.
 */
#include "core/commands/DrawingCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/seams/IListMarker.h"

#include <charconv>
#include <iterator>
#include <utility>

namespace drawing_commands {

constexpr UINT kDrawingPropertiesTitle = 5811;
constexpr UINT kSelectTemplateTitle = 5601;
constexpr UINT kSmallerTextTitle = 5040;
constexpr UINT kLargerTextTitle = 5200;
// The drawing's property pages: Interior, Line, Text.
constexpr UINT kDrawingPages[] = {1020, 1021, 1022};

constexpr WORD kVerticalAlignLines = 1004;
constexpr WORD kHorizontalAlignLines = 1005;
constexpr DWORD kShowAlignLines = 8;
constexpr double kTwipsPerInch = 1440.0;
constexpr const char* kCommandPromptText = "Enter drawing command";

// "%.3f in" in the C locale, whatever locale the process runs in.
std::string InchText(double inches)
{
  char digits[64];
  const auto end = std::to_chars(digits, digits + sizeof digits, inches, std::chars_format::fixed, 3).ptr;
  return std::string(digits, end) + " in";
}
}  // namespace drawing_commands

// The return value is mostly fixed per case and does not tell whether a machine did anything:
// Commit's result is dropped, so the property command returns 1 even when Commit gives 0. Saving
// as an image and the map captures return what their helpers return.
int kDrawing::Exec_Command(event_cmd& event)
{
  using namespace drawing_commands;
  // This stands before the switch, so a view-only document in the editor refuses undo, redo and
  // copying as well.
  if (IsViewOnly(event))
    return 0;
  kDrawWndContext none;
  // A command may come without a context. The machines then work with an empty one that lives
  // until this call returns, while helpers that treat a missing context specially are given the
  // event or its own pointer.
  kDrawWndContext& context = event.context != nullptr ? *event.context : none;
  switch (event.command) {
  case Commands::kDrawingProperties: {
    auto machine = std::make_unique<kCmdMachine>(this);
    CmdRequest request = machine->MakeRequest("kCmdEditShape", kDrawingPropertiesTitle);
    request.pages.assign(std::begin(kDrawingPages), std::end(kDrawingPages));
    machine->Exec_AddCmd(std::move(request));
    // Commit takes ownership of the machine, so it must be filled completely before this call and
    // not touched afterwards.
    Commit(std::move(machine), context);
    return 1;
  }
  case Commands::kCopyDrawing:
    Exec_CopyDrawing();
    return 1;
  case Commands::kSaveAsImage:
    return Exec_SaveAsImage();
  case Commands::kEraseAndStartOver: {
    auto machine = std::make_unique<kCmdMachine>(this);
    machine->Exec_AddCmd(machine->MakeRequest("kCmdSelectTemplate", kSelectTemplateTitle));
    Commit(std::move(machine), context);
    return 1;
  }
  case Commands::kSmallerText:
  case Commands::kLargerText: {
    auto machine = std::make_unique<kCmdMachine>(this);
    CmdRequest request = machine->MakeRequest(
        "kCmdGlobalTextAdjust", event.command == Commands::kSmallerText ? kSmallerTextTitle : kLargerTextTitle);
    // Both text commands use the same command class; besides the title, the command number is what
    // tells smaller from larger.
    request.command = event.command;
    machine->Exec_AddCmd(std::move(request));
    Commit(std::move(machine), context);
    return 0;
  }
  case Commands::kAddVerticalLine:
  case Commands::kAddHorizontalLine:
    Exec_AddAlignLine(event);
    return 0;
  case Commands::kRefreshMarkers:
    Exec_UpdateMarkerRects(event.context);
    return 0;
  case Commands::kMapCaptureImage:
    return Exec_ReplaceMap(Map_Capture_Image(event), context);
  case Commands::kMapCaptureWms:
    return Exec_ReplaceMap(Map_Capture_WMS(event), context);
  case Commands::kCommandPrompt: {
    std::string text;
    if (AskCommand(context.Qry_Window(), kCommandPromptText, text))
      Exec_TypedCommand(context, text);
    return 0;
  }
  case Commands::kEditUndo:
    m_history.Exec_Undo(event);
    return 1;
  case Commands::kEditRedo:
    m_history.Exec_Redo(event);
    return 1;
  default:
    PassToActiveLayer(event, context);
    return 0;
  }
}

// Align lines are kept as a text list in a drawing property, one for vertical and one for
// horizontal lines, not as shapes on a layer.
void kDrawing::Exec_AddAlignLine(const event_cmd& event)
{
  using namespace drawing_commands;
  const bool vertical = event.command == Commands::kAddVerticalLine;
  const WORD property = vertical ? kVerticalAlignLines : kHorizontalAlignLines;
  // Horizontal lines are kept as distances downwards from the origin.
  const double value = vertical ? event.Qry_Point().x : -static_cast<double>(event.Qry_Point().y);
  // Forms store inches: a value of 2160 twips gives 2160 / 1440 = 1.5 and the text "1.500 in".
  // Other scenes use the format of the drawing's scale.
  const std::string text = Qry_SceneType() == kSceneForm ? InchText(m_scale.LogicalToTwips(value) / kTwipsPerInch)
                                                         : m_scale.FormatLength(value);
  const std::string old = Qry_Property(property);
  // New lines are appended after a semicolon, so "1.500 in" followed by "2.000 in" becomes "1.500
  // in;2.000 in". Duplicates are kept, and the order is that of entry.
  SetProperty(property, old.empty() ? text : old + ";" + text);
  SetFlag(kFlagSet, kShowAlignLines, true);
  if (event.context != nullptr)
    event.context->InvalidateWindow();
}

// Goes through the active layer's members and gives each list marker the bounds of the member that
// refers to it. The rectangles are updated even without a context; only marking the document and
// redrawing need one.
void kDrawing::Exec_UpdateMarkerRects(kDrawWndContext* context)
{
  kLayer* layer = Qry_ActiveLayer();
  if (layer == nullptr)
    return;
  const kShapeManager& members = layer->Qry_Shapes();
  for (const auto& member : members.Qry_Members()) {
    const DWORD referenced = member->Qry_ReferencedShapeId();
    kShape* target = nullptr;
    // Zero means that the member refers to nothing. The identifier is looked up among the same
    // layer's shapes, so a reference that is not found there is skipped.
    if (referenced == 0 || !members.Qry_FindById(referenced, target))
      continue;
    if (auto* marker = dynamic_cast<IListMarker*>(target))
      marker->SetItemRect(member->Qry_Bounds());
  }
  if (context == nullptr)
    return;
  // The document is marked as edited whether or not a marker was found.
  if (ICasebookDocument* document = context->Qry_Document())
    document->Exec_MarkEdited();
  context->InvalidateWindow();
}

// The text is handed to the undo and redo queries and to the active layer; the cases decided here
// leave it as the caller passed it.
bool kDrawing::Qry_CommandEnabled(UINT command, std::string& text)
{
  using namespace drawing_commands;
  switch (command) {
  case Commands::kLassoExport:
    // An image scene refuses at once. Other scenes leave the switch, and the active layer decides.
    if (Qry_SceneType() == kSceneImage)
      return false;
    break;
  case Commands::kCopyDrawing:
  case Commands::kSaveAsImage:
  case Commands::kSaveAsTemplate:
    // Not empty: a positive width or a positive height.
    return !Qry_Bounds().IsEmpty();
  case Commands::kLayerProperties:
    return Qry_ActiveLayer() != nullptr;
  case Commands::kEraseAndStartOver: {
    const int scene = Qry_SceneType();
    return scene == kScenePerson || scene == kSceneSite || scene == kSceneCircuit;
  }
  case Commands::kEditUndo:
    return m_history.Qry_UndoText(text) != 0;
  case Commands::kEditRedo:
    return m_history.Qry_RedoText(text) != 0;
  default:
    break;
  }
  kLayer* layer = Qry_ActiveLayer();
  // With no active layer, a command that was not decided above is disabled.
  return layer != nullptr && layer->Qry_CommandEnabled(command, text);
}
