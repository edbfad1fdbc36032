// What the symbol shape does with the editor's input: function keys and Tab, the context menu and
// the gradient centre on a right click, the property, outline and flip commands, the attribute
// keywords of its label, text position, dimensions and custom texts, and a label text dropped onto
// it. Each change the user can undo goes to the command machine as one command holding the symbol
// as it was.
#include "afx/TextUtil.h"
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/viColor.h"
#include "core/display/viColorXml.h"
#include "core/language/LoadResString.h"
#include "core/seams/model/IDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Undo titles.
constexpr UINT kSymbSetTextTitle = 5532;
constexpr UINT kSymbMoveTextTitle = 5402;
constexpr UINT kSymbFrontToBackTitle = 5540;
constexpr UINT kSymbTopToBottomTitle = 5541;
constexpr UINT kSymbShapePropertiesTitle = 5813;
constexpr UINT kSymbSymbolPropertiesTitle = 5818;
// Property pages of the properties command, in order.
constexpr UINT kSymbLinePage = 1021;
constexpr UINT kSymbInteriorPage = 1020;
constexpr UINT kSymbTextPage = 1022;
// Virtual keys.
constexpr UINT kSymbTabKey = 9;
constexpr UINT kSymbF2Key = 0x71;
constexpr UINT kSymbF3Key = 0x72;
constexpr UINT kSymbF4Key = 0x73;
constexpr UINT kSymbF5Key = 0x74;
// The radial gradient fills, whose centre a Control right click moves.
constexpr WORD kSymbFirstRadialFill = 21;
constexpr WORD kSymbLastRadialFill = 22;
// The drop distance without a window, in world units.
constexpr double kSymbDropTolerance = 3.0;
// Set 1, mask 8: the symbol has a front and a back view ("Front to Back" heads its "Flip" menu).
constexpr DWORD kSymbFrontBackFlag = 8;

// The keywords the symbol handles itself.
enum class SymbolKeyword {
  kNone,              // not the symbol's: the base handles it
  kSetText,           // SETTEXT, exact case
  kNextTextPosition,  // NEXTTEXTPOSITION, any case
  kSetDimension,      // SETDIMENSION, exact case
  kSetCustomText,     // SETCUSTOMTEXT, any case
};

SymbolKeyword SymbolKeywordOf(const std::string& keyword)
{
  if (keyword == "SETTEXT")
    return SymbolKeyword::kSetText;
  if (keyword == "SETDIMENSION")
    return SymbolKeyword::kSetDimension;
  if (TextUtil::EqualsNoCase(keyword, "NEXTTEXTPOSITION"))
    return SymbolKeyword::kNextTextPosition;
  if (TextUtil::EqualsNoCase(keyword, "SETCUSTOMTEXT"))
    return SymbolKeyword::kSetCustomText;
  return SymbolKeyword::kNone;
}

// The command a function key runs, 0 for any other key.
UINT SymbolCommandOfKey(UINT key)
{
  switch (key) {
  case kSymbF2Key:
    return Commands::kFrontToBack;
  case kSymbF3Key:
    return Commands::kTopToBottom;
  case kSymbF4Key:
    return Commands::kPreviousView;
  case kSymbF5Key:
    return Commands::kNextView;
  default:
    return 0;
  }
}

void SymbolInvalidateIn(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 1);
}

// The squared distance between two points, in 64 bits.
std::int64_t SymbolSquaredDistance(const SPoint& a, const SPoint& b)
{
  const std::int64_t dx = std::int64_t{a.x} - b.x;
  const std::int64_t dy = std::int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// --- Keys ---

void kRSymb::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (event.kind != event_keyboard::kKeyDown) {
    Exec_KeyboardEvent(event, machine);
    return;
  }
  if (event.code == kSymbTabKey) {
    // A label of left and right texts gets its separating TAB once; afterwards Tab is the base's.
    if (Qry_Property(symbol_props::kTextMultiple) == "LR" && GetName().find('\t') == std::string::npos) {
      event_keyboard tab(event_keyboard::kCharacter, kSymbTabKey, event.repeat, event.context, event.keyFlags);
      Ntfy_event(tab, machine);
      return;
    }
    Exec_KeyboardEvent(event, machine);
    return;
  }
  if (const UINT command = SymbolCommandOfKey(event.code)) {
    event_cmd run(command, event.context);
    Ntfy_event(run, machine);
    return;
  }
  Exec_KeyboardEvent(event, machine);
}

// --- Mouse ---

