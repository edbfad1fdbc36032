// How a symbol reports and takes its size: the measurement text, the dimensions and rotation set
// through it, the sizing of drags, the line-width memory that keeps line widths in proportion when
// the symbol is resized, and the white-fill outline mode.
#include "afx/CRuntimeClass.h"
#include "afx/TextUtil.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/symbol/kRSymb.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string_view>

namespace {
using symbol_props::kClass;
using symbol_props::kLineWidth;
using symbol_props::kLineWidthMemory;

constexpr COLORREF kWhite = 0xFFFFFF;
// Half a degree: rotations closer than this are the same.
constexpr double kSameAngle = 0.0087266465;
// A fill colour of -1: no colour.
constexpr COLORREF kNoColour = viColor::kTransparent;

int MeasuredValue(const std::string& measurements, std::string_view name)
{
  return AtoiClamped(GetKeyValue(measurements, name, "0"));
}

// The shape's line width in logical units when its style carries its own.
bool OwnLineWidth(const kShape& shape, WORD& width)
{
  return shape.Qry_Style().Qry_Profile(width);
}

std::string Metres(double metres)
{
  return FormatFixed(metres, 6);
}

// Whether the shape has a fill colour that is a colour (not -1).
bool HasFillColour(const kShape& shape)
{
  viColor colour;
  return shape.Qry_Style().Qry_FillColor(colour) && colour.Qry_RGB() != kNoColour;
}

// The symbol itself is filled white unless its fill colour is -1.
bool HasNoColourFill(const kShape& shape)
{
  viColor colour;
  return shape.Qry_Style().Qry_FillColor(colour) && colour.Qry_RGB() == kNoColour;
}

// Each value of a comma-joined list.
std::vector<std::string> SplitCommas(const std::string& text)
{
  std::vector<std::string> parts;
  if (text.empty())
    return parts;
  std::size_t start = 0;
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}
}  // namespace

std::int32_t kRSymb::Qry_ClampedDimension(std::int32_t value, const kDgmScale& scale)
{
  std::int32_t v = std::min(value, kMaxDimension);
  const int subUnits = scale.Qry_SubUnitsPerUnit();
  if (subUnits > 0) {
    const std::int32_t least = scale.Qry_Resolution() / (2 * subUnits);
    if (least >= v)
      v = least;
  }
  if (v < 5)
    v = 4;
  return v;
}

bool kRSymb::Qry_IsVehicle() const
{
  return TextUtil::EqualsNoCase(Qry_Property(kClass), "Unit");
}

std::string kRSymb::Qry_Measurements(const std::string&) const
{
  const std::int32_t width = m_bounds.Qry_Width();
  const std::int32_t height = m_bounds.Qry_Height();
  const std::string rotation = ";_rotation_=" + FormatFixed(m_bounds.Qry_Rotation(), 6);
  if (Qry_IsVehicle())
    return "_length_=" + IntToString(width) + ";_width_=" + IntToString(height) + rotation;
  return "_height_=" + IntToString(height) + ";_width_=" + IntToString(width) + rotation;
}

void kRSymb::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  m_bounds.Exec_WriteMeasurements(out, scale);
}

GlobalBlock kRSymb::Exec_SetDimension(const std::string& name, std::int32_t value, const kDgmScale& scale)
{
  if (name == "_rotation_") {
    // The remainder keeps the sign of the value. The rectangle keeps its rotation in [0, 2 pi) and
    // reads it off whole-unit corners, so the two are compared as turns within half a degree.
    const double target = static_cast<double>(value % 360) * kPi / 180.0;
    const double current = m_bounds.Qry_Rotation();
    if (std::fabs(std::remainder(target - current, 2.0 * kPi)) < kSameAngle)
      return GlobalBlock();
    GlobalBlock snapshot = SaveToGlobalMem();
    Exec_RotateAround(target - current, Qry_Center());
    return snapshot;
  }
  if (name != "_length_" && name != "_width_" && name != "_height_")
    return GlobalBlock();
  std::string other;
  if (Qry_IsVehicle())
    other = name != "_length_" ? "_length_" : "_width_";
  else
    other = name != "_height_" ? "_height_" : "_width_";
  const int otherValue = MeasuredValue(Qry_Measurements(std::string()), other);
  GlobalBlock snapshot = SaveToGlobalMem();
  // Twice, so that the second pass corrects what the rounding of the first left.
  for (int pass = 0; pass < 2; ++pass) {
    Exec_SetOneDimension(name, value, scale);
    if (otherValue > 0)
      Exec_SetOneDimension(other, otherValue, scale);
  }
  return snapshot;
}

void kRSymb::Exec_SetOneDimension(const std::string& name, std::int32_t value, const kDgmScale& scale)
{
  if (name != "_length_" && name != "_width_" && name != "_height_")
    return;
  const int current = MeasuredValue(Qry_Measurements(std::string()), name);
  const std::int32_t v = Qry_ClampedDimension(value, scale);
  if (current == v || current < 1)
    return;
  const double factor = static_cast<double>(v) / current;
  const bool primary = name == (Qry_IsVehicle() ? "_length_" : "_width_");
  const double sx = primary ? factor : 1.0;
  const double sy = primary ? 1.0 : factor;
  Exec_ScaleAlongAxes(sx, sy, scale, true);
}

