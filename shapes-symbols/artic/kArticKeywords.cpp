// The articulated symbol's attribute keywords: its width, height and rotation, its line width and
// the projection's arrowhead, each as one undoable command; and the attributes the property sheet
// offers for it.
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/tables/PropertyTables.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace {
constexpr UINT kArticArrowStyleTitle = 5515;
constexpr UINT kArticArrowWidthTitle = 5516;
constexpr UINT kArticLineWidthTitle = 5533;
// The largest size the dimension keyword sets, in logical units.
constexpr std::int64_t kArticLargestSize = 11430000;
// The smallest size: below 5 it becomes 4.
constexpr std::int64_t kArticTinySize = 5;
constexpr std::int64_t kArticTinyReplacement = 4;
// stretchLimits: offered on the sheet, read by nothing.
constexpr WORD kArticStretchLimits = 117;

enum class ArticKeyword {
  kNone,          // not the symbol's: the base handles it
  kSetDimension,  // SETDIMENSION, exact case
  kLineWidth,     // LINEWIDTH, any case, with a projection part
  kArrowStyle,    // AR_STN, any case, with a projection part
  kArrowWidth,    // AR_WIDTH, any case, with a projection part
};

ArticKeyword ArticKeywordOf(const std::string& keyword)
{
  if (keyword == "SETDIMENSION")
    return ArticKeyword::kSetDimension;
  const std::string upper = AsciiUpper(keyword);
  if (upper == "LINEWIDTH")
    return ArticKeyword::kLineWidth;
  if (upper == "AR_STN")
    return ArticKeyword::kArrowStyle;
  if (upper == "AR_WIDTH")
    return ArticKeyword::kArrowWidth;
  return ArticKeyword::kNone;
}

void ArticInvalidateIn(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 1);
}

// A number of the measurement text in the "C" locale; 0 for a text that is none.
double ArticNumber(const std::string& text)
{
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  return in.fail() || !std::isfinite(value) ? 0.0 : value;
}

// The drawing's pick tolerance; 0 without a drawing.
std::int32_t ArticHitTolerance(ICmdMachine& machine)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
  return drawing != nullptr ? drawing->Qry_HitTolerance() : 0;
}
}  // namespace

void kArtic::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const ArticKeyword keyword = ArticKeywordOf(event.Qry_Attrib());
  switch (keyword) {
  case ArticKeyword::kSetDimension:
    Exec_SetDimension(event, machine);
    return;
  case ArticKeyword::kNone:
    Exec_AttribEvent(event, machine);
    return;
  default:
    // The line and arrowhead keywords are the symbol's only while it has a projection line.
    if (Qry_ProjectionPart() == nullptr) {
      Exec_AttribEvent(event, machine);
      return;
    }
    Exec_ProjectionKeyword(event, machine);
    if (keyword == ArticKeyword::kLineWidth)
      Exec_AttribEvent(event, machine);
    return;
  }
}