void kRSymb::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (event.kind != event_mouse::kRightUp) {
    Exec_MouseEvent(event, machine);
    return;
  }
  WORD fill = 0;
  if ((event.keyFlags & event_mouse::kControl) != 0 && Qry_Style().Qry_FillType(fill) && fill >= kSymbFirstRadialFill &&
      fill <= kSymbLastRadialFill)
  {
    // The click point becomes the radial gradient's centre; no menu.
    if (ksFill* component = Qry_Style().Qry_Fill()) {
      component->SetGradientCentreFromPoint(*this, event.point);
      SymbolInvalidateIn(*this, event);
    }
    return;
  }
  if (event.context != nullptr)
    event.context->SetContextMenu(
        static_cast<int>(Qry_Flag(1, kSymbFrontBackFlag) != 0 ? kContextMenuFrontToBack : kContextMenu), event.point);
}

UINT kRSymb::Qry_ContextMenuId() const
{
  return kContextMenu;
}

// --- Commands ---

void kRSymb::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  switch (event.command) {
  case Commands::kProperties: {
    const auto* layer = dynamic_cast<const ILayerName*>(machine.Qry_PathLayer());
    const bool symbolLayer = layer != nullptr && layer->GetLayerName() == "Symbol";
    CmdRequest request =
        machine.MakeRequest("kCmdEditStyle", symbolLayer ? kSymbShapePropertiesTitle : kSymbSymbolPropertiesTitle);
    request.pages = {kSymbLinePage, kSymbInteriorPage, kSymbTextPage};
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kShowOutlineOnly: {
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    SymbolInvalidateIn(*this, event);
    Exec_OutlineOnly();
    SymbolInvalidateIn(*this, event);
    CmdRequest request = machine.MakeRequest("kCmdMorphShape", Commands::kShowOutlineOnly);
    request.snapshot = std::move(snapshot);
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kFrontToBack:
  case Commands::kTopToBottom:
    Exec_Mirror(event.command == Commands::kFrontToBack, machine);
    return;
  case Commands::kNextView:
  case Commands::kPreviousView:
    Exec_SwitchView(event, machine, event.command == Commands::kNextView);
    return;
  case Commands::kUngroup:
    Exec_Ungroup(event, machine);
    return;
  default:
    Exec_CmdEvent(event, machine);
    return;
  }
}

void kRSymb::Exec_Mirror(bool frontToBack, ICmdMachine& machine)
{
  // The rectangle's centre line, vertical for front to back and horizontal for top to bottom, turned
  // with the rectangle: the mirror line.
  const SPoint centre = m_bounds.Qry_FigureCenter();
  const std::int32_t half = frontToBack ? m_bounds.Qry_Height() / 2 : m_bounds.Qry_Width() / 2;
  SPoint first = frontToBack ? SPoint(centre.x, centre.y + half) : SPoint(centre.x + half, centre.y);
  SPoint second = frontToBack ? SPoint(centre.x, centre.y - half) : SPoint(centre.x - half, centre.y);
  SMatrix turn;
  turn.SetRotation(m_bounds.Qry_Rotation(), centre);
  first.Transform(turn);
  second.Transform(turn);
  if (first == second)
    return;
  CmdRequest request =
      machine.MakeRequest("kCmdTransform", frontToBack ? kSymbFrontToBackTitle : kSymbTopToBottomTitle);
  request.matrix.SetReflection(first, second);
  machine.Exec_AddCmd(std::move(request));
}

bool kRSymb::Qry_CommandEnabled(UINT command, std::string& text)
{
  if (command == Commands::kShowOutlineOnly) {
    text = LoadResString(Commands::kShowOutlineOnly);
    return true;
  }
  if (command == Commands::kFrontToBack)
    return true;
  return kShape::Qry_CommandEnabled(command, text);
}

// --- Label ---

void kRSymb::Exec_SetLabel(const std::string& text, ICmdMachine& machine)
{
  if (ksText* component = Qry_Style().Qry_Text()) {
    component->SetText(text);
    return;
  }
  // The drawing's text style where the symbol stands, read before the symbol has a text of its own.
  IDrawing* drawing = machine.Qry_Drawing();
  ksText effective;
  viColor background;
  const bool hasBackground = drawing != nullptr && drawing->Qry_TextStyle(machine.Qry_IdPath(), effective) &&
                             effective.Qry_BkColor(background);
  // A new text component takes that style, on white.
  ksText* made = Exec_EnsureTextComponent(drawing, machine.Qry_IdPath());
  if (made == nullptr)
    return;
  made->SetText(text);
  made->SetFlagBits(ksText::kIncludeBkColour);
  made->SetTextBkColor(viColor(RGB(255, 255, 255)));
  if (!hasBackground)
    return;
  // The members' texts take the style's background unless they have their own.
  XmlCursor xml;
  XmlExchangeColour(xml, true, "color", background);
  kBroadcastResources resources;
  m_members.Ntfy_broadcastAll("TEXTBKCOLOR_UNINHERIT", xml.Text(), resources);
  if (resources.changed != 0)
    Exec_Recalc();
}

BYTE kRSymb::Qry_DropTextPosition(const SPoint& point) const
{
  // The corner nearest the point, the first one on ties.
  int nearest = 0;
  for (int corner = 1; corner < 4; ++corner)
    if (SymbolSquaredDistance(m_bounds.Qry_Corner(corner), point) <
        SymbolSquaredDistance(m_bounds.Qry_Corner(nearest), point))
      nearest = corner;
  // The centre text box wins when its centre is nearer still.
  SRect box;
  double angle = 0.0;
  bool fromMember = false;
  if (Qry_CentreTextBox(box, angle, fromMember) &&
      SymbolSquaredDistance(box.Qry_Center(), point) < SymbolSquaredDistance(m_bounds.Qry_Corner(nearest), point))
    return kCentreText;
  return static_cast<BYTE>(3 - nearest);
}

void kRSymb::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop || event.Qry_Cmd() != "SETTEXT" ||
      !TextUtil::EqualsNoCase(event.Qry_Arg1(), Qry_Property(symbol_props::kClass)))
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  SymbolInvalidateIn(*this, event);
  Exec_SetLabel(event.Qry_Arg2(), machine);
  m_textPosition = Qry_DropTextPosition(event.Qry_Point());
  Exec_Recalc();
  SymbolInvalidateIn(*this, event);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kSymbSetTextTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

