// The kShape base handling of input: finishing a new object, the context-menu request, keys,
// commands, and redrawing drag feedback when the window repaints. Every change is added to the
// action's command machine as an undoable command.
#include "core/app/CEditorInstance.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/display/KeyState.h"
#include "core/seams/model/IDrawing.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingDrawing.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/shape/DependentCarry.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {
constexpr UINT kAddShapeTitle = 5559;
// A new object narrower and lower than this many device pixels is discarded.
constexpr std::int64_t kSmallestNewObject = 10;
}  // namespace

// Answers false, with no command added, for an object too small to keep. The size is measured in
// device pixels when the context has a DC, and in world units otherwise.
bool kShape::Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag)
{
  const SRect bounds = Qry_Bounds();
  RECT device{bounds.left, bounds.top, bounds.right, bounds.bottom};
  if (event.context != nullptr && event.context->HasDC())
    device = event.context->Qry_DC().WorldToDevice(bounds);
  // Width and height in 64 bits; the device y axis may run either way.
  const std::int64_t width = std::int64_t{device.right} - device.left;
  const std::int64_t height = std::int64_t{device.bottom} - device.top;
  if (width < kSmallestNewObject && std::llabs(height) < kSmallestNewObject)
    return false;
  // The object has no identifier yet.
  machine.PushId(0);
  // The request is made and added while the 0 is on the machine's path.
  CmdRequest request = machine.MakeRequest("kCmdAddShape", kAddShapeTitle);
  request.shape = this;
  request.inserted = flag;
  request.select = flag;
  machine.Exec_AddCmd(std::move(request));
  // Balances PushId, so that later requests of the same action see the path as it was before.
  machine.PopId();
  return true;
}

// Adds a shape that some other object's handler has made. The last identifier of the request's
// path is replaced by 0, so the path keeps its parents but no longer names the handling object. An
// empty path is left alone.
void kShape::Exec_AddNewShape(ICmdMachine& machine, std::unique_ptr<kShape> shape, bool select)
{
  CmdRequest request = machine.MakeRequest("kCmdAddShape", kAddShapeTitle);
  if (!request.path.empty())
    request.path.back() = 0;
  request.made = std::move(shape);
  // The request owns the shape through made; the plain pointer is taken from there because the
  // parameter is empty after the move.
  request.shape = request.made.get();
  request.inserted = 1;
  request.select = select ? 1 : 0;
  machine.Exec_AddCmd(std::move(request));
}

// The flag matters only with an SDC at hand; without one the plain bounds are invalidated.
void kShape::Exec_InvalidateIn(kDrawWndContext& context, int flag) const
{
  SDC* dc = Qry_EventDC(&context);
  context.InvalidateWorldRect(dc != nullptr ? Qry_InvalidBounds(*dc, flag) : Qry_Bounds());
}

void kShape::Ntfy_inserted(const kShapePath&, kDrawWndContext& context)
{
  Exec_InvalidateIn(context, 0);
}

void kShape::Ntfy_removed(kDrawWndContext& context)
{
  Exec_InvalidateIn(context, 0);
}

void kShape::Ntfy_event(event_drawWndState& event)
{
  // Tracking is drawn for event kinds 1 and 2 only, and only while a drag tracker is present, so
  // an ordinary repaint leaves no feedback on an idle object.
  if (!Qry_IsDragging() || (event.kind != 1 && event.kind != 2))
    return;
  if (SDC* dc = Qry_EventDC(event.context))
    Draw_Tracking(*dc);
}

