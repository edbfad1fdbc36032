// The crater's attribute keywords (label texts, line colours, line width, each one undoable
// kCmdMorphShape holding the crater as it was), the in-place label entry of a double click, the
// context menu, a typed character starting the first label, and the drawing of the rim.
#include "core/base/StringHelpers.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/crater/CraterTextEntry.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDrawTracker.h"

#include <algorithm>

namespace {
constexpr UINT kSetTextTitle = 5532;
constexpr UINT kSetColorTitle = 5386;
constexpr UINT kSetWidthTitle = 5533;
constexpr char kCraterName[] = "*";
constexpr char kThinnestWidth[] = ".5 pt";
constexpr char kWidestWidth[] = "10 pt";
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kCreateCursorPriority = 5;

enum class CraterKeyword {
  kNone,            // not the crater's: the common handling
  kSetCustomText,   // SETCUSTOMTEXT
  kCustomColorSet,  // CUSTOMCOLORSET
  kLineWidth,       // LINEWIDTH
};

CraterKeyword CraterKeywordOf(const std::string& keyword)
{
  const std::string upper = AsciiUpper(keyword);
  if (upper == "SETCUSTOMTEXT")
    return CraterKeyword::kSetCustomText;
  if (upper == "CUSTOMCOLORSET")
    return CraterKeyword::kCustomColorSet;
  if (upper == "LINEWIDTH")
    return CraterKeyword::kLineWidth;
  return CraterKeyword::kNone;
}

// The leftmost `limit` characters of UTF-8 text: continuation bytes never start a character.
std::string LeftCharacters(const std::string& text, int limit)
{
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80)
      continue;
    if (count == limit)
      return text.substr(0, i);
    ++count;
  }
  return text;
}

void CraterInvalidateIn(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 1);
}

void AddMorph(ICmdMachine& machine, UINT title, GlobalBlock snapshot)
{
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
}  // namespace

void kCrater::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  switch (CraterKeywordOf(event.Qry_Attrib())) {
  case CraterKeyword::kSetCustomText:
    Exec_SetCustomText(event, machine);
    return;
  case CraterKeyword::kCustomColorSet:
    Exec_SetCustomColor(event, machine);
    return;
  case CraterKeyword::kLineWidth:
    Exec_SetLineWidth(event, machine);
    return;
  case CraterKeyword::kNone:
    Exec_AttribEvent(event, machine);
    return;
  }
}

void kCrater::Exec_SetCustomText(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string text = LeftCharacters(event.Qry_Value2(), Qry_TextLimit());
  CraterInvalidateIn(*this, event);
  if (event.integer1 < 0 || event.integer1 > 2)
    return;
  std::string& label = m_texts[static_cast<std::size_t>(event.integer1)];
  if (text == label)
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  label = text;
  // A crater without a text has no text component and so could paint no label.
  if (GetName().empty())
    SetText(machine.Qry_Drawing(), machine.Qry_IdPath(), kCraterName);
  AddMorph(machine, kSetTextTitle, std::move(snapshot));
}

void kCrater::Exec_SetCustomColor(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::int32_t colour = event.integer1;
  const std::int32_t element = event.integer2;
  CraterInvalidateIn(*this, event);
  if (element < 0 || element > 2 || static_cast<COLORREF>(colour) == Qry_TextColor(element))
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  switch (element) {
  case 0:
    Qry_Style().SetLineColor(static_cast<COLORREF>(colour), 0);
    break;
  case 1:
    m_dimColor = colour;
    break;
  default:
    m_depthColor = colour;
    break;
  }
  AddMorph(machine, kSetColorTitle, std::move(snapshot));
}