kShape* kRSymb::Qry_DropTarget(event_OLEDrag& event)
{
  if (event.Qry_Cmd() != "SETTEXT")
    return nullptr;
  // The window's hit tolerance is the drop distance.
  const double tolerance =
      event.context != nullptr && event.context->HasDC() ? event.context->Qry_HitTolerance() : kSymbDropTolerance;
  return Qry_Distance(event.Qry_Point()) <= tolerance ? this : nullptr;
}

kShape* kRSymb::Exec_Drop(event_OLEDrag& event)
{
  if (event.Qry_Cmd() != "SETTEXT" || !TextUtil::EqualsNoCase(event.Qry_Arg1(), Qry_Property(symbol_props::kClass)))
    return nullptr;
  // Three device pixels (four times that on a touch screen) in world units; 3 without a window.
  const double tolerance =
      event.context != nullptr && event.context->HasDC() ? event.context->Qry_HitTolerance() : kSymbDropTolerance;
  // The label's line height: its last layout's box over its lines, else twice the doubled tolerance.
  std::int32_t h = 2 * FmRoundHalfAway(tolerance * 2.0);
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr) {
    const ksTextLayout& layout = *text->Qry_Layout();
    const double height = std::hypot(static_cast<double>(std::int64_t{layout.corners[1].x} - layout.corners[0].x),
                                     static_cast<double>(std::int64_t{layout.corners[1].y} - layout.corners[0].y));
    if (!layout.lines.empty() && height >= 1.0)
      h = FmRoundHalfAway(height / static_cast<double>(layout.lines.size()));
  }
  // Where the label would go: the nearest corner moved away from the centre by h, or the centre text
  // box's centre when that is nearer the drop.
  const SPoint drop = event.Qry_Point();
  const SPoint centre = m_bounds.Qry_FigureCenter();
  int corner = 0;
  for (int i = 1; i < 4; ++i)
    if (SymbolSquaredDistance(m_bounds.Qry_Corner(i), drop) < SymbolSquaredDistance(m_bounds.Qry_Corner(corner), drop))
      corner = i;
  const SPoint near = m_bounds.Qry_Corner(corner);
  const double dx = static_cast<double>(std::int64_t{near.x} - centre.x);
  const double dy = static_cast<double>(std::int64_t{near.y} - centre.y);
  const double length = std::hypot(dx, dy);
  SPoint at = length > 0.0
                  ? SPoint(FmRoundHalfAway(near.x + dx / length * h), FmRoundHalfAway(near.y + dy / length * h))
                  : near;
  SRect box;
  double boxAngle = 0.0;
  bool fromMember = false;
  if (Qry_CentreTextBox(box, boxAngle, fromMember) &&
      SymbolSquaredDistance(box.Qry_Center(), drop) < SymbolSquaredDistance(near, drop))
    at = box.Qry_Center();
  // A quarter of the rectangle's width and height together wide, h high, upright along sides 0 and 2.
  const std::int32_t width =
      static_cast<std::int32_t>((std::int64_t{m_bounds.Qry_Width()} + m_bounds.Qry_Height()) / 4);
  const double turn = m_bounds.Qry_Rotation() + (corner == 0 || corner == 2 ? kPi / 2.0 : 0.0);
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<kCfWrap>(m_bounds));
  shapes.push_back(std::make_unique<kCfWrap>(cfRect(at, width, h, turn)));
  auto highlight = std::make_unique<kRSymb>(shapes);
  highlight->Qry_Style().SetProfile(static_cast<WORD>(std::clamp(FmRoundHalfAway(tolerance * 1.5), 0, 0xFFFF)));
  highlight->Exec_Recalc();
  return highlight.release();
}

