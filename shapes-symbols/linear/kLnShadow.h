#pragma once
// A line that keeps a fixed signed distance beside another line: the parallel strokes of a linear
// symbol (road edges, double lines, rails) are shadows of the symbol's centre line, which re-derives
// their figures from its own whenever it lays itself out. Everything else is the line shape's.

#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/copies/kLnConn.h"

#include <cstdint>

class kLnShadow : public kLnWrap {
  DECLARE_SERIAL(kLnShadow)

public:
  static constexpr BYTE kSchema = 1;

  // The default line, offset 0.
  kLnShadow();
  // The source's figure offset by the distance (positive on the side the figure's offset gives),
  // then the source's kShape part.
  kLnShadow(const kLnWrap& source, std::int32_t offset);
  kLnShadow(const kLnShadow& other);

  // Schema byte 1, the line record, then the placement record (0 and the offset).
  void Serialize(CArchive& ar) override;
  // Both placement values scaled, rounded half away from zero, then the line's scaling.
  void Exec_Scale(double factor) override;
  std::unique_ptr<kShape> Clone() const override;
  // A plain line of the same geometry and attributes, without the offset.
  std::unique_ptr<kShape> Exec_Explode() override;

  std::int32_t Qry_Offset() const { return m_placement.Qry_Offset(); }
  void SetOffset(std::int32_t offset) { m_placement.SetOffset(offset); }
  // The offset times the ratio, an exact half rounded away from zero.
  void Exec_ScaleOffset(double ratio) { m_placement.Exec_ScaleOffset(ratio); }
  // The figure becomes the line's figure at this shadow's offset; nothing when none results.
  void Exec_FollowLine(const outlineFigure& line);
  // How far the shadow reaches on its positive (at least its offset) and negative side.
  std::int32_t Qry_OuterEdge(bool positiveSide) const;

private:
  kLnConn m_placement;
};
