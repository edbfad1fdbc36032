// The layer's members turned into one new shape that stands for them, and the drag image of a symbol.
#include "afx/TextUtil.h"
#include "core/display/viColor.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "geometry/kDgmScale.h"
#include "shapes/copies/kMultiFigWrap.h"
#include "shapes/copies/kMultiShapeWrap.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kRSect.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace layer_symbol {
namespace {
// Flag set 4 of line shapes.
constexpr int kLineSymbolFlagSet = 4;
// Marks the line that DecideKind takes as the axis of a line symbol.
constexpr DWORD kLnSymbAxis = 0x1;
// On the axis line, makes the axis a visible part of the symbol as well; without it the axis only
// guides the other parts.
constexpr DWORD kLnSymbDrawAxis = 0x2;
// Makes a line other than the axis a shadow running beside it, instead of a repeated component.
constexpr DWORD kLnSymbStretch = 0x4;
constexpr int kBlastRadiusFlagSet = 5;
// Spacing values of a terminator part.
constexpr std::int32_t kReflectiveTerminator = -1;
constexpr std::int32_t kStopTerminator = -2;
constexpr int kCentred = 1;
constexpr COLORREF kWhite = 0xFFFFFF;

// "@", a digit 1 to 5 and ":" give the label position (the digit minus 1).
bool LabelPositionPrefix(const std::string& text, int& position)
{
  // The size test comes first so that the three reads stay inside the text. "@3:Exit" gives
  // position 2, and Finish later cuts the three characters to leave "Exit". Without a prefix the
  // position is left untouched.
  if (text.size() < 3 || text[0] != '@' || text[1] < '1' || text[1] > '5' || text[2] != ':')
    return false;
  position = text[1] - '1';
  return true;
}

bool IsLineShape(const kShape& shape)
{
  return const_cast<kShape&>(shape).Qry_AsLnWrap() != nullptr;
}

bool IsAxis(const kShape& shape)
{
  return IsLineShape(shape) && shape.Qry_Flag(kLineSymbolFlagSet, kLnSymbAxis) != 0;
}

// The kind a layer's members make: the first member that decides wins.
enum class SymbolKind { Plain, Articulated, Line };

// Members are asked in list order, so an articulated primary ahead of an axis line makes the
// symbol articulated, and the reverse makes it a line symbol. The axis is set only for the Line
// result, where Qry_MakeSymbol dereferences it.
SymbolKind DecideKind(const kShapeColl::Members& members, const kShape*& axis)
{
  for (const auto& member : members) {
    if (TextUtil::EqualsNoCase(member->Qry_Property(kPropName), "ArticPrimary"))
      return SymbolKind::Articulated;
    if (IsAxis(*member)) {
      axis = member.get();
      return SymbolKind::Line;
    }
  }
  return SymbolKind::Plain;
}

// The maker takes ownership of the pieces, so it gets clones and the layer keeps its members. A
// member that cannot be cloned is left out.
std::unique_ptr<kShape> MakeArticulated(const kShapeColl::Members& members, const SymbolShapeServices& services)
{
  std::vector<std::unique_ptr<kShape>> copies;
  for (const auto& member : members)
    if (auto copy = member->Clone())
      copies.push_back(std::move(copy));
  if (copies.empty() || !services.makeArticulated)
    return nullptr;
  return services.makeArticulated(std::move(copies));
}

// The part of a stretch line: a line shadow at +d or -d, whichever side the line's start lies on.
std::unique_ptr<kShape> MakeStretchPart(const kShape& line, const outlineFigure& axis, const olLn& reference,
                                        const SymbolShapeServices& services)
{
  auto figure = services.lineFigure ? services.lineFigure(line) : nullptr;
  if (!figure || !services.makeLineShadow)
    return nullptr;
  const SPoint start = figure->Qry_Start();
  // The foot of the perpendicular from the start onto the reference line.
  const SPoint foot = reference.Qry_Projection(start);
  // With a horizontal axis at y 0 and a start at (500, 300), the foot is (500, 0) and the distance
  // 300. One candidate then falls on the start and the other lies 600 away, which settles the
  // sign. A start on the reference line gives 0.
  const auto distance = static_cast<std::int32_t>(std::lround(SPoint::Distance(start, foot)));
  // The points at +d and -d beside the foot; equal distances take -d.
  const SPoint above = axis.Qry_PerpendicularPoint(foot, distance);
  const SPoint below = axis.Qry_PerpendicularPoint(foot, -distance);
  const bool nearerAbove = SPoint::DistanceSquared(start, above) < SPoint::DistanceSquared(start, below);
  return services.makeLineShadow(line, nearerAbove ? distance : -distance);
}

// The negative results are markers, not lengths. Terminator flags are tested before the repeat
// text, so a flagged member's repeat is ignored, and the reflective flag wins when both are set.
std::int32_t ComponentSpacing(const kShape& shape, const kDgmScale& scale, std::int32_t defaultSpacing)
{
  if (shape.Qry_Flag(1, ShapeFlag::kLnSymbReflTerm) != 0)
    return kReflectiveTerminator;
  if (shape.Qry_Flag(1, ShapeFlag::kLnSymbStopTerm) != 0)
    return kStopTerminator;
  const std::string repeat = shape.Qry_Property(kPropRepeat);
  if (repeat.empty())
    return defaultSpacing;
  int logical = 0;
  scale.ParseLengthText(repeat, logical, false);
  return logical;
}

// Lines and unnamed closed shapes are reduced to their figure, which is repeated along the axis;
// any other shape, a named closed one included, is wrapped whole. Null when a line's figure cannot
// be had, and the caller then skips the part.
std::unique_ptr<kShape> MakeComponent(const kShape& shape, const outlineFigure& axis, const kDgmScale& scale,
                                      std::int32_t defaultSpacing, const SymbolShapeServices& services)
{
  const std::int32_t spacing = ComponentSpacing(shape, scale, defaultSpacing);
  // The offset is the centre of the member's bounds less the axis's start, in 64 bits then narrowed.
  const SPoint centre = shape.Qry_Bounds().Qry_Center();
  // An axis starting at (100, 0) and a member centred on (400, 50) give the offset (300, 50).
  const SPoint origin = axis.Qry_Start();
  const auto dx = static_cast<std::int32_t>(std::int64_t{centre.x} - origin.x);
  const auto dy = static_cast<std::int32_t>(std::int64_t{centre.y} - origin.y);
  std::unique_ptr<kShape> part;
  if (IsLineShape(shape)) {
    auto figure = services.lineFigure ? services.lineFigure(shape) : nullptr;
    if (!figure)
      return nullptr;
    part = std::make_unique<kMultiFigWrap>(*figure, axis, dx, dy, spacing);
  } else if (const kCfWrap* closed = const_cast<kShape&>(shape).Qry_AsCfWrap();
             closed != nullptr && closed->Qry_Figure() != nullptr && shape.GetName().empty())
  {
    part = std::make_unique<kMultiFigWrap>(*closed->Qry_Figure(), axis, dx, dy, spacing);
  } else {
    return std::make_unique<kMultiShapeWrap>(shape, axis, dx, dy, spacing);
  }
  // The figure wrapper was given geometry only, so the member's other settings are copied here.
  // The whole-shape wrapper returned above was given the shape itself.
  part->Exec_CopyFrom(shape);
  return part;
}

// Sorts the members into three cases: the axis itself, stretch lines, and components repeated at a
// spacing. Null when the axis has no figure, no part results or the line symbol maker is absent.
std::unique_ptr<kShape> MakeLineSymbol(const kLayer& layer, const kShape& axisShape, const kDgmScale& scale,
                                       const SymbolShapeServices& services)
{
  auto axis = services.lineFigure ? services.lineFigure(axisShape) : nullptr;
  if (!axis)
    return nullptr;
  // The reference line spans the layer's and the axis's widths at the axis's end heights.
  const SRect layerBounds = layer.Qry_Bounds();
  const SRect axisBounds = axis->Qry_BoundingRect();
  const std::int32_t left = std::min(layerBounds.left, axisBounds.left);
  const std::int32_t right = std::max(layerBounds.right, axisBounds.right);
  const olLn reference(SPoint(left, axis->Qry_Start().y), SPoint(right, axis->Qry_End().y));
  // Used for members without a repeat text: a straight axis from (0, 0) to (300, 400) gives a
  // spacing of 500.
  const auto defaultSpacing = static_cast<std::int32_t>(std::lround(axis->Qry_Length()));
  std::vector<std::unique_ptr<kShape>> parts;
  for (const auto& member : layer.Qry_Shapes().Qry_Members()) {
    std::unique_ptr<kShape> part;
    // Compared by address, so further lines flagged as axis are treated like ordinary members. An
    // axis without the draw flag yields no part, and a layer holding nothing else makes no symbol.
    if (member.get() == &axisShape) {
      if (member->Qry_Flag(kLineSymbolFlagSet, kLnSymbDrawAxis) != 0)
        part = MakeStretchPart(*member, *axis, reference, services);
    } else if (IsLineShape(*member) && member->Qry_Flag(kLineSymbolFlagSet, kLnSymbStretch) != 0) {
      part = MakeStretchPart(*member, *axis, reference, services);
    } else {
      part = MakeComponent(*member, *axis, scale, defaultSpacing, services);
    }
    if (part)
      parts.push_back(std::move(part));
  }
  if (parts.empty() || !services.makeLineSymbol)
    return nullptr;
  // The axis is moved away last, because every part above is built from it.
  return services.makeLineSymbol(std::move(parts), std::move(axis));
}

// Copied as it is: the line kinds of the symbol subsystem and the text shape.
bool IsCopiedDirectly(const kShape& shape)
{
  return IsOfClassNamed(shape, "kLnTp") || IsOfClassNamed(shape, "kLnParking") || IsOfClassNamed(shape, "kLnSymb") ||
         IsLineShape(shape) || dynamic_cast<const kCfTxt*>(&shape) != nullptr;
}

// Expects finish to be true on entry and only ever clears it. Cleared means that the result keeps
// its own settings instead of taking the layer's in Finish. The order of the tests matters, since
// the first match decides.
std::unique_ptr<kShape> MakeFromLoneShape(const kLayer& layer, const kShape& shape, const SymbolShapeServices& services,
                                          bool& finish)
{
  if (IsCopiedDirectly(shape) || TextUtil::EqualsNoCase(layer.Qry_Property(kPropClass), "TAG")) {
    if (IsLineShape(shape))
      finish = false;
    return shape.Clone();
  }
  if (dynamic_cast<const kRSect*>(&shape) != nullptr)
    return shape.Clone();
  if (IsFormItem(shape)) {
    finish = false;
    return shape.Clone();
  }
  if (const kCfWrap* closed = const_cast<kShape&>(shape).Qry_AsCfWrap()) {
    if (dynamic_cast<const cfCrossWalk*>(closed->Qry_Figure()) != nullptr)
      return shape.Clone();
    if (shape.Qry_Flag(kBlastRadiusFlagSet, kCfWrap::kTextBlastRadius) != 0) {
      auto copy = shape.Clone();
      if (copy) {
        // The layer's settings are copied here because finish is cleared below and Finish will not
        // do it. The flag is set afterwards, so it holds whatever the copy brought along.
        copy->Exec_CopyFrom(layer);
        copy->SetFlag(kBlastRadiusFlagSet, kCfWrap::kTextBlastRadius, true);
      }
      finish = false;
      return copy;
    }
    // Any other closed shape becomes a group even when alone, with label position 0;
    // GroupLabelPosition is not asked.
    return services.makeGroupOfCopies ? services.makeGroupOfCopies(layer.Qry_Shapes(), 0) : nullptr;
  }
  if (dynamic_cast<const kStationLn*>(&shape) != nullptr || IsOfClassNamed(shape, "kStrt"))
    finish = false;
  return shape.Clone();
}

// A prefix in the layer's symbol text wins over the members. Otherwise a member whose text
// position is 5 gives 4, the same value as "@5:", and other positions count as 0.
int GroupLabelPosition(const kLayer& layer)
{
  int position = 0;
  if (LabelPositionPrefix(layer.Qry_Property(kPropSymbolText), position))
    return position;
  for (const auto& member : layer.Qry_Shapes().Qry_Members())
    if (!member->Qry_Property(kPropTxtPosn).empty() && member->Qry_PropertyInt(kPropTxtPosn) == 5)
      return 4;
  return 0;
}

// Runs once on each symbol made. The layer's settings are copied only when finish is set, but
// label, line widths and property clearing apply to every result.
void Finish(kShape& result, const kLayer& layer, const kShape& drawing, const kDgmScale& scale, bool finish,
            const SymbolShapeServices& services)
{
  std::string label = layer.Qry_Property(kPropSymbolText);
  if (finish) {
    result.Exec_CopyFrom(layer);
    WORD profile = 0;
    // The profile is the layer's where it sets one, otherwise the drawing's; when neither has one,
    // the result's profile is left alone.
    if (!layer.Qry_Style().Qry_Profile(profile) && drawing.Qry_Style().Qry_Profile(profile))
      result.Qry_Style().SetProfile(profile);
    // Without a label, a finished symbol must not keep a text component. An unfinished one keeps
    // the text it was cloned with.
    if (label.empty())
      result.Qry_Style().Exec_RemoveText();
  }
  if (!label.empty()) {
    int position = 0;
    // Only the prefix is dropped here; the position itself was used earlier, when a group was
    // made.
    if (LabelPositionPrefix(label, position))
      label.erase(0, 3);
    LOGFONT font{};
    InitDefaultLogFont(font);
    ksText* text = result.Qry_Style().Exec_EnsureText(font, kCentred, kCentred);
    text->SetText(label);
    text->SetHorzAlign(kCentred);
    text->SetVertAlign(kCentred);
    text->SetTextBkColor(viColor(kWhite));
    // Compared after the prefix is cut, so "@1:*DIMENSIONS" matches as well.
    if (TextUtil::EqualsNoCase(label, "*DIMENSIONS") && IsOfClassNamed(result, "kLnSymb") && services.showDimensions)
      services.showDimensions(result);
  }
  if (IsOfClassNamed(result, "kRSymb") && services.recordLineWidths)
    services.recordLineWidths(result, scale);
  // Clears what the copy from the layer or the clone may have carried over. The label is already
  // held in a local string, so emptying the symbol text does not lose it.
  for (WORD number : {kPropDCMode, kPropToolMsg, kPropSymbolText})
    result.SetProperty(number, std::string());
}
}  // namespace
}  // namespace layer_symbol