namespace {
constexpr UINT kVkBack = 0x08;
constexpr UINT kVkTab = 0x09;
// The four arrow codes are consecutive, in the order left, up, right, down. The offset table of
// Exec_KeyboardEvent is indexed by that order.
constexpr UINT kVkLeft = 0x25;
constexpr UINT kVkUp = 0x26;
constexpr UINT kVkRight = 0x27;
constexpr UINT kVkDown = 0x28;
constexpr UINT kVkDelete = 0x2E;
constexpr UINT kVkF5 = 0x74;

constexpr UINT kMoveTitle = 5553;
constexpr UINT kRotateTitle = 7102;
constexpr UINT kDeleteTitle = 7100;
constexpr UINT kEditStyleTitle = 5813;
constexpr UINT kLinePage = 1021;
constexpr UINT kInteriorPage = 1020;
constexpr UINT kTextPage = 1022;
constexpr double kKeyRotation = 0.0349065850398866;  // two degrees
constexpr WORD kClassProperty = 21;
constexpr WORD kSymbolTextProperty = 10;

bool IsLocked(const kShape& shape)
{
  return shape.Qry_Flag(1, ShapeFlag::kPositionLocked) != 0;
}

bool IsUndeletable(const kShape& shape)
{
  return shape.Qry_Flag(1, ShapeFlag::kUndeletable) != 0;
}

// The centre of a rectangle in integer halves: left + (right - left) / 2, bottom + (top - bottom) / 2.
std::int32_t HalfX(const SRect& r)
{
  // Rounds toward the left edge, unlike Qry_CenterX: edges -5 and 2 give -5 + 7 / 2 = -2, where
  // Qry_CenterX gives -1.
  return SaturateCoordinate(r.left + (std::int64_t{r.right} - r.left) / 2);
}

std::int32_t HalfY(const SRect& r)
{
  // Measured from the bottom because top is the larger value; bottom 0 and top 5 give 2.
  return SaturateCoordinate(r.bottom + (std::int64_t{r.top} - r.bottom) / 2);
}

void AddOffset(kShape& shape, ICmdMachine& machine, const SPoint& offset, UINT title, bool carry)
{
  CmdRequest request = machine.MakeRequest("kCmdOffset", title);
  request.offset = offset;
  // The dependents' commands enter the machine before the object's own. The request is complete
  // apart from that, so the offset must be set before this call to be copied along.
  if (carry)
    CarryToDependents(shape, machine, request, nullptr);
  machine.Exec_AddCmd(std::move(request));
}

void AddRotation(kShape& shape, ICmdMachine& machine, double radians, const SPoint& centre)
{
  CmdRequest request = machine.MakeRequest("kCmdRotate", kRotateTitle);
  request.angle = radians;
  request.centre = centre;
  // Dependents receive the same angle and the same centre, so they turn with the object as one
  // figure and not each about its own middle.
  CarryToDependents(shape, machine, request, nullptr);
  machine.Exec_AddCmd(std::move(request));
}

void AddDelete(kShape& shape, ICmdMachine& machine)
{
  // A protected object ignores the request silently; neither the Delete key nor the delete and cut
  // commands add anything for it.
  if (IsUndeletable(shape))
    return;
  CmdRequest request = machine.MakeRequest("kCmdDelete", kDeleteTitle);
  request.shape = &shape;
  machine.Exec_AddCmd(std::move(request));
}

// The page order is passed on as given: a right click lists the line page first, the properties
// command the interior page.
void AddEditStyle(ICmdMachine& machine, std::vector<UINT> pages)
{
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kEditStyleTitle);
  request.pages = std::move(pages);
  machine.Exec_AddCmd(std::move(request));
}

double UnitsPerPixel(const kEvent& event)
{
  // Without a DC one world unit stands for a pixel, so arrow keys still move the object.
  if (event.context == nullptr || !event.context->HasDC())
    return 1.0;
  return event.context->Qry_DC().Qry_WorldUnitsPerPixel();
}

// The attribute event of a keyword with the handler's own window context, sent to the object's own
// (virtual) attribute handler.
void SendAttrib(kShape& shape, ICmdMachine& machine, const kEvent& cause, const std::string& keyword,
                const std::string& value, const std::string& value2, std::int32_t integer1, std::int32_t integer2 = 0,
                const LOGFONT* font = nullptr)
{
  event_shapeAttrib attrib(cause.context, keyword, value, value2, "", integer1, integer2, 0);
  if (font != nullptr)
    attrib.font = *font;
  shape.Ntfy_event(attrib, machine);
}
}  // namespace

void kShape::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  Exec_MouseEvent(event, machine);
}

void kShape::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  Exec_KeyboardEvent(event, machine);
}

void kShape::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  Exec_CmdEvent(event, machine);
}

void kShape::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  Exec_AttribEvent(event, machine);
}

void kShape::Exec_MouseEvent(event_mouse& event, ICmdMachine& machine)
{
  if (event.kind != event_mouse::kRightUp)
    return;
  if (const UINT menu = Qry_ContextMenuId(); menu != 0) {
    // An object with a menu but no window context does nothing at all; the style request below is
    // reserved for objects without a menu.
    if (event.context != nullptr)
      event.context->SetContextMenu(static_cast<int>(menu), event.point);
    return;
  }
  AddEditStyle(machine, {kLinePage, kInteriorPage, kTextPage});
}

