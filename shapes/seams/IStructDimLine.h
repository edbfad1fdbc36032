#pragma once
// A dimension line of a structure as the structure sees it: a line shape from one point to another
// that carries the ids of the wall it measures and of the two ends' tags (properties 39, 40, 41),
// a key, a unique flag, an exterior mark its classification sets, a label it lays out for screen
// or print and places where it fits among other lines, and a drawn mark its exclusive-or painting
// keeps. The line shapes install the maker; until then a structure has no dimension lines.

#include "afx/WinTypes.h"
#include "core/seams/ServiceSlot.h"
#include "geometry/SPoint.h"
#include "geometry/figures/olLn.h"
#include "shapes/seams/IDragDimLine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class kShape;
class SDC;

class IStructDimLine : public IDragDimLine {
public:
  // Properties of the line shape.
  static constexpr WORD kWallId = 39;
  static constexpr WORD kWallIdInt1 = 40;
  static constexpr WORD kWallIdInt2 = 41;
  // The flag of the line's own flag word: its key occurs once among the structure's lines.
  static constexpr DWORD kUniqueFlag = 0x10;

  // The line as a shape: its properties, flags, export painting and invalidation rectangle.
  virtual kShape& Qry_Shape() = 0;
  virtual std::unique_ptr<IStructDimLine> Clone() const = 0;
  // dimensionKey: lines with equal keys measure the same thing.
  virtual const std::string& Qry_Key() const = 0;
  virtual void SetKey(const std::string& key) = 0;
  // outsideFlag: set when a ray from the line's middle, square to it, of half its length plus the
  // probe length, crosses none of the reference lines on one side or the other.
  virtual void Exec_TestOutside(const std::vector<olLn>& referenceLines, double probeLength) = 0;
  virtual bool Qry_Outside() const = 0;
  // Measures the label for the screen (PlaceLabel) or for the context's own output
  // (LayoutRotatedLabel).
  virtual void PlaceLabel(SDC& dc) = 0;
  virtual void LayoutRotatedLabel(SDC& dc) = 0;
  // Whether the label finds a free spot among the other lines, on screen or on paper; moves it there.
  virtual bool FindFreeLabelSpot(const std::vector<IStructDimLine*>& others) = 0;
  virtual bool FindFreeRotatedLabelSpot(const std::vector<IStructDimLine*>& others) = 0;
  // labelDrawn: the line is shown in exclusive-or feedback.
  virtual bool Qry_LabelDrawn() const = 0;
  virtual void SetLabelDrawn(bool drawn) = 0;
};

struct StructDimLineServices {
  // A dimension line from start to end, owned by the caller.
  std::function<std::unique_ptr<IStructDimLine>(const SPoint& start, const SPoint& end)> make;
};

inline ServiceSlot<StructDimLineServices> g_structDimLines;
