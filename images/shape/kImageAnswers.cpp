// The image shape's commands and answers as a drawing object: the adjustment keywords become
// mergeable undoable commands, the property sheet, the image menu, and the queries of the editor.
#include "core/commands/DrawingCommands.h"
#include "core/globals/MaintenanceMode.h"
#include "core/tables/PropertyTables.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/shape/kImage.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"
#include "shapes/shape/ShapeFlags.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace {
// The title and page of the image's property sheet.
constexpr UINT kPropertiesTitle = 5188;  // "Image Properties"
constexpr UINT kImagePropertyPage = 1025;
// The rotations after the two keyboard steps: 180, left 10, 45 and 90, right 10, 45 and 90 degrees.
constexpr UINT kRotate180 = Commands::kFirstRotation + 2;
constexpr UINT kRotateLeft10 = Commands::kFirstRotation + 3;
constexpr UINT kRotateLeft45 = Commands::kFirstRotation + 4;
constexpr UINT kRotateLeft90 = Commands::kFirstRotation + 5;
constexpr UINT kRotateRight10 = Commands::kFirstRotation + 6;
constexpr UINT kRotateRight45 = Commands::kFirstRotation + 7;
constexpr UINT kRotateRight90 = Commands::kFirstRotation + 8;
// Window state 3: the window gives up its memory.
constexpr int kReleaseMemoryState = 3;

// The adjustment an "IE_" keyword sets, with its undo description.
enum class Adjustment { kBrightness, kContrast, kMidtones, kVisibility, kUnknown };

// description is a string resource number; it becomes the undo text of the commands queued for the
// adjustment.
struct AdjustmentRow {
  std::string_view keyword;
  Adjustment adjustment;
  UINT description;
};

constexpr AdjustmentRow kAdjustments[] = {{"IE_BR", Adjustment::kBrightness, 5175},   // "Adjust Brightness"
                                          {"IE_CONT", Adjustment::kContrast, 5176},   // "Adjust Contrast"
                                          {"IE_MT", Adjustment::kMidtones, 5177},     // "Adjust Midtones"
                                          {"IE_VI", Adjustment::kVisibility, 5178}};  // "Adjust Visibility"

// The match is exact and case-sensitive, so "ie_br" is not found. The row handed back for an
// unknown keyword only views the caller's string, which must therefore outlive the row.
AdjustmentRow AdjustmentOf(const std::string& keyword)
{
  for (const AdjustmentRow& row : kAdjustments)
    if (row.keyword == keyword)
      return row;
  return {keyword, Adjustment::kUnknown, 0};
}

// The values with the adjustment's slot set to the value (an unknown keyword changes nothing).
std::array<WORD, 4> WithValue(std::array<WORD, 4> values, Adjustment adjustment, WORD value)
{
  // The slot order brightness, contrast, midtones, visibility has to match the order in which
  // Ntfy_event fills its array. With {10, 20, 30, 40}, kMidtones and 55 the result is {10, 20, 55,
  // 40}.
  switch (adjustment) {
  case Adjustment::kBrightness:
    values[0] = value;
    break;
  case Adjustment::kContrast:
    values[1] = value;
    break;
  case Adjustment::kMidtones:
    values[2] = value;
    break;
  case Adjustment::kVisibility:
    values[3] = value;
    break;
  case Adjustment::kUnknown:
    break;
  }
  return values;
}

// Each name is looked up among the flags of word 1, the same word Qry_CommandEnabled tests for the
// rotation lock.
void AppendFlags(std::vector<ShapeFlagRow>& flags, std::initializer_list<std::string_view> names)
{
  for (const std::string_view name : names)
    flags.push_back(ShapeFlagRowOf(1, name));
}
}  // namespace

