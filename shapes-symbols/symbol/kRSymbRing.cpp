// The switch of a placed symbol to the next or previous view of its ring (a vehicle seen from the
// top, the side, below …): the new view takes the old one's place, centre and turn; a vehicle keeps
// its length, width and fill across views, an area symbol its area in the new view's proportions.
// The switch is one undoable change.
#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/symbol/ShapeReplacement.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {
using symbol_props::kClass;
using symbol_props::kRing;
using symbol_props::kRotateExtra;
using symbol_props::kSubclass;
using symbol_props::kSymbolText;
using symbol_props::kUnitFill;
using symbol_props::kUnitWidth;

constexpr UINT kSymbNextViewTitle = 33381;
constexpr UINT kSymbAlternateTitle = 33002;
// Solid fills, and the first pattern fill: the fills carried as a colour and a type.
constexpr WORD kSymbSolidFill = 1;
constexpr WORD kSymbFirstPatternFill = 102;
// The gradient fill types: a gradient is rebuilt in the new view rather than replaced.
constexpr WORD kSymbFirstGradientFill = 5;
constexpr WORD kSymbLastGradientFill = 22;

bool RingIsGradientType(WORD type)
{
  return type >= kSymbFirstGradientFill && type <= kSymbLastGradientFill;
}

// A vehicle's views whose width is the vehicle's width.
bool RingIsPlanView(const std::string& subclass)
{
  return subclass == "top" || subclass == "over" || subclass == "bottom";
}

// The views that show the vehicle's colour.
bool RingShowsFill(const std::string& subclass)
{
  return subclass == "top" || subclass == "side";
}

bool RingKeepsArea(const kShape& shape)
{
  const std::string cls = shape.Qry_Property(kClass);
  return TextUtil::EqualsNoCase(cls, "ers") || TextUtil::EqualsNoCase(cls, "milu");
}

// "%.4f m" of a length in logical units; empty for no length.
std::string RingMetresText(std::int32_t logical, const kDgmScale& scale)
{
  return logical != 0 ? FormatFixed(scale.LogicalToMetres(logical), 4) + " m" : std::string();
}

// The length and width of a vehicle's measurements.
void RingVehicleSize(const kShape& shape, std::int32_t& length, std::int32_t& width)
{
  const std::string measurements = shape.Qry_Measurements(std::string());
  length = AtoiClamped(GetKeyValue(measurements, "_length_", "0"));
  width = AtoiClamped(GetKeyValue(measurements, "_width_", "0"));
}

std::string RingColourText(const viColor& colour)
{
  return std::to_string(static_cast<int>(colour.Qry_RGB())) + "|" + std::to_string(colour.Qry_Brightness());
}

// "colour|brightness" back into a colour; nothing when the text holds none.
std::optional<viColor> RingColourOf(const std::string& text)
{
  if (text.empty())
    return std::nullopt;
  const std::size_t bar = text.find('|');
  const auto rgb = static_cast<COLORREF>(AtoiClamped(text.substr(0, bar)));
  const int brightness = bar == std::string::npos ? 0 : AtoiClamped(text.substr(bar + 1));
  return viColor(rgb, static_cast<std::int16_t>(brightness));
}

// The two colours of a gradient: start and second of a linear one, ring and centre of a centre one.
bool RingGradientColours(const ksFill& fill, viColor& first, viColor& second)
{
  double position = 0.0;
  WORD type = 0;
  double x = 0.0;
  double y = 0.0;
  return fill.Qry_LinearGradient(first, second, position, type) || fill.Qry_GradientColors(first, second, x, y);
}