void kRSymb::Exec_SetSize(std::int32_t width, std::int32_t height, const kDgmScale& scale)
{
  const std::string measurements = Qry_Measurements(std::string());
  const bool vehicle = Qry_IsVehicle();
  const int currentWidth = MeasuredValue(measurements, vehicle ? "_length_" : "_width_");
  const int currentHeight = MeasuredValue(measurements, vehicle ? "_width_" : "_height_");
  const std::int32_t w = Qry_ClampedDimension(width, scale);
  const std::int32_t h = Qry_ClampedDimension(height, scale);
  if ((w == currentWidth && h == currentHeight) || currentWidth < 1 || currentHeight < 1)
    return;
  const double sx = static_cast<double>(w) / currentWidth;
  const double sy = static_cast<double>(h) / currentHeight;
  // A shape being drawn has no line widths to keep yet.
  Exec_ScaleAlongAxes(sx, sy, scale, !Qry_IsCreating());
}

void kRSymb::Exec_ScaleAlongAxes(double sx, double sy, const kDgmScale& scale, bool rescaleLines)
{
  if (rescaleLines) {
    // The area before and after, in square metres.
    const double width = m_bounds.Qry_Width();
    const double height = m_bounds.Qry_Height();
    Exec_RescaleLineWidth(scale.LogicalToMetres(height) * scale.LogicalToMetres(width),
                          scale.LogicalToMetres(height * sy) * scale.LogicalToMetres(width * sx), scale);
  }
  // Along the rectangle's own axes: turned upright about the centre, scaled, turned back.
  const SPoint centre = Qry_Center();
  const double angle = m_bounds.Qry_Rotation();
  SMatrix change;
  change.SetIdentity();
  SMatrix step;
  if (angle != 0.0) {
    step.SetRotation(-angle, centre);
    change.Concat(step);
  }
  step.SetScaling(sx, sy, centre);
  change.Concat(step);
  if (angle != 0.0) {
    step.SetRotation(angle, centre);
    change.Concat(step);
  }
  Exec_Transform(change);
}

bool kRSymb::IsLineSymbol(const kShape& shape)
{
  return std::string_view(shape.GetRuntimeClass()->m_lpszClassName) == "kLnSymb";
}

bool kRSymb::Qry_OwnLineWidth(WORD& width) const
{
  return OwnLineWidth(*this, width);
}

void kRSymb::Exec_InitLineWidthMemory(const kDgmScale& scale)
{
  WORD width = 0;
  Qry_OwnLineWidth(width);
  const double area = scale.LogicalToMetres(m_bounds.Qry_Height()) * scale.LogicalToMetres(m_bounds.Qry_Width());
  const std::string metres = Metres(scale.LogicalToMetres(width));
  SetProperty(kLineWidthMemory, Metres(area) + "," + metres + "," + metres);
}

void kRSymb::Exec_RescaleLineWidth(double oldArea, double newArea, const kDgmScale& scale)
{
  WORD unused = 0;
  for (const auto& member : m_members.Qry_Members())
    if (IsLineSymbol(*member) && !OwnLineWidth(*member, unused))
      return;
  WORD own = 0;
  const bool hasOwn = Qry_OwnLineWidth(own);
  const std::string current = Metres(scale.LogicalToMetres(own));
  const std::vector<std::string> memory = SplitCommas(Qry_Property(kLineWidthMemory));
  // A width changed since the memory was written starts a new reference at the old area.
  double referenceArea = oldArea;
  double referenceWidth = AtofClassic(current);
  if (memory.size() >= 3 && memory[2] == current) {
    referenceArea = AtofClassic(memory[0]);
    referenceWidth = AtofClassic(memory[1]);
  }
  if (!(newArea > 0.0 && referenceArea > 0.0))
    return;
  const double t = std::sqrt(newArea / referenceArea);
  const double newWidth = t * referenceWidth;
  if (hasOwn)
    Qry_Style().SetProfile(static_cast<WORD>(std::clamp(scale.UnitsToLogical(newWidth, kDgmScale::kMetre), 0, 0xFFFF)));
  SetProperty(kLineWidthMemory, Metres(referenceArea) + "," + Metres(referenceWidth) + "," + Metres(newWidth));
  Exec_ScaleMemberLineWidths(t, scale);
}

void kRSymb::Exec_ScaleMemberLineWidths(double factor, const kDgmScale& scale)
{
  for (const auto& member : m_members.Qry_Members()) {
    WORD width = 0;
    if (member->Qry_Property(kLineWidth).empty() && OwnLineWidth(*member, width))
      member->SetProperty(kLineWidth, Metres(scale.LogicalToMetres(width)));
    const std::string stored = member->Qry_Property(kLineWidth);
    if (!stored.empty()) {
      const int logical = scale.UnitsToLogical(AtofClassic(stored) * factor, kDgmScale::kMetre);
      member->Qry_Style().SetProfile(static_cast<WORD>(std::clamp(logical, 0, 0xFFFF)));
    }
    if (auto* nested = dynamic_cast<kRSymb*>(member.get()))
      nested->Exec_ScaleMemberLineWidths(factor, scale);
  }
}

void kRSymb::Exec_OutlineOnly()
{
  if (!HasNoColourFill(*this))
    Qry_Style().SetFill(kWhite, 1, 0);
  for (const auto& member : m_members.Qry_Members()) {
    if (auto* nested = dynamic_cast<kRSymb*>(member.get()))
      nested->Exec_OutlineOnly();
    else if (HasFillColour(*member))
      member->Qry_Style().SetFill(kWhite, 1, 0);
  }
  Exec_Recalc();
}
