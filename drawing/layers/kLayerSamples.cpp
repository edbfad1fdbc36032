// The layer console's sample objects: one object of a shape kind (ten symbols for "*star"), made
// with fixed geometry and added to the layer unselected, outside the undo history. Kinds whose
// subsystem has not installed its maker are not made.

#include "afx/TextUtil.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfSq.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/stations/kStationLn.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace layer_samples {
// The style profile of the compound samples.
constexpr WORD kSampleProfile = 100;

constexpr std::int32_t kStarSide = 1000;
constexpr std::int32_t kStarStep = 1000;
constexpr double kOctagonStart = 0.39269908169872414;  // pi / 8
constexpr std::int32_t kLassoSide = 1000;
constexpr std::int32_t kJointRadius = 50;
// The band of the form row sample: a page width, one row high.
const SRect kRowSampleBand(0, 500, 8000, 0);
constexpr std::int32_t kFieldPointAt = 500;

// One figure of the "*star" row: a star of n points, or a regular polygon of n corners whose first
// corner lies at the start angle.
struct StarFigure {
  bool star;
  int corners;
  double startAngle;
};
constexpr StarFigure kStarFigures[] = {{true, 3, 0.0},  {true, 4, 0.0},           {true, 5, 0.0},  {true, 6, 0.0},
                                       {true, 7, 0.0},  {true, 8, 0.0},           {false, 3, 0.0}, {false, 4, 0.0},
                                       {false, 5, 0.0}, {false, 8, kOctagonStart}};

// The arm of "*Body": four parts overlapping on a diagonal, each named, and the joints that link
// them at the parts' far corners.
struct BodyPart {
  SRect rect;
  const char* name;
};
constexpr BodyPart kBodyParts[] = {{SRect(0, 0, 1000, 1000), "Primary"},
                                   {SRect(900, 900, 1900, 1900), "ArmUpperR"},
                                   {SRect(1800, 1800, 2800, 2800), "ArmLowerR"},
                                   {SRect(2700, 2700, 3700, 3700), "HandR"}};
struct BodyJoint {
  SPoint centre;
  const char* first;
  const char* second;  // null: the joint ends the chain
};
constexpr BodyJoint kBodyJoints[] = {{SPoint(900, 900), "Primary", "ArmUpperR"},
                                     {SPoint(1900, 1900), "ArmUpperR", "ArmLowerR"},
                                     {SPoint(2800, 2800), "ArmLowerR", "HandR"},
                                     {SPoint(3700, 3700), "HandR", nullptr}};

// Ten symbols, each wrapping one figure in a square that moves along the diagonal; none without the
// symbol maker.
std::vector<std::unique_ptr<kShape>> Stars()
{
  std::vector<std::unique_ptr<kShape>> symbols;
  std::int32_t offset = 0;
  for (const StarFigure& figure : kStarFigures) {
    const cfSq square(SPoint(offset, offset), kStarSide, 0.0);
    std::unique_ptr<closedFigure> outline =
        figure.star ? square.Qry_Star(figure.corners) : square.Qry_RegularPolygon(figure.corners, figure.startAngle);
    if (outline != nullptr)
      if (std::unique_ptr<kShape> symbol = MakeSymbolOf(std::make_unique<kCfWrap>(std::move(outline))))
        symbols.push_back(std::move(symbol));
    offset += kStarStep;
  }
  return symbols;
}

// A structure of two parallel walls; null without the structure makers.
std::unique_ptr<kShape> Structure()
{
  std::vector<std::unique_ptr<kShape>> walls;
  for (const auto& [from, to] :
       {std::pair(SPoint(0, 0), SPoint(8000, 0)), std::pair(SPoint(0, 6000), SPoint(8000, 6000))})
    if (std::unique_ptr<kShape> wall = MakeFamilyWall(from, to))
      walls.push_back(std::move(wall));
  std::unique_ptr<kShape> structure = walls.size() == 2 ? MakeFamilyStructure(std::move(walls)) : nullptr;
  if (structure != nullptr)
    structure->Qry_Style().SetProfile(kSampleProfile);
  return structure;
}

// A circuit of two parallel wires; null without the circuit maker.
std::unique_ptr<kShape> Circuit()
{
  return MakeFamilyCircuit({{SPoint(0, 0), SPoint(8000, 0)}, {SPoint(0, 6000), SPoint(8000, 6000)}}, kSampleProfile);
}

// A form layout of two horizontal lines and the vertical line at their left ends; null without the
// form layout maker.
std::unique_ptr<kShape> FormLayout()
{
  return MakeFamilyFormLayout(
      {{SPoint(0, 0), SPoint(8000, 0)}, {SPoint(0, 6000), SPoint(8000, 6000)}, {SPoint(0, 0), SPoint(0, 6000)}},
      kSampleProfile);
}

