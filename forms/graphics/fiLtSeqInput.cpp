// The light sequence's input: colour steps by click and the alignment menu in the form entry window,
// its commands and the Delete key there, and the layout and light-type drops with their outlines.
// Every change is one undoable step that restores the whole item.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/commands/FormEntryCommands.h"
#include "forms/graphics/fiLtSeq.h"
#include "forms/items/ItemEditing.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {
constexpr UINT kDeleteKey = 0x2E;
// A letter's index is the colour code stored for a dropped light, so the order has to match the
// codes: 'Y' at index 2 gives code 2.
constexpr const char kColourLetters[] = {'W', 'G', 'Y', 'R'};

bool IsDropKeyword(const std::string& keyword, const char* expected)
{
  return TextUtil::EqualsNoCase(keyword, expected);
}
}  // namespace

// Without an event DC the answer is false, and the command, mouse and key handlers then pass the
// event to the base item.
bool fiLtSeq::IsEntryWindow(kDrawWndContext* context)
{
  const SDC* dc = Qry_EventDC(context);
  return dc != nullptr && dc->Qry_FormEntryFlag();
}

// The change works on the live item and returns whether it altered anything. False ends the step
// with no rebuild and no undo entry, so callers can do their hit test inside the change.
template <class Change>
void fiLtSeq::Exec_Step(kDrawWndContext* context, ICmdMachine& machine, UINT title, Change change)
{
  // Taken before the change runs, because this copy is what undo puts back.
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  item_editing::InvalidateItem(*this, context);
  if (!change())
    return;
  // The rebuild is explicit because Exec_EnsureShapes reacts just to a missing housing or a moved
  // centre, and would keep the old shapes after a colour change.
  Exec_BuildShapes();
  item_editing::InvalidateItem(*this, context);
  item_editing::AddMorphStep(machine, std::move(snapshot), title);
}

void fiLtSeq::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (!IsEntryWindow(event.context)) {
    formItem::Ntfy_event(event, machine);
    return;
  }
  // Commands other than removal go to Exec_Align, which drops those its table lacks; the base item
  // sees none of them in the entry window.
  if (event.command == Commands::kItemRemove)
    Exec_RemoveLights(event.context, machine);
  else
    Exec_Align(event.command, event.context, machine);
}

void fiLtSeq::Exec_RemoveLights(kDrawWndContext* context, ICmdMachine& machine)
{
  Exec_Step(context, machine, kDeleteTitle, [this] {
    if (m_lights.empty())
      return false;
    m_lights.clear();
    return true;
  });
}

void fiLtSeq::Exec_Align(UINT command, kDrawWndContext* context, ICmdMachine& machine)
{
  // The commands of the layout's menu: left and right for the column and the cluster, top and
  // bottom for the row, and the centre for all.
  struct Alignment {
    UINT command;
    bool row;
    BYTE alignment;
    UINT title;
  };
  static constexpr Alignment kAlignments[] = {{Commands::kItemAlignLeft, false, kAlignStart, kAlignLeftTitle},
                                              {Commands::kItemAlignRight, false, kAlignEnd, kAlignRightTitle},
                                              {Commands::kItemAlignTop, true, kAlignStart, kAlignTopTitle},
                                              {Commands::kItemAlignBottom, true, kAlignEnd, kAlignBottomTitle},
                                              {Commands::kItemAlignCentre, false, kAlignCentre, kCentreTitle},
                                              {Commands::kItemAlignCentre, true, kAlignCentre, kCentreTitle}};
  const bool row = m_layout == kHorizontal;
  // Command and orientation must both match, so align-left on a row finds nothing, while the
  // centre command has an entry for either orientation.
  const auto found = std::find_if(std::begin(kAlignments), std::end(kAlignments),
                                  [&](const Alignment& a) { return a.command == command && a.row == row; });
  // Choosing the current alignment stops here, before any snapshot or repaint.
  if (found == std::end(kAlignments) || found->alignment == m_alignment)
    return;
  Exec_Step(context, machine, found->title, [this, found] {
    m_alignment = found->alignment;
    return true;
  });
}

void fiLtSeq::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  if (!IsEntryWindow(event.context)) {
    formItem::Ntfy_event(event, machine);
    return;
  }
  switch (event.kind) {
  case event_mouse::kFormLeftDown:
  // A quick second press arrives as a double click, so it has to step the colour as a single press
  // does.
  case event_mouse::kFormLeftDoubleClick:
    Exec_StepColours(event, machine);
    return;
  case event_mouse::kFormRightUp:
    if (!m_lights.empty() && event.context != nullptr)
      event.context->SetContextMenu(static_cast<int>(m_layout == kHorizontal ? kRowMenu : kColumnMenu), event.point);
    return;
  default:
    return;
  }
}

void fiLtSeq::Exec_StepColours(event_mouse& event, ICmdMachine& machine)
{
  // The hit test reads the built shapes, which may be missing or belong to an earlier position of
  // the item.
  Exec_EnsureShapes();
  Exec_Step(event.context, machine, kSetColourTitle, [&] {
    bool stepped = false;
    // Shape i belongs to light i. Both bounds are needed because the cluster has five positions
    // whatever the number of lights. The loop goes on after a hit, so overlapping lights step
    // together; red goes from 3 to (3 + 1) & 3 = 0, white.
    for (std::size_t i = 0; i < m_lightShapes.size() && i < m_lights.size(); ++i) {
      if (!m_lightShapes[i]->Qry_IsNear(event.point, 0.0))
        continue;
      // W, G, Y, R and round again; the shape code in the high byte stays.
      m_lights[i] = MakeLight(static_cast<BYTE>((ColourOf(m_lights[i]) + 1) & 3), ShapeOf(m_lights[i]));
      stepped = true;
    }
    return stepped;
  });
}

