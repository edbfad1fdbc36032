// The line shape's attribute keywords: text (with the triangulation typed as "=a,b="), text position,
// dimensions on and off, the measurements typed into the attribute panel, line width, and the
// arrows' ends, style and width. Each change is a kCmdMorphShape holding the whole line as it was.
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/LineTriangulation.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <string>

namespace {
constexpr UINT kRotateShapeTitle = 7102;
constexpr COLORREF kTextBackground = 0xFFFFFF;
// Text positions run from 0 to this one, then start again.
constexpr BYTE kLastTextPosition = 5;
// What a current rotation reads when the figure's measurements have none.
constexpr double kNoRotation = -1.0;

enum class LineKeyword {
  kSetText,
  kNextTextPosition,
  kToggleDimensions,
  kLineWidth,
  kShowArrow,
  kArrowStyle,
  kArrowWidth,
};

struct KeywordRow {
  LineKeyword keyword;
  UINT title;
  // The arrow keywords also invalidate the area the line covers afterwards.
  bool invalidateAfter;
  // The rows that can move a terminator end in Exec_Recalc.
  bool recalc;
};

// Keywords come upper-cased with the event, so any spelling finds its row.
const std::map<std::string, KeywordRow>& KeywordRows()
{
  static const std::map<std::string, KeywordRow> rows = {
      {"SETTEXT", {LineKeyword::kSetText, 5532, false, false}},
      {"NEXTTEXTPOSITION", {LineKeyword::kNextTextPosition, 5402, false, false}},
      {"TOGGLEDIMENSIONS", {LineKeyword::kToggleDimensions, 5613, false, false}},
      {"LINEWIDTH", {LineKeyword::kLineWidth, 5533, false, true}},
      {"AR_SHN", {LineKeyword::kShowArrow, 5517, true, true}},
      {"AR_STN", {LineKeyword::kArrowStyle, 5515, true, true}},
      {"AR_WIDTH", {LineKeyword::kArrowWidth, 5516, true, true}},
  };
  return rows;
}

kDrawing* KeywordDrawing(ICmdMachine& machine)
{
  return dynamic_cast<kDrawing*>(machine.Qry_Drawing());
}

// The drawing's pick tolerance, the arrow size keywords fall back to; 0 without a drawing.
std::int32_t KeywordHitTolerance(ICmdMachine& machine)
{
  const kDrawing* drawing = KeywordDrawing(machine);
  return drawing != nullptr ? drawing->Qry_HitTolerance() : 0;
}

kDgmScale KeywordScale(ICmdMachine& machine)
{
  const kDrawing* drawing = KeywordDrawing(machine);
  return drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
}

void InvalidateKeywordArea(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 0);
}