// The articulated arm; null without the articulated symbol maker.
std::unique_ptr<kShape> Body()
{
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  if (!symbols.makeArticulated)
    return nullptr;
  std::vector<std::unique_ptr<kShape>> pieces;
  for (const BodyPart& part : kBodyParts) {
    auto shape = std::make_unique<kCfWrap>(part.rect);
    shape->SetProperty(kPropArticName, part.name);
    pieces.push_back(std::move(shape));
  }
  for (const BodyJoint& joint : kBodyJoints) {
    auto shape = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(joint.centre, kJointRadius));
    shape->SetProperty(kPropArticConn1, joint.first);
    if (joint.second != nullptr)
      shape->SetProperty(kPropArticConn2, joint.second);
    pieces.push_back(std::move(shape));
  }
  return symbols.makeArticulated(std::move(pieces));
}

std::unique_ptr<kShape> Lasso()
{
  return std::make_unique<kLasso>(std::make_unique<cfRect>(SPoint(0, 0), kLassoSide, kLassoSide, 0.0));
}

std::unique_ptr<kShape> StationLine()
{
  return std::make_unique<kStationLn>(SPoint(0, 0), 0.0, 0.0);
}

// A form item of the class over the rectangle with the name; null without the form item maker.
std::unique_ptr<kShape> FormItem(const char* className, const SRect& rect, const char* name)
{
  return MakeToolFormItem(className, rect, name);
}

// The text box sample is spell-checked (flag set 6, 0x2000).
std::unique_ptr<kShape> TextBox()
{
  constexpr int kItemFlagSet = 6;
  constexpr DWORD kSpellCheck = 0x2000;
  std::unique_ptr<kShape> text = FormItem("fiText", SRect(0, 0, 1440, -250), "text1");
  if (text != nullptr)
    text->SetFlag(kItemFlagSet, kSpellCheck, true);
  return text;
}

// A field-measurement point; null without its maker.
std::unique_ptr<kShape> FieldPoint()
{
  return MakeToolFieldPoint(SPoint(kFieldPointAt, kFieldPointAt));
}

// A reference point at the origin; null without its maker.
std::unique_ptr<kShape> ReferencePoint()
{
  return MakeToolReferencePoint(SPoint(0, 0));
}

// A triangulation net with two reference points and a marker point; null without its maker.
std::unique_ptr<kShape> TriangulationNet()
{
  return MakeToolSampleNet();
}

// A crater whose rim is 5000 across about the origin, with a depth of 2500; null without its maker.
std::unique_ptr<kShape> Crater()
{
  constexpr std::int32_t kCraterHalfSide = 2500;
  constexpr double kCraterDepth = 2500.0;
  return MakeToolCrater(SRect(-kCraterHalfSide, kCraterHalfSide, kCraterHalfSide, -kCraterHalfSide), kCraterDepth);
}

// The sample commands whose objects can be made here, each with its maker.
struct Sample {
  std::string_view text;
  std::function<std::vector<std::unique_ptr<kShape>>()> make;
};

std::vector<std::unique_ptr<kShape>> One(std::unique_ptr<kShape> shape)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  if (shape != nullptr)
    shapes.push_back(std::move(shape));
  return shapes;
}

const Sample kSamples[] = {
    {"*star", Stars},
    {"*Struct", [] { return One(Structure()); }},
    {"*Body", [] { return One(Body()); }},
    {"*Lasso", [] { return One(Lasso()); }},
    {"*StationLine", [] { return One(StationLine()); }},
    {"*fiFormRow", [] { return One(FormItem("fiFormRow", kRowSampleBand, "RowManager")); }},
    {"*fiText", [] { return One(TextBox()); }},
    {"*fiCBox", [] { return One(FormItem("fiCBox", SRect(0, 0, 1440, -1440), "cbox1")); }},
    {"*fiCombo", [] { return One(FormItem("fiCombo", SRect(0, 0, 14400, -14400), "Combo1")); }},
    {"*fiBtn", [] { return One(FormItem("fiBtn", SRect(0, 0, 14400, -14400), "Btn")); }},
    {"*fiLtSeq", [] { return One(FormItem("fiLtSeq", SRect(0, 0, 14400, -14400), "LtSeq1")); }},
    {"*fiHighlightRgn", [] { return One(FormItem("fiHighlightRgn", SRect(0, 0, 1440, -250), "item")); }},
    {"*fiEvidLink", [] { return One(FormItem("fiEvidLink", SRect(0, 0, 14400, -14400), "EvidLink1")); }},
    {"*FmPt", [] { return One(FieldPoint()); }},
    {"*krefpt", [] { return One(ReferencePoint()); }},
    {"*ktriangnet", [] { return One(TriangulationNet()); }},
    {"*Circuit", [] { return One(Circuit()); }},
    {"*kFormLayout", [] { return One(FormLayout()); }},
    {"*kcrater", [] { return One(Crater()); }},
};
}  // namespace layer_samples

bool kLayer::Exec_AddSample(const std::string& text, SRect& added)
{
  using namespace layer_samples;
  for (const Sample& sample : kSamples) {
    if (!TextUtil::EqualsNoCase(text, sample.text))
      continue;
    std::vector<std::unique_ptr<kShape>> shapes = sample.make();
    bool first = true;
    for (std::unique_ptr<kShape>& shape : shapes) {
      const SRect bounds = shape->Qry_Bounds();
      added = first ? bounds : UnionWorldRect(added, bounds);
      first = false;
      // Adding gives the object the layer's style.
      Exec_AddShape(std::move(shape), false);
    }
    return !shapes.empty();
  }
  return false;
}
