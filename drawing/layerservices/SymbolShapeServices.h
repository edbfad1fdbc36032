#pragma once
// What a layer needs of the symbol and line shapes (subsystem 9) to turn its members into one
// symbol: the line figure of a line shape, the articulated symbol, the line symbol with its line
// parts, and the symbol group made of copies (a group that takes shapes over is MakeSymbolOfShapes'). The symbol
// shapes' subsystem installs these at start-up; until then no symbol of those kinds is made and a line shape has no
// line figure.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class kDgmScale;
class kDrawing;
class kShape;
class kShapeColl;
class outlineFigure;

struct SymbolShapeServices {
  // A copy of the line shape's line figure; null when it has none.
  std::function<std::unique_ptr<outlineFigure>(const kShape& line)> lineFigure;
  // An articulated symbol (kArtic) of the parts and joints, in that order.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> parts)> makeArticulated;
  // A line part (kLnShadow) following the line shape at the signed perpendicular offset.
  std::function<std::unique_ptr<kShape>(const kShape& line, std::int32_t offset)> makeLineShadow;
  // A line symbol (kLnSymb) that takes over the parts and the axis figure.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> parts,
                                        std::unique_ptr<outlineFigure> axis)>
      makeLineSymbol;
  // Switches a line symbol's dimensions on.
  std::function<void(kShape& lineSymbol)> showDimensions;
  // A symbol group (kRSymb) of copies of the collection's shapes with its label at the position
  // (0 to 4).
  std::function<std::unique_ptr<kShape>(const kShapeColl& shapes, int labelPosition)> makeGroupOfCopies;
  // A symbol group stores its line widths in world units for the scale (property 6).
  std::function<void(kShape& group, const kDgmScale& scale)> recordLineWidths;
  // Fills a symbol group and its members white (kRSymb::Exec_FillWhite).
  std::function<void(kShape& group)> fillWhite;
  // A line shape (kLnWrap) around a new arc figure from the start to the end with the flag and the
  // centre.
  std::function<std::unique_ptr<kShape>(const SPoint& start, const SPoint& end, bool flag, const SPoint& centre)>
      makeArcLine;
  // The new line takes the drawing's and the layer's styles, a text style along the layer and the
  // drawing's pick tolerance (kLnWrap::Exec_MakeDimensionLine).
  std::function<void(kShape& line, kDrawing& drawing, DWORD layerId)> setupLineInLayer;
  // A link symbol (kLinkSymb) showing a copy of the symbol group, carrying the link text.
  std::function<std::unique_ptr<kShape>(const kShape& group, const std::string& linkText)> makeLinkSymbol;
};

// Installs the services and returns the ones they replace.
SymbolShapeServices SetSymbolShapeServices(SymbolShapeServices services);
SymbolShapeServices GetSymbolShapeServices();
