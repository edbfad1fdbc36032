#pragma once
// The shapes of later subsystems that the layer's drawing tools make (kLnWrap, kLnTp, kLnParking,
// kStrt, kFrStrp, kCallout, kCrater, kRSymb, scStructure, kFMPt) and the
// form items of the layer console's samples. Each subsystem installs its own makers at start-up, in
// any order; until then a tool whose shape cannot be made arms nothing and every maker here answers
// null.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class kShape;
class olLn;
class olPolyArc;
class outlineFigure;

// The line shapes' makers (installed by the line shapes).
struct LineToolShapes {
  // A line shape adopting the figure (kLnWrap::kLnWrap(outlineFigure*)).
  std::function<std::unique_ptr<kShape>(std::unique_ptr<outlineFigure> figure)> makeLine;
  // Replaces a line shape's figure by the given one (kLnWrap::SetFigure).
  std::function<void(kShape& line, std::unique_ptr<outlineFigure> figure)> setLineFigure;
  // A measuring tape line between the points (kLnTp).
  std::function<std::unique_ptr<kShape>(const SPoint& start, const SPoint& end)> makeTape;
  // A parking stall line between the points with the stall width and length (kLnParking).
  std::function<std::unique_ptr<kShape>(const SPoint& start, const SPoint& end, std::int32_t stallWidth,
                                        std::int32_t stallLength)>
      makeParking;
  // A free stripe over the poly-arc (kFrStrp).
  std::function<std::unique_ptr<kShape>(std::unique_ptr<olPolyArc> path)> makeStripe;
};

// The callout's maker and the tools' view of its arrowhead (installed by the callouts).
struct CalloutToolShapes {
  // A callout around the straight line (kCallout).
  std::function<std::unique_ptr<kShape>(std::unique_ptr<olLn> line)> makeCallout;
  // Whether the shape is a callout; its flag byte and its integer size value.
  std::function<bool(const kShape& shape)> isCallout;
  std::function<void(kShape& callout, BYTE flag)> setCalloutFlag;
  std::function<std::int32_t(const kShape& callout)> calloutSize;
  std::function<void(kShape& callout, std::int32_t size)> setCalloutSize;
};

// The field-measurement shapes' makers (installed by the field measurements).
struct FieldToolShapes {
  // A field-measurement point at the position with a plus in a circle (kFMPt).
  std::function<std::unique_ptr<kShape>(const SPoint& position)> makeFieldPoint;
  // A reference point at the position (kRefPt), and the triangulation sample: reference points at
  // (0, 0) and (5000, 5000) in a net with one marker point "A" 5 m from each (kTriangNet).
  std::function<std::unique_ptr<kShape>(const SPoint& position)> makeReferencePoint;
  std::function<std::unique_ptr<kShape>()> makeSampleNet;
};

// A street of that many travel lanes of the width, with shoulders of the width when asked (kStrt;
// installed by the streets).
using StreetToolMaker = std::function<std::unique_ptr<kShape>(int lanes, std::int32_t laneWidth, bool shoulders,
                                                              std::int32_t shoulderWidth)>;
// A blast crater whose rim fills the rectangle, with a depth line of the depth (kCrater; installed by
// the craters).
using CraterToolMaker = std::function<std::unique_ptr<kShape>(const SRect& rect, double depth)>;
// A symbol holding the one shape (kRSymb::kRSymb(kShape*); installed by the symbol shapes).
using SymbolOfMaker = std::function<std::unique_ptr<kShape>(std::unique_ptr<kShape> shape)>;
// A new structure for the walls tool (scStructure; installed by the structures).
using StructureToolMaker = std::function<std::unique_ptr<kShape>()>;
// A form item of the registered kind named by the class name over the rectangle, with that Name
// (17); null for a name that is no form item kind (installed by the forms).
using FormItemToolMaker =
    std::function<std::unique_ptr<kShape>(const std::string& className, const SRect& rect, const std::string& name)>;

// Each installs its makers and returns the ones they replace; each Get reads what is installed.
LineToolShapes InstallLineToolShapes(LineToolShapes shapes);
LineToolShapes GetLineToolShapes();
CalloutToolShapes InstallCalloutToolShapes(CalloutToolShapes shapes);
CalloutToolShapes GetCalloutToolShapes();
FieldToolShapes InstallFieldToolShapes(FieldToolShapes shapes);
FieldToolShapes GetFieldToolShapes();
StreetToolMaker InstallStreetToolMaker(StreetToolMaker maker);
StreetToolMaker GetStreetToolMaker();
CraterToolMaker InstallCraterToolMaker(CraterToolMaker maker);
CraterToolMaker GetCraterToolMaker();
SymbolOfMaker InstallSymbolOfMaker(SymbolOfMaker maker);
SymbolOfMaker GetSymbolOfMaker();
StructureToolMaker InstallStructureToolMaker(StructureToolMaker maker);
StructureToolMaker GetStructureToolMaker();
FormItemToolMaker InstallFormItemToolMaker(FormItemToolMaker maker);
FormItemToolMaker GetFormItemToolMaker();

// The installed makers' shapes; null while the maker is not installed.
std::unique_ptr<kShape> MakeToolLine(std::unique_ptr<outlineFigure> figure);
std::unique_ptr<kShape> MakeToolTape(const SPoint& start, const SPoint& end);
std::unique_ptr<kShape> MakeToolParking(const SPoint& start, const SPoint& end, std::int32_t stallWidth,
                                        std::int32_t stallLength);
std::unique_ptr<kShape> MakeToolStripe(std::unique_ptr<olPolyArc> path);
std::unique_ptr<kShape> MakeToolCallout(std::unique_ptr<olLn> line);
std::unique_ptr<kShape> MakeToolFieldPoint(const SPoint& position);
std::unique_ptr<kShape> MakeToolReferencePoint(const SPoint& position);
std::unique_ptr<kShape> MakeToolSampleNet();
std::unique_ptr<kShape> MakeToolStreet(int lanes, std::int32_t laneWidth, bool shoulders, std::int32_t shoulderWidth);
std::unique_ptr<kShape> MakeToolCrater(const SRect& rect, double depth);
std::unique_ptr<kShape> MakeSymbolOf(std::unique_ptr<kShape> shape);
std::unique_ptr<kShape> MakeToolStructure();
std::unique_ptr<kShape> MakeToolFormItem(const std::string& className, const SRect& rect, const std::string& name);

// A line shape's figure and a callout's arrowhead; nothing, false and 0 while the line shapes or the
// callouts are not installed.
void SetToolLineFigure(kShape& line, std::unique_ptr<outlineFigure> figure);
bool IsToolCallout(const kShape& shape);
void SetToolCalloutFlag(kShape& callout, BYTE flag);
std::int32_t ToolCalloutSize(const kShape& callout);
void SetToolCalloutSize(kShape& callout, std::int32_t size);
