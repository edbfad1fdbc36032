#pragma once
// What a free stripe shape needs of the outline stripe it owns: the pattern-list editing, the
// boundary grips and the base line. The street subsystem implements it with its stripe figure and
// fills the slot that makes one at start-up; until then no stripe figure can be made.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/figures/figure/kFigure.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class FigureDrawContext;
class kDgmScale;
class outlineFigure;

class IStripeFigure {
public:
  // The handle kind of a boundary between two patterns.
  static constexpr int kBoundaryHandle = 12;

  virtual ~IStripeFigure() = default;

  // Replaces the base line (taking it over; null changes nothing) and rebuilds the edges.
  virtual void SetBase(std::unique_ptr<outlineFigure> figure) = 0;
  virtual const outlineFigure* Qry_Base() const = 0;
  virtual void RebuildEdges() = 0;
  virtual std::size_t Qry_PatternCount() const = 0;
  // n patterns of equal shares (0 counts as 1); fewer keep the first ones.
  virtual void SetPatternCount(int count) = 0;
  // The pattern at the index takes the next kind of the cycle, initialised for the scale.
  virtual void CyclePattern(int index, const kDgmScale& scale) = 0;
  // The pattern in force at the point (a boundary point belongs to the earlier pattern) takes the
  // kind the keyword names; a keyword naming none changes nothing.
  virtual void SetPatternByName(std::string_view keyword, const SPoint& point, const kDgmScale& scale) = 0;
  virtual void SetPatternKindAt(WORD kind, const SPoint& point, const kDgmScale& scale) = 0;
  // The pattern in force at the point splits there.
  virtual void SplitPatternAt(const SPoint& point) = 0;
  // The patterns at the point get the width, every other pattern becomes invisible.
  virtual void IsolatePatternAt(const SPoint& point, std::int16_t width) = 0;
  virtual void SetDashLength(double length) = 0;
  virtual void SetGapLength(double length) = 0;
  // The stretch between the two points carries a new pattern of the kind.
  virtual void ApplyPatternToRange(const SPoint& first, const SPoint& second, WORD kind, const kDgmScale& scale) = 0;
  // Moves boundary `index` from where a drag began to where it ended.
  virtual void MovePatternBoundary(int index, const SPoint& oldPoint, const SPoint& newPoint) = 0;
  // The kind in force at the point (a boundary point belongs to the later pattern).
  virtual WORD Qry_KindAtPoint(const SPoint& point) const = 0;
  // "_dash_=%d; _gap_=%d" of the largest dash and gap of the dashed kinds.
  virtual std::string Qry_DashGapText() const = 0;
  virtual bool HasVisiblePattern() const = 0;
  // The boundary lying exactly at the point: kind kBoundaryHandle and its index.
  virtual bool Qry_BoundaryAt(const SPoint& point, int& kind, int& index) const = 0;
  // A split grip at every boundary.
  virtual void Qry_BoundaryHandles(const FigureDrawContext& dc, HandleList& handles) const = 0;
  virtual void DrawBoundaryHandle(FigureDrawContext& dc, int index) const = 0;
};

struct StripeFigures {
  // A stripe figure over the base line, with the default pattern.
  std::function<std::unique_ptr<outlineFigure>(std::unique_ptr<outlineFigure> base)> make;
};

// Installs the services and returns the ones they replace.
StripeFigures SetStripeFigures(StripeFigures services);
// The installed services; empty while none are.
StripeFigures GetStripeFigures();
// A stripe figure over the base line from the installed maker; null while none is installed.
std::unique_ptr<outlineFigure> MakeStripeFigure(std::unique_ptr<outlineFigure> base);
