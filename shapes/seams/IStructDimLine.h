#pragma once
// A dimension line of a structure as the structure sees it: a line shape from one point to another
// that carries the ids of the wall it measures and of the two ends' tags (properties 39, 40, 41),
// a key, a unique flag, an exterior mark its classification sets, a label it lays out for screen
// or print and places where it fits among other lines, and a drawn mark its exclusive-or painting
// keeps. The line shapes install the maker; until then a structure has no dimension lines.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SQuad.h"
#include "geometry/SRect.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/IDragDimLine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class kShape;
class SDC;

// What of the structure a label keeps clear of, in world units.
struct StructDimLineObstacles {
  std::vector<olLn> walls;
  // The door lines of the hinged doors (kinds 1 and 2).
  std::vector<olLn> doors;
  // The structure's extra handle point, when it has one.
  std::optional<SPoint> handle;
  // The structure's name as laid out: its anchor, width and corners; absent without a name.
  bool hasName = false;
  SPoint nameAnchor;
  double nameWidth = 0.0;
  SQuad nameQuad;
};

class IStructDimLine : public IDragDimLine {
public:
  // Properties of the line shape.
  static constexpr WORD kWallId = 39;
  static constexpr WORD kWallIdInt1 = 40;
  static constexpr WORD kWallIdInt2 = 41;
  // The flag of the line's own flag word: its key occurs once among the structure's lines.
  static constexpr DWORD kUniqueFlag = 0x10;

  // The line as a shape: its properties, flags, export painting and invalidation rectangle.
  virtual kShape& Qry_LineShape() = 0;
  virtual std::unique_ptr<IStructDimLine> CloneLine() const = 0;
  // dimensionKey: lines with equal keys measure the same thing.
  virtual const std::string& Qry_Key() const = 0;
  virtual void SetKey(const std::string& key) = 0;
  // The line's ends and its label's rectangle and corners, in world units.
  virtual SPoint Qry_Start() const = 0;
  virtual SPoint Qry_End() const = 0;
  virtual const SRect& Qry_LabelRect() const = 0;
  virtual const SQuad& Qry_LabelCorners() const = 0;
  // outsideFlag: set when a ray from the line's middle, square to it, of half its length plus the
  // probe length, crosses none of the wall lines on one side or the other.
  virtual void Exec_TestOutside(const std::vector<olLn>& wallLines, double probeLength) = 0;
  virtual bool Qry_Outside() const = 0;
  // Measures the label for the screen (PlaceLabel) or for the context's own output
  // (LayoutRotatedLabel).
  virtual void PlaceLabel(SDC& dc) = 0;
  virtual void LayoutRotatedLabel(SDC& dc) = 0;
  // Whether the label finds a free spot among the lines (this one among them is skipped) and the
  // structure's walls, doors, handle and name, on screen or on paper; moves it there.
  virtual bool FindFreeLabelSpot(const std::vector<IStructDimLine*>& lines,
                                 const StructDimLineObstacles& obstacles) = 0;
  virtual bool FindFreeRotatedLabelSpot(const std::vector<IStructDimLine*>& lines,
                                        const StructDimLineObstacles& obstacles) = 0;
  // labelDrawn: the line is shown in exclusive-or feedback.
  virtual bool Qry_LabelDrawn() const = 0;
  virtual void SetLabelDrawn(bool drawn) = 0;
};

struct StructDimLineServices {
  // A dimension line from start to end, owned by the caller.
  std::function<std::unique_ptr<IStructDimLine>(const SPoint& start, const SPoint& end)> make;
};

// Installs the services and returns the ones they replace.
StructDimLineServices SetStructDimLineServices(StructDimLineServices services);
// The installed services; empty while none are.
StructDimLineServices GetStructDimLineServices();
// Whether a dimension line maker is installed.
bool CanMakeStructDimLines();
// A dimension line from start to end; null while no maker is installed.
std::unique_ptr<IStructDimLine> MakeStructDimLine(const SPoint& start, const SPoint& end);
