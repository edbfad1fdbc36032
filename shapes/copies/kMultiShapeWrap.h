#pragma once
// A shape made of copies of one prototype shape set along a path: repeated at a spacing, one at each
// end of the path (the far one mirrored), one at its end, or one at a given distance. Line symbols
// own one and build it over their own line. The group draws, hit-tests, moves, turns and mirrors as
// one shape and explodes into independent shapes.
//
// Spacing: -3 no copies; -1 a copy at each end, the far one mirrored; any other negative value one
// copy at the end; 0 one copy at the placement distance; a positive value copies from the placement
// distance on at that step while the distance is below the path's whole length.
//
// The copies are not stored: a loaded group has none until its owner builds it again.

#include "shapes/collections/kShapeColl.h"
#include "shapes/copies/PathCopies.h"
#include "shapes/copies/kLnConn.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>

class outlineFigure;

class kMultiShapeWrap : public kShape {
  DECLARE_SERIAL(kMultiShapeWrap)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr std::int32_t kNewSpacing = 1000;
  static constexpr std::int32_t kNoCopies = -3;
  static constexpr std::int32_t kBothEnds = -1;
  static constexpr std::int64_t kMaxRepeatedCopies = kMostCopiesAlongPath;

  // No prototype, placement (0, 0), spacing 1000, no copies.
  kMultiShapeWrap();
  // A clone of the prototype, placed at the distance and offset and built along the path.
  kMultiShapeWrap(const kShape& prototype, const outlineFigure& path, std::int32_t distance, std::int32_t offset,
                  std::int32_t spacing);
  // A clone of the prototype, the placement, spacing, base settings, copies and both caches.
  kMultiShapeWrap(const kMultiShapeWrap& other);
  kMultiShapeWrap& operator=(const kMultiShapeWrap& other);
  ~kMultiShapeWrap() override;

  // Schema byte 1, the kShape part, the placement's kLnConn form, the prototype as an object (read
  // back as any kind of kShape), the spacing (32-bit). Loading drops the copies.
  void Serialize(CArchive& ar) override;
  // The group keeps no geometry of its own.
  void SerializeContents(CArchive& ar) override;

  // Builds the copies along the figure anew, at most kMaxRepeatedCopies of them; `angle` receives the
  // direction at the last copy placed (0 when none is).
  void Exec_Build(const outlineFigure& path, double& angle);
  // Mirrors the prototype about the horizontal line through its centre less the offset, and
  // negates the offset.
  void Exec_FlipSide();
  // Widens the group across the line: the placement's offset times the ratio (an exact half rounded
  // away from zero) and the prototype scaled by the ratio across, 1 along; the copies wait for the
  // next build.
  void Exec_ScaleAcross(double ratio);
  void Exec_RotatePrototype(double radians);
  // The top and bottom of a prototype clone placed on a horizontal line from (0, 0) to (L, 0), L
  // twice the placement distance but at least 100; both 0 when the prototype cannot be cloned.
  void Qry_ExtentOnReferenceLine(std::int32_t& top, std::int32_t& bottom) const;
  // The top and bottom of a prototype clone placed at the offset and half the figure's length,
  // given the group's line profile when it has none of its own; false without a clone.
  bool Qry_ExtentAtMidpoint(const outlineFigure& path, std::int32_t& top, std::int32_t& bottom) const;
  // The smallest bottom (largest top) of the copies whose bounds overlap the open interval from x0
  // to x1; false when none does.
  bool Qry_LowestBottomInRange(std::int32_t x0, std::int32_t x1, std::int32_t& value) const;
  bool Qry_HighestTopInRange(std::int32_t x0, std::int32_t x1, std::int32_t& value) const;

  // The copies follow; the prototype and the placement stay.
  void Exec_Transform(const SMatrix& matrix) override;
  // Scales the style, the prototype, the placement and a positive spacing; the copies wait for the
  // next build.
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  // Every copy under the group's style; remembers the copies' device bounds (flag 0).
  void Draw(SDC& dc) override;
  void Exec_ResetHandles() override;
  // Gives every copy and the prototype the group's own style.
  void Exec_ApplyStyleToParts() override;
  // The group takes the style (kStyle::Assign); copies and prototype take it with the group's own
  // settings merged over it.
  void SetStyle(const kStyle& style) override;
  // Passed on with fresh resources to the prototype, then to every copy.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  SRect Qry_Bounds() const override { return m_bounds; }
  // The remembered rectangle for flag 0 when there is one, else the copies' device bounds.
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  // Pre-tests the bounds grown by the tolerance (at least half the line profile plus 1, rounded
  // up), then asks the copies with the caller's tolerance.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  // Null without copies; one copy's clone restyled from the group's style without text and
  // annotation; several copies one symbol holding their clones, its style reset from the group's.
  // The group is unchanged.
  std::unique_ptr<kShape> Exec_Explode() override;

  const kShape* Qry_Prototype() const { return m_prototype.get(); }
  const kLnConn& Qry_Placement() const { return m_placement; }
  std::int32_t Qry_Spacing() const { return m_spacing; }
  void SetSpacing(std::int32_t spacing) { m_spacing = spacing; }
  const kShapeColl& Qry_Copies() const { return m_copies; }

private:
  // A prototype clone moved to the point at the distance and turned by the direction there; null
  // when the prototype cannot be cloned.
  std::unique_ptr<kShape> Qry_PlacedClone(const outlineFigure& path, std::int32_t distance, bool mirrored,
                                          double& angle) const;
  // The copies' bounds become the cached bounds.
  void RecomputeBounds();

  std::unique_ptr<kShape> m_prototype;
  kLnConn m_placement;
  std::int32_t m_spacing = kNewSpacing;
  kShapeColl m_copies;
  SRect m_bounds;
  // Set by drawing, all zero while unset.
  SRect m_invalidBounds;
};