// Leaves the layer unchanged and gives the caller a new shape. Null for an empty layer, or when
// the needed maker is not installed or makes nothing.
std::unique_ptr<kShape> kLayer::Qry_MakeSymbol(const kDgmScale& scale, const kShape& drawing) const
{
  const auto& members = m_shapes.Qry_Members();
  if (members.empty())
    return nullptr;
  const SymbolShapeServices services = GetSymbolShapeServices();
  const kShape* axis = nullptr;
  bool finish = true;
  std::unique_ptr<kShape> result;
  switch (layer_symbol::DecideKind(members, axis)) {
  case layer_symbol::SymbolKind::Articulated:
    result = layer_symbol::MakeArticulated(members, services);
    break;
  case layer_symbol::SymbolKind::Line:
    result = layer_symbol::MakeLineSymbol(*this, *axis, scale, services);
    break;
  case layer_symbol::SymbolKind::Plain:
    if (members.size() == 1) {
      result = layer_symbol::MakeFromLoneShape(*this, *members.front(), services, finish);
      // On an unnamed layer a lone member keeps its own settings, whatever MakeFromLoneShape
      // decided.
      if (m_name.empty())
        finish = false;
    } else if (services.makeGroupOfCopies) {
      result = services.makeGroupOfCopies(m_shapes, layer_symbol::GroupLabelPosition(*this));
    }
    break;
  }
  if (result)
    layer_symbol::Finish(*result, *this, drawing, scale, finish, services);
  return result;
}

// A lone member is cloned even if it has a text position. Among several, those with one are left
// out, and null results when that leaves nothing.
std::unique_ptr<kShape> kLayer::Qry_MakeDragImage() const
{
  const auto& members = m_shapes.Qry_Members();
  if (members.empty())
    return nullptr;
  if (members.size() == 1)
    return members.front()->Clone();
  std::vector<std::unique_ptr<kShape>> copies;
  for (const auto& member : members)
    if (member->Qry_Property(kPropTxtPosn).empty())
      if (auto copy = member->Clone())
        copies.push_back(std::move(copy));
  if (copies.empty())
    return nullptr;
  return MakeSymbolOfShapes(std::move(copies));
}
