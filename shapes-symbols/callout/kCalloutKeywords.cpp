// The callout's attribute keywords, menu command and mouse clicks: text, box style, line width and
// the arrowhead's kind and size, each as one undoable kCmdMorphShape holding the callout as it was;
// the property pages; in-place text editing and the context menu.
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {
constexpr UINT kCalloutStyleNextTitle = 7113;
constexpr UINT kCalloutArrowStyleTitle = 5515;
constexpr UINT kCalloutArrowWidthTitle = 5516;
constexpr UINT kCalloutLineWidthTitle = 5533;
constexpr UINT kCalloutPropertiesTitle = 5820;
constexpr UINT kCalloutLinePage = 1021;
constexpr UINT kCalloutInteriorPage = 1020;

enum class CalloutKeyword {
  kNone,        // not the callout's: the base handles it
  kSetText,     // SETTEXT, exact case
  kStyleNext,   // STYLENEXT, exact case
  kLineWidth,   // LINEWIDTH, any case
  kArrowStyle,  // AR_STN, any case
  kArrowWidth,  // AR_WIDTH, any case
};

CalloutKeyword CalloutKeywordOf(const std::string& keyword)
{
  if (keyword == "SETTEXT")
    return CalloutKeyword::kSetText;
  if (keyword == "STYLENEXT")
    return CalloutKeyword::kStyleNext;
  const std::string upper = AsciiUpper(keyword);
  if (upper == "LINEWIDTH")
    return CalloutKeyword::kLineWidth;
  if (upper == "AR_STN")
    return CalloutKeyword::kArrowStyle;
  if (upper == "AR_WIDTH")
    return CalloutKeyword::kArrowWidth;
  return CalloutKeyword::kNone;
}

UINT CalloutTitleOf(CalloutKeyword keyword)
{
  switch (keyword) {
  case CalloutKeyword::kStyleNext:
    return kCalloutStyleNextTitle;
  case CalloutKeyword::kLineWidth:
    return kCalloutLineWidthTitle;
  case CalloutKeyword::kArrowStyle:
    return kCalloutArrowStyleTitle;
  case CalloutKeyword::kArrowWidth:
    return kCalloutArrowWidthTitle;
  default:
    return 0;
  }
}

void CalloutInvalidateIn(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 1);
}
}  // namespace

std::int32_t kCallout::Qry_HitToleranceOf(ICmdMachine& machine)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
  return drawing != nullptr ? drawing->Qry_HitTolerance() : 0;
}

void kCallout::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  switch (CalloutKeywordOf(event.Qry_Attrib())) {
  case CalloutKeyword::kNone:
    Exec_AttribEvent(event, machine);
    break;
  case CalloutKeyword::kSetText:
    Exec_SetText(event, machine);
    break;
  default:
    Exec_Keyword(event, machine);
    break;
  }
  m_stale = true;
  if (SDC* dc = Qry_EventDC(event.context))
    Exec_Layout(*dc);
}

void kCallout::Exec_SetText(event_shapeAttrib& event, ICmdMachine& machine)
{
  std::string text = event.Qry_Value2();
  if (text == GetName())
    return;
  // Only a text that begins with the placeholder note loses it.
  constexpr std::string_view note(kNewNote);
  if (text.starts_with(note))
    text.erase(0, note.size());
  event_shapeAttrib apply(event.context, "SETTEXT", "", text, "", event.integer1, event.integer2, event.integer3);
  Exec_AttribEvent(apply, machine);
}

void kCallout::Exec_Keyword(event_shapeAttrib& event, ICmdMachine& machine)
{
  const CalloutKeyword keyword = CalloutKeywordOf(event.Qry_Attrib());
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  CalloutInvalidateIn(*this, event);
  const std::int32_t value = event.integer1;
  switch (keyword) {
  case CalloutKeyword::kStyleNext:
    // Framed, underlined, borderless, then framed again; an unknown style starts over.
    m_boxStyle = m_boxStyle == kFramedBox        ? kUnderlinedText
                 : m_boxStyle == kUnderlinedText ? kBorderlessBox
                                                 : kFramedBox;
    break;
  case CalloutKeyword::kLineWidth: {
    // The arrowhead follows the width from the old one to the new before the style takes it.
    const std::int32_t width = std::clamp<std::int32_t>(value, 0, std::numeric_limits<WORD>::max());
    m_arrow.Exec_FitWidth(m_leader, Qry_LineWidth(), width, dynamic_cast<const kDrawing*>(machine.Qry_Drawing()), true,
                          false);
    Qry_Style().SetProfile(static_cast<WORD>(width));
    break;
  }
  case CalloutKeyword::kArrowStyle:
    // None, long arrow, notched arrow, none: the short arrow with a bar is passed over.
    m_arrow.Exec_NextKind();
    if (m_arrow.Style == lnTerm::kBarArrow)
      m_arrow.Exec_NextKind();
    if (m_arrow.WidthLu == 0)
      m_arrow.SetSize(Qry_HitToleranceOf(machine));
    Exec_RebuildArrow();
    break;
  case CalloutKeyword::kArrowWidth: {
    // Never narrower than twice the line; 64 bits, as a wide line doubled may pass the range.
    const std::int64_t twice = 2 * std::int64_t{Qry_LineWidth()};
    std::int64_t size = twice >= value ? twice : value;
    if (m_arrow.Qry_IsNone())
      m_arrow.Style = lnTerm::kArrow;
    if (size == 0)
      size = Qry_HitToleranceOf(machine);
    m_arrow.SetSize(static_cast<std::int32_t>(std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max())));
    Exec_RebuildArrow();
    break;
  }
  default:
    return;
  }
  m_stale = true;
  CalloutInvalidateIn(*this, event);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", CalloutTitleOf(keyword));
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kCallout::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kCalloutPropertiesTitle);
  request.pages = {kCalloutLinePage, kCalloutInteriorPage};
  machine.Exec_AddCmd(std::move(request));
}

void kCallout::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  switch (event.kind) {
  case event_mouse::kLeftDoubleClick: {
    CmdRequest request = machine.MakeRequest("kCmdEditText", 0);
    request.shape = this;
    machine.Exec_AddCmd(std::move(request));
    return;
  }
  case event_mouse::kRightUp: {
    // Shift and Control together keep the menu back.
    constexpr unsigned kBoth = event_mouse::kShift | event_mouse::kControl;
    if ((event.keyFlags & kBoth) != kBoth && event.context != nullptr)
      event.context->SetContextMenu(static_cast<int>(kMenu), event.point);
    return;
  }
  default:
    Exec_MouseEvent(event, machine);
    return;
  }
}
