#pragma once
// The shapes of later subsystems that the layer's drawing tools make (kLnWrap, kLnTp, kLnParking,
// kStrt, kFrStrp, kCallout, kCrater, kRSymb, scStructure, kFMPt) and the
// form items of the layer console's samples. Their subsystems install these at start-up;
// until then a tool whose shape cannot be made arms nothing.

#include "afx/WinTypes.h"
#include "core/seams/module/ServiceSlot.h"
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

struct ToolShapeServices {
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
  // A street of that many travel lanes of the width, with shoulders of the width when asked (kStrt).
  std::function<std::unique_ptr<kShape>(int lanes, std::int32_t laneWidth, bool shoulders, std::int32_t shoulderWidth)>
      makeStreet;
  // A free stripe over the poly-arc (kFrStrp).
  std::function<std::unique_ptr<kShape>(std::unique_ptr<olPolyArc> path)> makeStripe;
  // A callout around the straight line (kCallout).
  std::function<std::unique_ptr<kShape>(std::unique_ptr<olLn> line)> makeCallout;
  // Whether the shape is a callout; its flag byte and its integer size value.
  std::function<bool(const kShape& shape)> isCallout;
  std::function<void(kShape& callout, BYTE flag)> setCalloutFlag;
  std::function<std::int32_t(const kShape& callout)> calloutSize;
  std::function<void(kShape& callout, std::int32_t size)> setCalloutSize;
  // A blast crater whose rim fills the rectangle, with a depth line of the depth (kCrater).
  std::function<std::unique_ptr<kShape>(const SRect& rect, double depth)> makeCrater;
  // A symbol holding the one shape (kRSymb::kRSymb(kShape*)).
  std::function<std::unique_ptr<kShape>(std::unique_ptr<kShape> shape)> makeSymbolOf;
  // A field-measurement point at the position with a plus in a circle (kFMPt).
  std::function<std::unique_ptr<kShape>(const SPoint& position)> makeFieldPoint;
  // A reference point at the position (kRefPt), and the triangulation sample: reference points at
  // (0, 0) and (5000, 5000) in a net with one marker point "A" 5 m from each (kTriangNet).
  std::function<std::unique_ptr<kShape>(const SPoint& position)> makeReferencePoint;
  std::function<std::unique_ptr<kShape>()> makeSampleNet;
  // A new structure for the walls tool (scStructure).
  std::function<std::unique_ptr<kShape>()> makeStructure;
  // A form item of the registered kind named by the class name over the rectangle, with that Name
  // (17); null for a name that is no form item kind.
  std::function<std::unique_ptr<kShape>(const std::string& className, const SRect& rect, const std::string& name)>
      makeFormItem;
};

inline ServiceSlot<ToolShapeServices> g_toolShapes;
