#pragma once
// The square: a rotated rectangle whose sides stay equal. Its four corner handles scale it about
// the opposite corner; it also builds stars and regular polygons of its size.

#include "geometry/figures/closed/cfRect.h"

class SPointArray;

class cfSq : public cfRect {
  DECLARE_SERIAL(cfSq)

public:
  cfSq() = default;
  cfSq(const SPoint& centre, std::int32_t side, double rotation) : cfRect(centre, side, side, rotation) {}
  // Side = the figure's Qry_Width, with its centre and rotation.
  explicit cfSq(const closedFigure& figure) : cfSq(figure.Qry_FigureCenter(), figure.Qry_Width(), figure.Qry_Rotation())
  {}

  // Schema byte 1 (ignored when read), then the rectangle's form.
  void Serialize(CArchive& ar) override;

  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  std::string Qry_TypeName() const override;
  int Qry_IsSquare() const override;
  // "Width: " and the side as a length of the scale.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  std::unique_ptr<kFigure> Clone() const override;
  std::unique_ptr<closedFigure> ToSquare() const override;
  // The rectangle's copy, made a square again when its sides came out equal.
  std::unique_ptr<closedFigure> Qry_TransformedCopy(const SMatrix& matrix) const override;
  // Side = the shorter transformed side from corner 0.
  void Exec_Transform(const SMatrix& matrix) override;
  // Side = the mean of the scaled sides from corner 0.
  void Exec_Scale(double factor) override;
  // The second point goes onto the diagonal through the first before the rectangle's rule.
  void SetFromCorners(const SPoint& first, const SPoint& second) override;
  // The four corner handles.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;

  // A star of n points inside the square, centred on it; null without a polygon kind.
  std::unique_ptr<closedFigure> Qry_Star(int n) const;
  // A regular polygon of n corners inside the square, the first at the start angle above the
  // centre; null without a polygon kind.
  std::unique_ptr<closedFigure> Qry_RegularPolygon(int n, double startAngle) const;

private:
  // Rebuilds the square from the moved corners (their side is `side`) about the moved centre.
  void RebuildFrom(const std::array<SPoint, 4>& corners, std::int32_t side, const SPoint& centre);
  // The polygon through the points, moved onto the square's centre.
  std::unique_ptr<closedFigure> CentredPolygon(const SPointArray& points) const;
};