// Nothing is changed here: the current values and the wanted ones travel in the requests, and the
// members stay as they are until a command sets them. SETDIMENSION goes to the base class, and
// other keywords without "IE_" are dropped.
void kImage::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = event.Qry_Attrib();
  if (keyword == "SETDIMENSION") {
    kCfWrap::Ntfy_event(event, machine);
    return;
  }
  if (!boost::algorithm::starts_with(keyword, "IE_"))
    return;
  const AdjustmentRow row = AdjustmentOf(keyword);
  const std::array<WORD, 4> before{static_cast<WORD>(m_brightness), static_cast<WORD>(m_contrast),
                                   static_cast<WORD>(m_midtones), static_cast<WORD>(m_visibility)};
  // Three of the four slots equal the old ones, so the commands hold a complete set of values
  // before and after, not just the changed one.
  const std::array<WORD, 4> after = WithValue(before, row.adjustment, static_cast<WORD>(event.integer1));
  // Always both commands, effect first: the phase flags merge each kind with its own kind only.
  for (const char* kind : {"kCmdImageEffect", "kCmdImageVisibility"}) {
    CmdRequest request = machine.MakeRequest(kind, row.description);
    // integer2 is cut to a byte and tells the phase, which decides whether this step merges with
    // the one before it.
    request.phase = static_cast<BYTE>(event.integer2);
    request.oldEffects = before;
    request.newEffects = after;
    machine.Exec_AddCmd(std::move(request));
  }
}

void kImage::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kPropertiesTitle);
  request.pages = {kImagePropertyPage};
  machine.Exec_AddCmd(std::move(request));
}

void kImage::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  // A right release ends here even without a context; the other mouse events go on to kShape.
  if (event.kind == event_mouse::kRightUp) {
    if (event.context != nullptr)
      event.context->SetContextMenu(kMenu, event.point);
    return;
  }
  kShape::Ntfy_event(event, machine);
}

void kImage::Ntfy_event(event_drawWndState& event)
{
  // The base class still gets the event after the release, so this state is not swallowed.
  if (event.kind == kReleaseMemoryState)
    ReleaseImageData();
  kCfWrap::Ntfy_event(event);
}

void kImage::Draw_Handles(SDC& dc)
{
  // The qualified call runs the base class's Draw itself, without virtual dispatch to an override
  // in this class.
  kCfWrap::Draw(dc);
}

std::string kImage::Qry_Measurements(const std::string& /*request*/) const
{
  // y grows upward, so the height is top minus bottom. A frame with left 50, top 300, right 450
  // and bottom 100 gives "_height_=200;_width_=400". Two 11-character numbers need 41 bytes with
  // the terminator, which the buffer holds.
  const closedFigure* figure = Qry_Figure();
  const SRect frame = figure != nullptr ? figure->Qry_BoundingRect() : SRect();
  char text[64];
  std::snprintf(text, sizeof text, "_height_=%d;_width_=%d", static_cast<int>(frame.top - frame.bottom),
                static_cast<int>(frame.right - frame.left));
  return text;
}

std::string kImage::Qry_Description(int /*first*/, int /*second*/) const
{
  // The memo text holds "~" where "=" is meant to show: "a~1" is answered as "a=1". Both arguments
  // are ignored.
  return boost::algorithm::replace_all_copy(Qry_Property(kMemosProperty), "~", "=");
}

bool kImage::Qry_CommandEnabled(UINT command, std::string& text)
{
  // The half turn and quarter turns depend only on the rotation lock, while the 10 and 45 degree
  // turns are refused whatever the flags say. DecodeInto likewise turns pixels only for 90, 180
  // and 270 degrees. The text is left alone except by the base class.
  switch (command) {
  case kRotate180:
  case kRotateLeft90:
  case kRotateRight90:
    return Qry_Flag(1, ShapeFlag::kRotationLocked) == 0;
  case Commands::kProperties:
    return IsMaintenanceMode();
  case kRotateLeft10:
  case kRotateLeft45:
  case kRotateRight10:
  case kRotateRight45:
    return false;
  default:
    return kCfWrap::Qry_CommandEnabled(command, text);
  }
}

void kImage::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                           std::vector<ShapeFlagRow>& flags) const
{
  // Maintenance mode offers the full kShape list plus the memo. Otherwise the base class is not
  // asked at all, and only two properties and the three locks are added. Both vectors are appended
  // to, so what the caller put there stays.
  if (IsMaintenanceMode()) {
    kShape::Qry_AttribIds(layerName, properties, flags);
    properties.push_back(kMemosProperty);
    return;
  }
  properties.insert(properties.end(), {17, 18});
  AppendFlags(flags, {"PositionLocked", "SizeLocked", "RotationLocked"});
}