// The fill a vehicle carries to its next view: "colour|brightness,type" with ",colour|brightness" of
// a pattern's colour, or the two colours of a gradient around the type; empty when it has no colour.
std::string RingUnitFillOf(const kStyle& style)
{
  viColor colour;
  WORD type = 0;
  if (!style.Qry_FillColor(colour) || !style.Qry_FillType(type))
    return std::string();
  if (type == kSymbSolidFill || type >= kSymbFirstPatternFill) {
    std::string text = RingColourText(colour) + "," + std::to_string(type);
    viColor pattern;
    if (type >= kSymbFirstPatternFill && style.Qry_FillPatternColor(pattern) && pattern.Qry_RGB() != viColor::kNotSet)
      text += "," + RingColourText(pattern);
    return text;
  }
  const ksFill* fill = style.Qry_Fill();
  viColor first;
  viColor second;
  if (style.Qry_HasSpecialFill() && fill != nullptr && RingGradientColours(*fill, first, second))
    return RingColourText(first) + "," + std::to_string(type) + "," + RingColourText(second);
  return std::string();
}

// Gives the style the carried fill: a plain fill of colour one (with colour two as a pattern's
// colour), or, gradient onto gradient, the gradient rebuilt from the two colours at its angle.
void RingApplyUnitFill(kStyle& style, const std::string& unitFill)
{
  std::vector<std::string> parts = GlobalUtil::SplitString(unitFill, ",");
  parts.resize(3);
  const std::optional<viColor> first = RingColourOf(parts[0]);
  if (!first)
    return;
  const int parsedType = parts[1].empty() ? kSymbSolidFill : AtoiClamped(parts[1]);
  const auto type = static_cast<WORD>(parsedType > 0 ? parsedType : kSymbSolidFill);
  const std::optional<viColor> second = RingColourOf(parts[2]);
  WORD current = 0;
  ksFill* fill = style.Qry_Fill();
  if (fill == nullptr || !style.Qry_FillType(current) || !RingIsGradientType(type) || !RingIsGradientType(current)) {
    style.SetFill(*first, type);
    if (type >= kSymbFirstPatternFill && second)
      style.SetFillPatternColor(second->Qry_RGB(), second->Qry_Brightness());
    return;
  }
  // Both gradients: the colours change, the angle stays; colour two defaults to the current one.
  viColor currentFirst;
  viColor currentSecond;
  RingGradientColours(*fill, currentFirst, currentSecond);
  const viColor end = second.value_or(currentSecond);
  const double angle = fill->Qry_FillAngle();
  if (fill->Qry_IsGradient()) {
    double x = 0.0;
    double y = 0.0;
    viColor ring;
    viColor centre;
    fill->Qry_GradientColors(ring, centre, x, y);
    fill->SetCentreGradient(x, y, angle, *first, end);
  } else {
    fill->BeginGradient(*first, fill->Qry_Type());
    fill->AddGradientStop(end, 1.0);
    fill->SetFillAngle(angle);
  }
}
}  // namespace