void kShape::Exec_KeyboardEvent(event_keyboard& event, ICmdMachine& machine)
{
  if (event.kind == event_keyboard::kCharacter) {
    const std::string name = GetName();
    // Typing does not change a name that equals the symbol text property. The test for empty text
    // is needed because an unnamed object without that property would also compare equal and could
    // never be given a name by typing.
    if (!name.empty() && name == Qry_Property(kSymbolTextProperty))
      return;
    std::string text = name;
    if (event.code == kVkBack)
      RemoveLastUtf8Character(text);
    else
      AppendUtf8Character(text, event.code);
    // An edit without effect, such as Backspace on empty text, sends no attribute event.
    if (text != name)
      SendAttrib(*this, machine, event, "SETTEXT", "", text, 0);
    return;
  }
  if (event.kind != event_keyboard::kKeyDown)
    return;
  // Each path through this block returns, so with Ctrl held the plain meanings of the arrows,
  // Delete, Tab and F5 below are not reached.
  if (IsCtrlDown()) {
    switch (event.code) {
    case kVkLeft:
    case kVkRight:
      // Rotation needs both an unlocked position and a family that allows turning; the plain
      // arrows below ask only for the lock.
      if (IsLocked(*this) || !Qry_RotateEnabled())
        return;
      AddRotation(*this, machine, event.code == kVkLeft ? kKeyRotation : -kKeyRotation, Qry_Center());
      return;
    case '1':
    case 'L':
      SendAttrib(*this, machine, event, "TextAlign", "Horz", "", 0);
      return;
    case '2':
    case '3':
      // The digit gives the alignment value: '2' becomes 1 and '3' becomes 2, following the 0 sent
      // for '1' and 'L'.
      SendAttrib(*this, machine, event, "TextAlign", "Horz", "", static_cast<std::int32_t>(event.code - '1'));
      return;
    case '4':
    case '5':
    case '6':
      // Same scheme counted from '4', so '4', '5' and '6' give 0, 1 and 2.
      SendAttrib(*this, machine, event, "TextAlign", "Vert", "", static_cast<std::int32_t>(event.code - '4'));
      return;
    case 'B':
    case 'I':
    case 'U': {
      LOGFONT font;
      BYTE horzAlign = 1;
      BYTE vertAlign = 1;
      // The event carries a whole font and both alignments, so the values in effect are read first
      // and a single attribute is then toggled; the rest go back unchanged.
      Qry_EffectiveTextStyle(machine.Qry_Drawing(), machine.Qry_IdPath(), font, horzAlign, vertAlign);
      // Any weight other than 700 becomes 700, so 900 also turns into 700 first and into 400 on
      // the next press.
      if (event.code == 'B')
        font.lfWeight = font.lfWeight == 700 ? 400 : 700;
      else if (event.code == 'I')
        font.lfItalic = font.lfItalic != 0 ? 0 : 1;
      else
        font.lfUnderline = font.lfUnderline != 0 ? 0 : 1;
      SendAttrib(*this, machine, event, "Font", "", "", horzAlign, vertAlign, &font);
      return;
    }
    default:
      return;
    }
  }
  switch (event.code) {
  case kVkLeft:
  case kVkUp:
  case kVkRight:
  case kVkDown: {
    if (IsLocked(*this))
      return;
    // The smallest whole number of world units not below one device pixel, per repeat, ten times
    // with Shift; 64-bit before saturating to the coordinate range.
    const std::int64_t unit = static_cast<std::int64_t>(std::ceil(UnitsPerPixel(event)));
    // With 2.3 world units per pixel the unit is 3; a repeat of 3 with Shift gives 3 * 3 * 10 =
    // 90. A negative repeat counts as 0.
    const std::int64_t step = unit * std::max(event.repeat, 0) * (IsShiftDown() ? 10 : 1);
    const std::int32_t s = SaturateCoordinate(step);
    // Up is a positive y because world y grows upward.
    const SPoint offsets[] = {SPoint(-s, 0), SPoint(0, s), SPoint(s, 0), SPoint(0, -s)};
    // The right arrow, 0x27, gives index 2 and so (s, 0). Only the four arrow codes reach this
    // line, which keeps the index within the table.
    AddOffset(*this, machine, offsets[event.code - kVkLeft], kMoveTitle, true);
    return;
  }
  case kVkDelete:
    AddDelete(*this, machine);
    return;
  case kVkTab: {
    IEditingLayer* layer = machine.Qry_PathLayer();
    kShape* next = layer != nullptr ? layer->Exec_SelectNext(*this) : nullptr;
    if (next == nullptr || event.context == nullptr)
      return;
    // The newly selected object, not this one, is repainted and notified.
    next->Exec_InvalidateIn(*event.context, 1);
    next->Ntfy_reselected(*event.context);
    return;
  }
  case kVkF5: {
    const std::string className = Qry_Property(kClassProperty);
    CEditorInstance* editor = event.context != nullptr ? event.context->Qry_EditorInstance() : nullptr;
    if (className.empty() || editor == nullptr)
      return;
    // The current name is passed in so that the editor can answer with the value that follows it;
    // an empty answer leaves the text as it is.
    const std::string value = editor->GetNextDocPropValue(className, GetName());
    if (!value.empty())
      SendAttrib(*this, machine, event, "SETTEXT", "", value, 0);
    return;
  }
  default:
    return;
  }
}