void kArtic::Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string measured = Qry_Measurements("");
  ArticInvalidateIn(*this, event);
  const SPoint centre = Qry_Center();
  SPoint tip;
  const bool hasTip = Qry_ProjectionTip(tip);
  const std::string dimension = event.Qry_Value2();
  GlobalBlock snapshot;
  if (dimension == "_rotation_") {
    // The wanted angle u: the degrees modulo 360 with the value's sign, in radians; the current
    // angle t as the measurement text has it.
    const double u = std::fmod(static_cast<double>(event.integer1), 360.0) * kPi / 180.0;
    const double t = ArticNumber(GetKeyValue(measured, "_rotation_", "0.0"));
    if (t != u) {
      snapshot = SaveToGlobalMem();
      Exec_RotateAround(u - t, centre);
    }
  } else if (dimension == "_width_" || dimension == "_height_") {
    const std::int64_t lineWidth = Qry_LineWidth();
    // 1. The sizes inside the outline, in 64 bits.
    const std::int64_t current = std::atoll(GetKeyValue(measured, dimension, "0").c_str()) - lineWidth;
    std::int64_t wanted = std::min<std::int64_t>(std::int64_t{event.integer1} - lineWidth, kArticLargestSize);
    // 2. At least half a sub-unit of the scale, and never below 5.
    const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
    const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
    const std::int64_t subUnits = std::max(1, scale.Qry_SubUnitsPerUnit());
    const std::int64_t halfSubUnit = std::int64_t{scale.Qry_Resolution()} / (2 * subUnits);
    wanted = std::max(wanted, halfSubUnit);
    if (wanted < kArticTinySize)
      wanted = kArticTinyReplacement;
    if (wanted != current && current >= 1) {
      snapshot = SaveToGlobalMem();
      // 3. Upright, scaled about the centre along the one axis, and turned back.
      const double rotation = Qry_PlacedFrame().Qry_Rotation();
      if (rotation != 0.0)
        Exec_RotateAround(-rotation, centre);
      const double factor = static_cast<double>(wanted) / static_cast<double>(current);
      SMatrix scaling;
      scaling.SetScaling(dimension == "_width_" ? factor : 1.0, dimension == "_height_" ? factor : 1.0, centre);
      Exec_Transform(scaling);
      if (rotation != 0.0)
        Exec_RotateAround(rotation, centre);
    }
  }
  if (snapshot) {
    // The projection keeps pointing where it pointed.
    if (hasTip) {
      Exec_AimProjection(tip);
      Exec_Rebuild();
    }
    ArticInvalidateIn(*this, event);
    CmdRequest request = machine.MakeRequest("kCmdMorphPosition", 0);
    request.description = event.Qry_Value3();
    request.snapshot = std::move(snapshot);
    machine.Exec_AddCmd(std::move(request));
  }
  Qry_Style().Exec_RemoveHandleCache();
}

void kArtic::Exec_ProjectionKeyword(event_shapeAttrib& event, ICmdMachine& machine)
{
  kLnWrap* line = Qry_ProjectionPart()->Qry_AsLnWrap();
  const outlineFigure* figure = line->Qry_Line();
  lnTerm& arrow = line->Qry_Terminator();
  const ArticKeyword keyword = ArticKeywordOf(event.Qry_Attrib());
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  ArticInvalidateIn(*this, event);
  UINT title = 0;
  switch (keyword) {
  case ArticKeyword::kLineWidth: {
    // The arrowhead keeps its proportion to the line from the old width to the new.
    const std::int32_t width = std::clamp<std::int32_t>(event.integer1, 0, std::numeric_limits<WORD>::max());
    if (figure != nullptr)
      arrow.Exec_FitWidth(*figure, Qry_LineWidth(), width, dynamic_cast<const kDrawing*>(machine.Qry_Drawing()),
                          line->Qry_TerminatorAtStart(), line->Qry_TerminatorAtEnd());
    Qry_Style().SetProfile(static_cast<WORD>(width));
    title = kArticLineWidthTitle;
    break;
  }
  case ArticKeyword::kArrowStyle:
    // None, long arrow, notched arrow, none: the short arrow with a bar is passed over.
    arrow.Exec_NextKind();
    if (arrow.Style == lnTerm::kBarArrow)
      arrow.Exec_NextKind();
    if (arrow.WidthLu == 0)
      arrow.SetSize(ArticHitTolerance(machine));
    title = kArticArrowStyleTitle;
    break;
  case ArticKeyword::kArrowWidth: {
    // Never narrower than twice the line; 64 bits, as a wide line doubled may pass the range.
    const std::int64_t twice = 2 * std::int64_t{Qry_LineWidth()};
    std::int64_t size = event.integer1 > twice ? std::int64_t{event.integer1} : twice;
    if (arrow.Qry_IsNone())
      arrow.Exec_NextKind();
    if (size == 0)
      size = ArticHitTolerance(machine);
    arrow.SetSize(static_cast<std::int32_t>(std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max())));
    title = kArticArrowWidthTitle;
    break;
  }
  default:
    return;
  }
  // The arrowhead fitted to the line, and the symbol shown anew.
  line->Exec_Recalc();
  Exec_Rebuild();
  ArticInvalidateIn(*this, event);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kArtic::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                           std::vector<ShapeFlagRow>& flags) const
{
  kShape::Qry_AttribIds(layerName, properties, flags);
  // stretchLimits and canSelectComponents are shown and kept with the symbol; nothing acts on them.
  properties.push_back(kArticStretchLimits);
  flags.push_back(ShapeFlagRowOf(1, "ArticNoMergePnt"));
  flags.push_back(ShapeFlagRowOf(1, "canSelectComponents"));
}
