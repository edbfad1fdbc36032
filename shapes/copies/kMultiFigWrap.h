#pragma once
// A shape made of copies of one prototype figure laid out along a path: repeated at a spacing, a
// mark at one or both ends (the far one mirrored), one copy at a distance, or a poly-arc pattern
// bent along a curved path. Line symbols are made of such shapes and lay them out along their own
// line whenever it changes.
//
// Spacing: above 0 a copy every spacing units from the anchor's distance on; 0 one copy at the
// anchor's distance; -1 one there and a mirrored one as far from the end; any other negative value
// one as far from the end only.
//
// Only the prototype and the placement are stored: a loaded shape has no copies and zero bounds
// until its line symbol lays it out.

#include "geometry/figures/figure/FigureList.h"
#include "shapes/copies/kLnConn.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>
#include <vector>

class olArc;
class outlineFigure;

class kMultiFigWrap : public kShape {
  DECLARE_SERIAL(kMultiFigWrap)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr std::int32_t kNewSpacing = 1000;
  static constexpr std::int32_t kBothEnds = -1;

  // No prototype, anchor (0, 0), spacing 1000, no copies.
  kMultiFigWrap();
  // A clone of the prototype, turned around when it is an open figure drawn right to left, laid
  // out along the path.
  kMultiFigWrap(const kFigure& prototype, const outlineFigure& path, std::int32_t position, std::int32_t offset,
                std::int32_t spacing);
  // Clones the prototype and every copy; the anchor, spacing, both rectangles and the attributes.
  kMultiFigWrap(const kMultiFigWrap& other);
  // As the copy, but the prototype is replaced only when the other has one and the paint bounds
  // become zero.
  kMultiFigWrap& operator=(const kMultiFigWrap& other);
  ~kMultiFigWrap() override;

  // Schema byte 1, the kShape part, the anchor's kLnConn form, the prototype as an object (read back
  // as any kind of kFigure), the spacing (32-bit). Loading drops the copies and zeroes both bounds.
  void Serialize(CArchive& ar) override;
  // The shape keeps no geometry of its own.
  void SerializeContents(CArchive& ar) override;

  // Lays the copies out along the path anew.
  void Exec_Layout(const outlineFigure& path);
  // Appends the segments of every laid-out open figure, from the first copy on, or from the last
  // with each copy reversed.
  void Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const;
  // The top (at least 0) and bottom (at most 0) of a prototype clone centred on the anchor's point
  // of a horizontal test line; both 0 without a prototype.
  void Qry_SideExtents(std::int32_t& above, std::int32_t& below) const;
  // The top and bottom, widened by half the line width, of a prototype clone centred at the
  // anchor's offset halfway along the line; 0 without a clone.
  int Qry_ExtentAtMid(const outlineFigure& line, std::int32_t& top, std::int32_t& bottom) const;
  // The greatest top (least bottom) of the copies over the open x range, widened by half the line
  // width; false when no copy overlaps it.
  bool Qry_HighestTopInRange(std::int32_t x0, std::int32_t x1, std::int32_t& result) const;
  bool Qry_LowestBottomInRange(std::int32_t x0, std::int32_t x1, std::int32_t& result) const;
  // Moves the pattern to the line's other side: the prototype mirrored about the horizontal line
  // through its centre less the anchor's offset, the offset negated.
  void Exec_FlipSide();
  // Widens the pattern across the line: the anchor's offset times the ratio (an exact half rounded
  // away from zero) and the prototype scaled by the ratio across, 1 along; the copies wait for the
  // next layout.
  void Exec_ScaleAcross(double ratio);

  // The copies follow; the prototype and the anchor stay.
  void Exec_Transform(const SMatrix& matrix) override;
  // Scales the style, the prototype, the anchor and a positive spacing; the copies wait for the next
  // layout.
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  // Every copy under the shape's style; remembers the copies' drawing bounds.
  void Draw(SDC& dc) override;
  void Exec_ResetHandles() override;
  SRect Qry_Bounds() const override { return m_bounds; }
  // The remembered drawing bounds for flag 0 when there are some, else computed now.
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  // Inside a copy (unless the style has no fill), or within the tolerance, raised to at least half
  // the line width plus 1, of one.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  // 0 inside a copy (unless the style has no fill); else the nearest copy's distance less half the
  // line width plus 1, not below 0.
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  // A symbol of the copies' own shapes with this shape's attributes; null when no copy makes a
  // shape or no symbol maker is registered. The shape is unchanged.
  std::unique_ptr<kShape> Exec_Explode() override;

  const kFigure* Qry_Prototype() const { return m_prototype.get(); }
  const kLnConn& Qry_Anchor() const { return m_anchor; }
  std::int32_t Qry_Spacing() const { return m_spacing; }
  const FigureList& Qry_Figures() const { return m_figures; }

private:
  // Appends a prototype clone centred at the distance along the path and turned with it, mirrored
  // first about its own centre when asked; nothing when the clone fails.
  void PlaceCopy(const outlineFigure& path, std::int64_t distance, bool mirrored);
  void PlaceCopy(const outlineFigure& path, std::unique_ptr<kFigure> clone, std::int64_t distance, bool mirrored);
  // Repeats a poly-arc prototype along the path, each segment mapped point by point.
  void LayoutBent(const outlineFigure& path, std::int64_t wholeLength);
  // A prototype clone centred on the path's point at the distance with the offset; null without.
  std::unique_ptr<kFigure> Qry_CentredClone(const outlineFigure& path, std::int64_t distance,
                                            std::int32_t offset) const;
  std::int32_t Qry_HalfLineWidth() const;
  void RecomputeBounds();

  std::unique_ptr<kFigure> m_prototype;
  kLnConn m_anchor;
  std::int32_t m_spacing = kNewSpacing;
  FigureList m_figures;
  SRect m_bounds;
  // Set by drawing, all zero while unset.
  SRect m_paintBounds;
};