// --- Attribute keywords ---

void kRSymb::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const SymbolKeyword keyword = SymbolKeywordOf(event.Qry_Attrib());
  switch (keyword) {
  case SymbolKeyword::kNone:
    Exec_AttribEvent(event, machine);
    return;
  case SymbolKeyword::kSetDimension: {
    const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
    const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
    SymbolInvalidateIn(*this, event);
    const std::array<SPoint, 4> before = m_bounds.Qry_Corners();
    GlobalBlock snapshot = Exec_SetDimension(event.Qry_Value2(), event.integer1, scale);
    // A dimension set to what it was leaves the rectangle where it was: nothing to undo.
    if (snapshot && m_bounds.Qry_Corners() != before) {
      SymbolInvalidateIn(*this, event);
      CmdRequest request = machine.MakeRequest("kCmdMorphPosition", 0);
      request.description = event.Qry_Value3();
      request.snapshot = std::move(snapshot);
      machine.Exec_AddCmd(std::move(request));
    }
    Qry_Style().Exec_RemoveHandleCache();
    return;
  }
  case SymbolKeyword::kSetCustomText: {
    if (GetName().empty())
      SetText(machine.Qry_Drawing(), machine.Qry_IdPath(), "*");
    SymbolInvalidateIn(*this, event);
    const int index = event.integer1;
    const bool inRange = index >= 0 && index < static_cast<int>(m_customText.size());
    const std::string current = inRange ? m_customText[static_cast<std::size_t>(index)] : std::string();
    if (current == event.Qry_Value2())
      return;
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    if (inRange)
      SetCustomText(index, event.Qry_Value2());
    CmdRequest request = machine.MakeRequest("kCmdMorphShape", kSymbSetTextTitle);
    request.snapshot = std::move(snapshot);
    machine.Exec_AddCmd(std::move(request));
    if (GetName().empty())
      SetText(machine.Qry_Drawing(), machine.Qry_IdPath(), "*");
    return;
  }
  case SymbolKeyword::kSetText:
  case SymbolKeyword::kNextTextPosition:
    break;
  }
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  SymbolInvalidateIn(*this, event);
  UINT title = kSymbSetTextTitle;
  if (keyword == SymbolKeyword::kSetText) {
    Exec_SetLabel(event.Qry_Value2(), machine);
    if (!Qry_Property(symbol_props::kTextMultiple).empty()) {
      Exec_Recalc();
      SymbolInvalidateIn(*this, event);
    }
  } else {
    // Above, right, below, left, then the centre text box when there is one, then above again.
    SRect box;
    double angle = 0.0;
    bool fromMember = false;
    if (m_textPosition >= kCentreText)
      m_textPosition = 0;
    else if (m_textPosition == 3)
      m_textPosition = Qry_CentreTextBox(box, angle, fromMember) ? kCentreText : 0;
    else
      ++m_textPosition;
    title = kSymbMoveTextTitle;
  }
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

// --- Notifications ---

void kRSymb::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  kShape::Ntfy_broadcast(key, data, resources);
  // The members and their world copies hear it without the window: the symbol repaints for them.
  kDrawWndContext* window = std::exchange(resources.windowContext, nullptr);
  m_members.Ntfy_broadcastAll(key, data, resources);
  m_worldCopy.Ntfy_broadcastAll(key, data, resources);
  resources.windowContext = window;
  Exec_ResetHandles();
}