void kShape::Exec_CmdEvent(event_cmd& event, ICmdMachine& machine)
{
  const UINT command = event.command;
  // Handled before the street part test, so street parts still open their properties while every
  // other command stops at that test.
  if (command == Commands::kProperties) {
    AddEditStyle(machine, {kInteriorPage, kLinePage, kTextPage});
    return;
  }
  if (Qry_IsStreetPart())
    return;
  IEditingLayer* layer = machine.Qry_PathLayer();
  SRect selection;
  // The selection rectangle may be used only when this is true; without a layer it has not been
  // filled.
  const bool hasSelection = layer != nullptr && layer->Qry_SelectionBounds(selection);
  switch (command) {
  case Commands::kDelete:
  case Commands::kEditCut:
    AddDelete(*this, machine);
    return;
  case Commands::kEditText: {
    CmdRequest request = machine.MakeRequest("kCmdEditText", 0);
    request.shape = this;
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kFlipHorizontal:
  case Commands::kFlipVertical: {
    // The mirror line runs through the middle of the selection, not of this object, so objects
    // selected together are mirrored as a group.
    if (!hasSelection)
      return;
    const bool horizontal = command == Commands::kFlipHorizontal;
    CmdRequest request = machine.MakeRequest("kCmdTransform", horizontal ? 5543 : 5542);
    const std::int32_t x = HalfX(selection);
    const std::int32_t y = HalfY(selection);
    // Two points one unit apart fix the line's direction whatever the size of the selection: a
    // horizontal flip at x = 50 uses (50, 0) and (50, 1).
    request.matrix.SetReflection(horizontal ? SPoint(x, 0) : SPoint(0, y), horizontal ? SPoint(x, 1) : SPoint(1, y));
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case Commands::kBringToFront:
    machine.Exec_AddCmd(machine.MakeRequest("kCmdBringToFront", 5555));
    return;
  case Commands::kSendToBack:
    machine.Exec_AddCmd(machine.MakeRequest("kCmdSendToBack", 5556));
    return;
  case Commands::kEditPaste: {
    CmdRequest request = machine.MakeRequest("kCmdAddShape", kAddShapeTitle);
    // The object passes itself as the one to add, through the plain pointer; made stays empty,
    // unlike in Exec_AddNewShape.
    request.shape = this;
    request.inserted = 1;
    request.select = 0;
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  default:
    break;
  }
  if (command >= Commands::kFirstRotation && command <= Commands::kLastRotation) {
    std::string unused;
    // This also turns away locked objects and families that do not rotate, so no separate lock
    // test is needed here.
    if (!Qry_CommandEnabled(command, unused))
      return;
    const double radians = GetRotateCommandAngle(command) * std::numbers::pi / 180.0;
    SPoint centre = Qry_Center();
    // When the selection is no larger than the object, the object's own centre is kept, which a
    // family may define differently from the middle of its bounds. Otherwise the selection turns
    // about one common centre.
    if (hasSelection && selection != Qry_Bounds())
      centre = selection.Qry_Center();
    AddRotation(*this, machine, radians, centre);
    return;
  }
  struct Alignment {
    UINT command;
    UINT title;
  };
  static constexpr Alignment kAlignments[] = {{Commands::kAlignLeft, 5548},   {Commands::kAlignCenter, 5546},
                                              {Commands::kAlignRight, 5549},  {Commands::kAlignTop, 5550},
                                              {Commands::kAlignMiddle, 5547}, {Commands::kAlignBottom, 5544}};
  const auto* alignment = std::find_if(std::begin(kAlignments), std::end(kAlignments),
                                       [command](const Alignment& a) { return a.command == command; });
  if (alignment == std::end(kAlignments) || layer == nullptr)
    return;
  SRect reference;
  // The focus bounds take precedence as the reference; the selection rectangle serves only when
  // the layer reports none.
  if (!layer->Qry_FocusBounds(reference)) {
    if (!hasSelection)
      return;
    reference = selection;
  }
  const SRect own = Qry_Bounds();
  // Per command: the reference edge or centre minus the object's, in 64 bits before saturating.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  switch (command) {
  case Commands::kAlignLeft:
    // One axis changes per command and the other stays 0: a reference left of 100 and an own left
    // of 130 give dx = -30.
    dx = std::int64_t{reference.left} - own.left;
    break;
  case Commands::kAlignCenter:
    // Both centres are halved by the same function, so objects of equal edges get a displacement
    // of exactly 0.
    dx = std::int64_t{HalfX(reference)} - HalfX(own);
    break;
  case Commands::kAlignRight:
    dx = std::int64_t{reference.right} - own.right;
    break;
  case Commands::kAlignTop:
    dy = std::int64_t{reference.top} - own.top;
    break;
  case Commands::kAlignMiddle:
    dy = std::int64_t{HalfY(reference)} - HalfY(own);
    break;
  // Only the bottom alignment can arrive here, as commands outside the table have already
  // returned. A new table entry needs its own case above.
  default:
    dy = std::int64_t{reference.bottom} - own.bottom;
    break;
  }
  // Alignment moves this object alone; carry is false, so dependents get no command.
  AddOffset(*this, machine, SPoint(SaturateCoordinate(dx), SaturateCoordinate(dy)), alignment->title, false);
}

bool kShape::Qry_CommandEnabled(UINT command, std::string&)
{
  switch (command) {
  case Commands::kFlipHorizontal:
  case Commands::kFlipVertical:
  case Commands::kBringToFront:
  case Commands::kSendToBack:
  case Commands::kProperties:
  case Commands::kEditCopy:
  case Commands::kEditCut:
    return true;
  default:
    break;
  }
  // Commands 192 and 211 lie outside the range test but are enabled under the same conditions as
  // the rotations.
  const bool rotation =
      command == 192 || command == 211 || (command >= Commands::kFirstRotation && command <= Commands::kLastRotation);
  return rotation && !IsLocked(*this) && !Qry_IsStreetPart() && Qry_RotateEnabled();
}

void kShape::Exec_CarryToDependents(ICmdMachine& machine, const CmdRequest& model) const
{
  CarryToDependents(*this, machine, model, nullptr);
}

// Reads the mark and clears it in one go, so it holds for a single use. It can sit in the flags or
// in the edit state; both are read before either is cleared, and both are cleared whichever one
// was set.
bool TakeMovesAloneMark(kShape& structure)
{
  constexpr DWORD kMovesAlone = 0x2;
  const bool alone = structure.Qry_Flag(1, kMovesAlone) != 0 || structure.Qry_StateFlag(kMovesAlone) != 0;
  structure.SetFlag(1, kMovesAlone, false);
  structure.SetEditState(structure.Qry_EditState() & ~kMovesAlone);
  return alone;
}

void CarryToDependents(const kShape& shape, ICmdMachine& machine, const CmdRequest& model,
                       const std::function<bool(const kShape& dependent)>& skip)
{
  // Only structures have dependents to carry; for any other object the call adds nothing.
  if (!shape.Qry_IsStructure())
    return;
  auto* drawing = dynamic_cast<IEditingDrawing*>(machine.Qry_Drawing());
  if (drawing == nullptr)
    return;
  std::vector<std::vector<DWORD>> paths;
  drawing->Exec_CollectDependents(shape, paths);
  for (const std::vector<DWORD>& path : paths) {
    const kShape* dependent = drawing->Qry_FindByPath(path);
    // A path may no longer lead to an object, and a dependent may decline to follow or be excluded
    // by the caller's test; an empty skip excludes none.
    if (dependent == nullptr || !dependent->Qry_FollowsStructure() || (skip && skip(*dependent)))
      continue;
    // A selected dependent is left out, since a command for the selection would otherwise move it
    // a second time. The size test comes first because two identifiers are read; shorter paths are
    // carried without this check.
    if (path.size() >= 2 && drawing->Qry_IsPathSelected(path[0], path[1]))
      continue;
    // Built by hand instead of by MakeRequest, because the path has to be the dependent's. Only
    // offset, angle and centre are copied, so a model that works through its matrix would reach
    // dependents without it.
    CmdRequest carried;
    carried.kind = model.kind;
    carried.path = path;
    carried.title = model.title;
    carried.offset = model.offset;
    carried.angle = model.angle;
    carried.centre = model.centre;
    machine.Exec_AddCmd(std::move(carried));
  }
}
