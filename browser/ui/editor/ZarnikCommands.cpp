/*
 * Maps the frame's command ids to what the web diagram page is sent and to when each command is
 * enabled or checked. One constant table drives both: a caller looks a command up by id, then
 * passes the entry with the page's last flags and tool to get its state, or passes it alone to get
 * its script. Image import needs a file's bytes and size, so its script has a builder of its own,
 * and its table entries yield an empty script. Nothing here keeps state or touches a browser.
 */
#include "browser/ui/editor/ZarnikCommands.h"

#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/tables/BridgeScripts.h"
#include "markup/Base64.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace {
using enum ZarnikAction;
using enum ZarnikState;
using namespace Commands;
namespace F = ZarnikFlags;

// Topic texts go into the script unescaped, which lets cmdUngroup carry a second argument after
// the comma. The value is read according to the state: a bit mask for Flag and Checked, a tool
// number for Tool, unused for Always and Rotation. Tool numbers start at 1, so a tool of 0 checks
// none of them.
constexpr std::array kZarnikCommands = {
    ZarnikCommand{kEditCut, Topic, "cmdCut", Flag, F::kCut},
    ZarnikCommand{kEditCopy, Topic, "cmdCopy", Flag, F::kCopy},
    ZarnikCommand{kEditPaste, Topic, "cmdPaste", Flag, F::kPaste},
    ZarnikCommand{kEditUndo, Topic, "cmdUndo", Flag, F::kUndo},
    ZarnikCommand{kEditRedo, Topic, "cmdRedo", Flag, F::kRedo},
    ZarnikCommand{kLargerText, Topic, "cmdTextMakeLarger", Flag, F::kTextLarger},
    ZarnikCommand{kSmallerText, Topic, "cmdTextMakeSmaller", Flag, F::kTextSmaller},
    ZarnikCommand{kGroup, Topic, "cmdGroup", Flag, F::kGroup},
    ZarnikCommand{kUngroup, Topic, "cmdUngroup, window.zarnik.diagramManager.idsSelectedShapes", Flag, F::kUngroup},
    ZarnikCommand{kBringToFront, Topic, "cmdShapeBringToFront", Flag, F::kBringToFront},
    ZarnikCommand{kSendToBack, Topic, "cmdShapeSendToBack", Flag, F::kSendToBack},
    ZarnikCommand{kFlipVertical, Topic, "cmdFlipVertical", Flag, F::kFlipVertical},
    ZarnikCommand{kFlipHorizontal, Topic, "cmdFlipHorizontal", Flag, F::kFlipHorizontal},
    ZarnikCommand{kProperties, Topic, "cmdEditProperties", Flag, F::kEditProperties},
    ZarnikCommand{kEraseAndStartOver, Topic, "cmdEraseAndStartOver", Always, 0},
    ZarnikCommand{kShowGrid, Grid, "toggleGrid", Checked, F::kGridShown},
    ZarnikCommand{kZoomIn, Topic, "zoomIn", Always, 0},
    ZarnikCommand{kZoomOut, Topic, "zoomOut", Always, 0},
    ZarnikCommand{kZoomToFit, Topic, "zoomToFit", Always, 0},
    ZarnikCommand{kLassoZoom, DrawTool, "zoomToSelectRectangle", Tool, 17},
    // Right turns are negative angles in the page.
    ZarnikCommand{kRotateRight10, Rotate, "-10", Rotation, 0},
    ZarnikCommand{kRotateRight45, Rotate, "-45", Rotation, 0},
    ZarnikCommand{kLastRotation, Rotate, "-90", Rotation, 0},
    ZarnikCommand{kRotateLeft10, Rotate, "10", Rotation, 0},
    ZarnikCommand{kRotateLeft45, Rotate, "45", Rotation, 0},
    ZarnikCommand{kRotateLeft90, Rotate, "90", Rotation, 0},
    ZarnikCommand{kRotate180, Rotate, "180", Rotation, 0},
    ZarnikCommand{kRotateMenu, RotateMenu, "", Rotation, 0},
    ZarnikCommand{kStreetTool, DrawTool, "street", Tool, 1},
    ZarnikCommand{kCrosswalkTool, DrawTool, "crosswalk", Tool, 2},
    ZarnikCommand{kParkingStallsTool, DrawTool, "parkingStalls", Tool, 3},
    ZarnikCommand{kDimensionTool, DrawTool, "dimensionLine", Tool, 4},
    ZarnikCommand{kStripeTool, DrawTool, "freeStripe", Tool, 5},
    ZarnikCommand{kClosedShapeTool, DrawTool, "closedPolyArc", Tool, 6},
    ZarnikCommand{kStripeEraser, DrawTool, "stripeEraser", Tool, 7},
    ZarnikCommand{kLineTool, DrawTool, "line", Tool, 8},
    ZarnikCommand{kArcTool, DrawTool, "arc", Tool, 9},
    ZarnikCommand{kConnectedLinesTool, DrawTool, "polyArc", Tool, 10},
    ZarnikCommand{kSquareTool, DrawTool, "square", Tool, 11},
    ZarnikCommand{kRectangleTool, DrawTool, "rect", Tool, 12},
    ZarnikCommand{kCircleTool, DrawTool, "circle", Tool, 13},
    ZarnikCommand{kEllipseTool, DrawTool, "ellipse", Tool, 14},
    ZarnikCommand{kCalloutTool, DrawTool, "callout", Tool, 15},
    ZarnikCommand{kTextBoxTool, DrawTool, "textBox", Tool, 16},
    ZarnikCommand{kInsertImage, ImportImage, "", Always, 0},
    ZarnikCommand{kInsertDxf, ImportImage, "", Always, 0},
    ZarnikCommand{kFilePrint, Print, "", Always, 0},
};

}  // namespace