void kCrater::Exec_SetLineWidth(event_shapeAttrib& event, ICmdMachine& machine)
{
  std::int32_t width = event.integer1;
  // The bounds are lengths in the drawing's scale; a bound that does not read is not applied.
  if (const SDC* dc = Qry_EventDC(event.context)) {
    int thinnest = 0;
    int widest = 0;
    if (dc->Qry_Scale().ParseLengthText(kThinnestWidth, thinnest, false))
      width = std::max(width, thinnest);
    if (dc->Qry_Scale().ParseLengthText(kWidestWidth, widest, false))
      width = std::min(width, widest);
  }
  // The style's profile is a 16-bit word.
  width = std::clamp<std::int32_t>(width, 0, 0xFFFF);
  if (width == Qry_LineWidth())
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  CraterInvalidateIn(*this, event);
  Qry_Style().SetProfile(static_cast<WORD>(width));
  AddMorph(machine, kSetWidthTitle, std::move(snapshot));
}

int kCrater::Qry_LabelAt(const SPoint& point) const
{
  if (!m_lines[0] || !m_lines[1] || !m_lines[2])
    return 0;
  const double d1 = m_lines[0]->Qry_Distance(point);
  const double d2 = m_lines[1]->Qry_Distance(point);
  const double d3 = m_lines[2]->Qry_Distance(point);
  if (std::min(d1, d2) > d3)
    return 2;
  return d1 > d2 ? 1 : 0;
}

void kCrater::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  switch (event.kind) {
  case event_mouse::kLeftDoubleClick: {
    const int label = Qry_LabelAt(event.point);
    SDC* dc = Qry_EventDC(event.context);
    if (dc == nullptr || !CanOpenCraterTextEntry())
      return;
    // The entry stands on the label's box when there is one, else on the clicked point.
    SPoint at = event.point;
    SRect box;
    if (Qry_LabelBox(*dc, label, box))
      at = box.Qry_Center();
    dc->WorldToDevice(at);
    POINT screen{at.x, at.y};
    if (IDrawingWindow* window = event.context->Qry_Window())
      window->Qry_ClientToScreen(screen);
    std::string text = m_texts[static_cast<std::size_t>(label)];
    if (!OpenCraterTextEntry(*event.context, screen, text, Qry_TextLimit()) ||
        text == m_texts[static_cast<std::size_t>(label)])
      return;
    event_shapeAttrib set(event.context, "SETCUSTOMTEXT", "", text, "", label, 0, 0);
    Ntfy_event(set, machine);
    return;
  }
  case event_mouse::kRightUp:
    if (event.context != nullptr)
      event.context->SetContextMenu(static_cast<int>(kMenu), event.point);
    return;
  default:
    Exec_MouseEvent(event, machine);
    return;
  }
}

void kCrater::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  // Printable and not blank: above the space, and neither Delete nor a C1 control character.
  const UINT character = event.code;
  const bool printable = character > 0x20 && character != 0x7F && (character < 0x80 || character > 0x9F);
  if (event.kind != event_keyboard::kCharacter || !printable || !m_texts[0].empty()) {
    Exec_KeyboardEvent(event, machine);
    return;
  }
  // Asks the attribute panel to put the keyboard focus into its first text field.
  SetFlag(1, kFocusPanelFlag, true);
  std::string text;
  AppendUtf8Character(text, character);
  event_shapeAttrib set(event.context, "SETCUSTOMTEXT", "", text, "", 0, 0, 0);
  Ntfy_event(set, machine);
}

bool kCrater::Exec_CreateStep(event_mouse& event, ICmdMachine&)
{
  ksDrawTracker* tracker = Qry_Style().Exec_EnsureDrawTracker();
  if (tracker == nullptr) {
    m_createResult = 1;
    return true;
  }
  m_createResult = m_rim.Exec_TrackCreate(event, *tracker);
  if (m_createResult != kFigure::kTrackGoOn) {
    Qry_Style().Exec_RemoveDrawTracker();
    // Three quarters of the drawn height, in integer arithmetic.
    m_depth = static_cast<double>(3 * std::int64_t{m_rim.Qry_Height()} / 4);
    Exec_Rebuild();
    return true;
  }
  const int cursor = tracker->Qry_State() == 0 ? Qry_MoveCursor() : Qry_HoverCursor();
  if (cursor != 0 && event.context != nullptr)
    event.context->OfferCursor(cursor, kCreateCursorPriority);
  return false;
}
