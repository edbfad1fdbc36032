#pragma once
// The circle: a wrapper around a square whose side is the diameter and whose rotation stays 0. It
// cannot be rotated; transformations keep it a circle, and its transformed copies may turn into
// ellipses. Dragging it out goes from the centre to a point of the rim.

#include "geometry/figures/closed/cfWrap.h"

class SPointArray;
class cfSq;

class cfCirc : public cfWrap {
  DECLARE_SERIAL(cfCirc)

public:
  // No square: an empty circle answers as an empty wrapper.
  cfCirc() = default;
  cfCirc(const SPoint& centre, std::int32_t radius);
  cfCirc(const cfCirc& other) = default;
  cfCirc& operator=(const cfCirc& other) = default;

  // Half the square's width.
  double Qry_Radius() const { return Qry_Width() * 0.5; }
  // A "circle" of half the width; never rotated.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  // The outline at about `step` world units between points: the rim from angle 0 round to a last
  // point that closes it, or the single first point when the step is too coarse for two.
  void TraceOutline(SPointArray& points, double step) const;

  // Schema byte 1 (ignored when read), then the square as an object.
  void Serialize(CArchive& ar) override;

  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  std::string Qry_TypeName() const override;
  int Qry_IsSquare() const override;
  int Qry_CanRotate() const override;
  int Qry_HasRotationHandle() const override;
  // Creation by dragging from the centre to the rim.
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;
  // The circle about the first point through the second; equal points change nothing.
  void SetFromCorners(const SPoint& centre, const SPoint& rim) override;
  // "_radius_=" and the rounded radius plus `extra`.
  std::string Qry_Measurements(int passThrough, std::int16_t extra) const override;
  // "Radius: " and the rounded radius as a length of the scale.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale, int a, int b) const override;
  bool Qry_Contains(const SPoint& point) const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  // A new circle around a copy of the square.
  std::unique_ptr<kFigure> Clone() const override;
  // The square transformed on a copy; the circle takes its centre and width.
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  // Moves the circle when the pivot is not its centre; it never turns.
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_Rotate(double angle) override;
  void Exec_FlipHorzAbout(int a) override;
  void Exec_FlipVertAbout(int a) override;
  void Draw(FigureDrawContext& dc) const override;
  void Draw_WithGuides(FigureDrawContext& dc) const override;
  void Draw_Outline(FigureDrawContext& dc) const override;
  // An ellipse with equal axes over the circle's bounds.
  std::unique_ptr<closedFigure> ToCircumscribedEllipse() const override;
  // A circle, or an ellipse when the matrix stretches it unevenly, or a circle about a sheared
  // copy's centre; null when the square makes none of these.
  std::unique_ptr<closedFigure> Qry_TransformedCopy(const SMatrix& matrix) const override;

private:
  const cfSq* Square() const;
  // The square becomes (centre, side, rotation 0); a new square when there is none.
  void SetSquare(const SPoint& centre, std::int32_t side);
};