void kRSymb::Exec_SwitchView(event_cmd& event, ICmdMachine& machine, bool next)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
  const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
  std::unique_ptr<kShape> found = next ? Qry_RingNext(scale) : Qry_RingPrev(scale);
  auto* view = dynamic_cast<kRSymb*>(found.get());
  if (view == nullptr)
    return;
  // 1. The symbol as it was, where it is and how large.
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 1);
  const SPoint centre = Qry_Bounds().Qry_Center();
  // 2. The turn: this view's own extra turn out, the new view's in; a turn of no whole degree is none.
  double angle = m_bounds.Qry_Rotation();
  if (const std::string own = Qry_Property(kRotateExtra); !own.empty())
    angle -= AtoiClamped(own) * kPi / 180.0;
  if (const std::string extra = view->Qry_Property(kRotateExtra); !extra.empty())
    angle += AtoiClamped(extra) * kPi / 180.0;
  if (RadToDegInt(std::fabs(angle)) == 0)
    angle = 0.0;
  // 3. A vehicle's length, width and fill go over to the new view.
  const bool vehicle = Qry_IsVehicle();
  std::string lengthText;
  if (vehicle) {
    const std::string subclass = Qry_Property(kSubclass);
    std::int32_t length = 0;
    std::int32_t width = 0;
    RingVehicleSize(*this, length, width);
    if (RingIsPlanView(subclass)) {
      if (width != 0)
        view->SetProperty(kUnitWidth, RingMetresText(width, scale));
    } else if (subclass == "side") {
      // A side view knows no width: the top view of the ring, in this symbol's data, gives both.
      std::string widthText = Qry_Property(kUnitWidth);
      if (widthText.empty()) {
        std::unique_ptr<kShape> top = Qry_RingNext(scale);
        if (top && top->Qry_Property(kSubclass) == "top") {
          top->Exec_CopyFrom(*this);
          RingVehicleSize(*top, length, width);
          widthText = RingMetresText(width, scale);
        }
      }
      if (!widthText.empty())
        view->SetProperty(kUnitWidth, widthText);
    }
    lengthText = RingMetresText(length, scale);
    if (RingShowsFill(subclass)) {
      if (const std::string fill = RingUnitFillOf(Qry_Style()); !fill.empty())
        view->SetProperty(kUnitFill, fill);
    } else if (const std::string fill = Qry_Property(kUnitFill); !fill.empty()) {
      view->SetProperty(kUnitFill, fill);
    }
  }
  // 4. An area symbol keeps its area.
  const double area = RingKeepsArea(*this) ? static_cast<double>(m_bounds.Qry_Height()) * m_bounds.Qry_Width() : 0.0;
  // 5. The new view's shape data; the user's label and the ring stay.
  const kStyle former(Qry_Style());
  std::string label = GetName();
  if (label == Qry_Property(kSymbolText))
    label.clear();
  const std::string ring = Qry_Property(kRing);
  Exec_CopyFrom(*view);
  if (!view->Qry_Property(kSymbolText).empty())
    m_textPosition = view->m_textPosition;
  else if (!label.empty() && former.Qry_Text() != nullptr) {
    Qry_Style().Exec_RemoveText();
    Qry_Style().Exec_AddText(*former.Qry_Text());
  }
  if (!ring.empty())
    SetProperty(kRing, ring);
  // 6. The new view's members as they are drawn, in the look of the drawing and its layer, where
  //    the old view was and turned as it was.
  m_members.CopyFromDeep(view->m_members);
  m_members.Exec_TransformAll(view->m_transform);
  m_transform.SetIdentity();
  m_rotateHandle.reset();
  Exec_ResetHandles();
  Exec_TakeLookOfPlace(*this, machine);
  Exec_Recalc();
  Exec_MoveTo(centre);
  if (angle != 0.0)
    Exec_RotateAround(angle, centre);
  // 7. The vehicle's length, width and fill in the new view.
  if (vehicle && Qry_IsVehicle()) {
    const std::string subclass = Qry_Property(kSubclass);
    int logical = 0;
    if (!lengthText.empty() && scale.ParseLengthTextInvariant(lengthText, logical, true) && logical >= 1)
      Exec_SetDimension("_length_", logical, scale).Free();
    const std::string widthText = Qry_Property(kUnitWidth);
    if (RingIsPlanView(subclass) && !widthText.empty() && scale.ParseLengthTextInvariant(widthText, logical, true) &&
        logical >= 1)
      Exec_SetDimension("_width_", logical, scale).Free();
    if (const std::string fill = Qry_Property(kUnitFill); RingShowsFill(subclass) && !fill.empty()) {
      RingApplyUnitFill(Qry_Style(), fill);
      Exec_Recalc();
    }
  }
  // 8. The same area in the new view's proportions: u = sqrt(area / (W x H)), u x W by area / (u x W).
  const double width = m_bounds.Qry_Width();
  const double height = m_bounds.Qry_Height();
  if (area > 0.0 && width * height > 0.0) {
    const double u = std::sqrt(area / (width * height));
    const double newWidth = u * width;
    for (int pass = 0; pass < 2; ++pass)
      Exec_SetSize(FmRoundHalfAway(newWidth), FmRoundHalfAway(area / newWidth), scale);
  }
  // 9. One undoable change.
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 1);
  CmdRequest request =
      machine.MakeRequest("kCmdMorphShape", Qry_IsVehicle() ? kSymbNextViewTitle : kSymbAlternateTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