std::int32_t SaturateArrowSize(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void kLnWrap::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = AsciiUpper(event.Qry_Attrib());
  if (keyword == "SETDIMENSION") {
    Exec_SetDimension(event, machine);
    return;
  }
  const auto found = KeywordRows().find(keyword);
  if (found == KeywordRows().end()) {
    Exec_AttribEvent(event, machine);
    return;
  }
  const KeywordRow& row = found->second;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  InvalidateKeywordArea(*this, event);

  const std::int32_t value = event.integer1;
  switch (row.keyword) {
  case LineKeyword::kSetText: {
    const std::string text = event.Qry_Value2();
    if (IsTriangulationText(text))
      Exec_TriangulateFromLine(*this, text, machine);
    ksText* component = Qry_Style().Qry_Text();
    if (component == nullptr) {
      component = Exec_EnsureTextComponent(machine.Qry_Drawing(), machine.Qry_IdPath());
      if (component != nullptr)
        component->SetTextBkColor(viColor(kTextBackground, 0));
    }
    if (component != nullptr)
      component->SetText(text);
    break;
  }
  case LineKeyword::kNextTextPosition:
    m_textPosition = m_textPosition >= kLastTextPosition ? 0 : static_cast<BYTE>(m_textPosition + 1);
    break;
  case LineKeyword::kToggleDimensions:
    m_dimensionFlag = m_dimensionFlag == 1 ? 0 : 1;
    if (m_dimensionFlag == 1) {
      Exec_EnsureTextComponent(machine.Qry_Drawing(), machine.Qry_IdPath());
      Exec_SetDimensionText(KeywordScale(machine));
    } else if (ksText* component = Qry_Style().Qry_Text()) {
      component->SetText("");
    }
    break;
  case LineKeyword::kLineWidth: {
    // The arrows follow the width from the old one to the new before the line takes it.
    const std::int32_t width = std::clamp<std::int32_t>(value, 0, std::numeric_limits<WORD>::max());
    if (const outlineFigure* line = Qry_Line())
      m_terminator.Exec_FitWidth(*line, Qry_LineWidth(), width, KeywordDrawing(machine), Qry_TerminatorAtStart(),
                                 Qry_TerminatorAtEnd());
    Qry_Style().SetProfile(static_cast<WORD>(width));
    break;
  }
  case LineKeyword::kShowArrow: {
    if (m_terminator.WidthLu == 0)
      m_terminator.SetSize(KeywordHitTolerance(machine));
    // The ends step none (0), start (1), end (2), both (3), then none again.
    const int ends = (Qry_TerminatorAtStart() ? 1 : 0) | (Qry_TerminatorAtEnd() ? 2 : 0);
    const int next = (ends + 1) % 4;
    SetFlag(1, kStartTerminator, (next & 1) != 0);
    SetFlag(1, kEndTerminator, (next & 2) != 0);
    if ((Qry_TerminatorAtStart() || Qry_TerminatorAtEnd()) && m_terminator.Style == lnTerm::kNone)
      m_terminator.Style = lnTerm::kArrow;
    break;
  }
  case LineKeyword::kArrowStyle:
    // 1, 2, 3, then 1 again; no arrow (or an unknown kind) becomes the first.
    m_terminator.Style = m_terminator.Style >= lnTerm::kArrow && m_terminator.Style < lnTerm::kNotchedArrow
                             ? static_cast<BYTE>(m_terminator.Style + 1)
                             : lnTerm::kArrow;
    if (m_terminator.WidthLu == 0)
      m_terminator.SetSize(KeywordHitTolerance(machine));
    break;
  case LineKeyword::kArrowWidth: {
    // Never narrower than twice the line; 64 bits, as a wide line doubled may pass the range.
    const std::int64_t twice = 2 * std::int64_t{Qry_LineWidth()};
    std::int32_t size = twice >= value ? SaturateArrowSize(twice) : value;
    if (size == 0)
      size = KeywordHitTolerance(machine);
    m_terminator.SetSize(size);
    if (m_terminator.Style == lnTerm::kNone)
      m_terminator.Style = lnTerm::kArrow;
    break;
  }
  }

  if (row.recalc)
    Exec_Recalc();
  if (row.invalidateAfter)
    InvalidateKeywordArea(*this, event);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", row.title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kLnWrap::Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string key = event.Qry_Value2();
  const std::int32_t value = event.integer1;
  const kDgmScale scale = KeywordScale(machine);
  const std::string measurements = Qry_Line() != nullptr ? Qry_Line()->Qry_Measurements(scale, Qry_LineWidth()) : "";

  if (key == "_rotation_") {
    const double current = AtofClassic(GetKeyValue(measurements, "_rotation_", "-1.0"));
    if (current == kNoRotation)
      return;
    // The remainder keeps the value's sign: -30 stays -30, 390 becomes 30; the command turns by
    // the difference from the current rotation.
    CmdRequest request = machine.MakeRequest("kCmdRotate", kRotateShapeTitle);
    request.angle = (value % 360) * std::numbers::pi / 180.0 - current;
    request.centre = Qry_Center();
    machine.Exec_AddCmd(std::move(request));
    return;
  }

  if (key != "_length_" && key != "_chord_" && key != "_ordinate_" && key != "_radius_")
    return;
  auto* straight = dynamic_cast<olLn*>(m_figure.Qry_Inner());
  auto* arc = dynamic_cast<olArc*>(m_figure.Qry_Inner());
  if (straight == nullptr && arc == nullptr)
    return;
  GlobalBlock snapshot = SaveToGlobalMem();
  if (!snapshot)
    return;
  InvalidateKeywordArea(*this, event);
  const int changed = straight != nullptr ? straight->Exec_SetMeasurement(scale, key, value)
                                          : arc->Exec_SetMeasurement(scale, key, value);
  // An unchanged figure lets the snapshot go with nothing recorded.
  if (changed == 0)
    return;
  Exec_ResetHandles();
  Exec_Recalc();
  InvalidateKeywordArea(*this, event);
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", 0);
  request.description = event.Qry_Value3();
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