std::optional<ZarnikCommand> FindZarnikCommand(UINT id)
{
  // The search stops at the first match, so a second entry with the same id would never be
  // reached.
  const auto found = std::find_if(kZarnikCommands.begin(), kZarnikCommands.end(),
                                  [id](const ZarnikCommand& command) { return command.id == id; });
  if (found == kZarnikCommands.end())
    return std::nullopt;
  // The result is a copy whose text views a string literal, so it stays valid however long the
  // caller keeps it.
  return *found;
}

ZarnikCommandState ZarnikCommandStateOf(const ZarnikCommand& command, std::uint32_t flags, std::uint32_t tool,
                                        bool hasBrowser)
{
  // Without a page the bits are the empty ones of a browser still to come.
  if (!hasBrowser) {
    flags = 0;
    tool = 0;
  }
  switch (command.state) {
  case Always:
    return {true, false};
  case Flag:
    return {(flags & command.value) != 0, false};
  case Checked:
    return {true, (flags & command.value) != 0};
  case Rotation:
    // Either bit is enough, as the two make the mask 0x300: flags of 0x200 enable rotation, flags
    // of 0x80 do not.
    return {(flags & (ZarnikFlags::kGroup | ZarnikFlags::kUngroup)) != 0, false};
  case Tool:
    return {true, tool == command.value};
  }
  // Reached only by a value outside the enumeration, which leaves the command disabled and
  // unchecked.
  return {};
}

std::string BuildPublishTopicScript(std::string_view topicArguments)
{
  // The arguments are joined in as they are, so a caller with text from outside the table must
  // escape it first, as BuildImageImportScript does.
  return std::string(kPublishPrefix) + std::string(topicArguments) + std::string(kPublishSuffix);
}

std::string ZarnikCommandScript(const ZarnikCommand& command)
{
  switch (command.action) {
  case Topic:
  case Grid:
    return BuildPublishTopicScript(command.text);
  case DrawTool:
    return BuildDrawCommandScript(command.text);
  case Rotate:
    return std::string(kRotateSelectionPrefix) + std::string(command.text) + std::string(kRotateSelectionSuffix);
  case RotateMenu:
  case ImportImage:
  case Print:
    return {};
  }
  return {};
}

// The plus sign in an extension such as svg+xml is enough to get an empty script.
std::string BuildImageImportScript(std::string_view extension, std::string_view fileBytes, int width, int height)
{
  // The extension names the data URL's type: only letters and digits, so it can never end the string.
  if (!std::all_of(extension.begin(), extension.end(),
                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
    return {};
  std::string type(extension);
  // An extension of PNG gives a URL starting data:image/png;base64, and the cast is needed because
  // tolower is undefined for negative char values.
  std::transform(type.begin(), type.end(), type.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  const std::string url = "data:image/" + type + ";base64," + markup::EncodeBase64Line(fileBytes);
  // The size follows the quoted URL as bare numbers, so an image of 640 by 480 ends the arguments
  // with ,640,480.
  return BuildPublishTopicScript("cmdImageImport, \"" + EscapeScriptString(url) + "\"," + std::to_string(width) + "," +
                                 std::to_string(height));
}