void fiLtSeq::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (IsEntryWindow(event.context) && event.kind == event_keyboard::kKeyDown && event.code == kDeleteKey) {
    Exec_RemoveLights(event.context, machine);
    return;
  }
  formItem::Ntfy_event(event, machine);
}

void fiLtSeq::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  if (event.Qry_Phase() != event_OLEDrag::kDrop)
    return;
  const std::string data = event.Qry_Arg1();
  if (IsDropKeyword(event.Qry_Cmd(), kLayoutDrop)) {
    Exec_Step(event.context, machine, kSetLayoutTitle, [&] {
      Exec_ApplyLayoutData(data);
      return true;
    });
    return;
  }
  if (!IsDropKeyword(event.Qry_Cmd(), kLightTypeDrop))
    return;
  // The light is looked up inside the step, so a drop that misses the lights records nothing to
  // undo.
  Exec_Step(event.context, machine, kSetLightTypeTitle, [&] {
    const int index = Qry_LightNear(event.Qry_Point());
    if (index < 0)
      return false;
    // The colour is kept and the data becomes the shape code: "4" on a yellow ball makes it a
    // yellow arrow turned by an eighth.
    m_lights[index] = MakeLight(ColourOf(m_lights[index]), static_cast<BYTE>(AtoiClamped(data)));
    return true;
  });
}

// The data is a layout letter, a count digit, a colour letter and a position digit. "H3R1" gives a
// row of three white balls, then turns light 1 red: 'R' has index 3, and position 1 is element 0.
// Later characters are ignored.
void fiLtSeq::Exec_ApplyLayoutData(const std::string& data)
{
  // The layout letter is matched in upper case; anything but 'H' or 'D', and empty data, gives the
  // column.
  m_layout = !data.empty() && data[0] == 'H' ? kHorizontal : !data.empty() && data[0] == 'D' ? kCluster : kVertical;
  // A missing count character gives one light.
  const int count = data.size() > 1 ? std::clamp(data[1] - '0', 1, kMaxLights) : 1;
  m_lights.assign(static_cast<std::size_t>(count), MakeLight(kWhite, 0));
  if (data.size() <= 3)
    return;
  const int position = data[3] - '0';
  // The cast matters because toupper is undefined for negative char values.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(data[2])));
  const auto colour = std::find(std::begin(kColourLetters), std::end(kColourLetters), letter);
  if (position < 1 || position > count || colour == std::end(kColourLetters))
    return;
  m_lights[position - 1] = MakeLight(static_cast<BYTE>(colour - std::begin(kColourLetters)), 0);
}

// Works from the computed layout instead of the built shapes, so it needs no Exec_EnsureShapes.
// Arrows are hit by the same circle as balls, and without lights the result is -1.
int fiLtSeq::Qry_LightNear(const SPoint& point) const
{
  const Layout layout = Qry_Layout();
  const double reach = layout.diameter / 2.0;
  for (std::size_t i = 0; i < m_lights.size() && i < layout.positions.size(); ++i) {
    // The subtraction runs in 64 bits so that far-apart coordinates can't overflow.
    const double dx = static_cast<double>(std::int64_t{point.x} - layout.positions[i].x);
    const double dy = static_cast<double>(std::int64_t{point.y} - layout.positions[i].y);
    if (std::hypot(dx, dy) < reach)
      return static_cast<int>(i);
  }
  return -1;
}

kShape* fiLtSeq::Qry_DropTarget(event_OLEDrag& event)
{
  const std::string keyword = event.Qry_Cmd();
  if (!IsDropKeyword(keyword, kLayoutDrop) && !IsDropKeyword(keyword, kLightTypeDrop))
    return nullptr;
  // Anywhere inside the figure counts as a target, even for a light type; whether a light lies
  // under the point is settled later by Qry_LightNear.
  const closedFigure* figure = Qry_Figure();
  return figure != nullptr && figure->Qry_Contains(event.Qry_Point()) ? this : nullptr;
}

// Builds the feedback outline and hands its ownership to the caller as a raw pointer. Null means
// an unknown keyword or no light under the point.
kShape* fiLtSeq::Exec_Drop(event_OLEDrag& event)
{
  std::unique_ptr<kCfWrap> outline;
  if (IsDropKeyword(event.Qry_Cmd(), kLayoutDrop)) {
    outline = std::make_unique<kCfWrap>(Qry_Bounds());
  } else if (IsDropKeyword(event.Qry_Cmd(), kLightTypeDrop)) {
    const int index = Qry_LightNear(event.Qry_Point());
    if (index < 0)
      return nullptr;
    const Layout layout = Qry_Layout();
    outline = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(layout.positions[index], layout.diameter / 2));
  } else {
    return nullptr;
  }
  outline->Qry_Style().SetProfile(item_editing::DropFeedbackWidth(event.context));
  return outline.release();
}
