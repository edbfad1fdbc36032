#pragma once
// The rotated rectangle figure: the outline of framed text, picture frames and rectangle shapes, and
// the building block of the square, the rounded rectangle, the circle and the ellipse. Centre, width
// and height along its own axes, and a counter-clockwise rotation; the four corners (top left,
// bottom left, bottom right, top right before rotation) are recomputed after every change.
//
// Handles: kind 5 is corner i, kind 6 the middle of side i (corner i to corner i + 1).

#include "geometry/figures/closed/closedFigure.h"
#include "geometry/kRect.h"

#include <array>
#include <cstdint>
#include <memory>

class cfRect : public closedFigure {
  DECLARE_SERIAL(cfRect)

public:
  static constexpr int kCornerHandle = 5;
  static constexpr int kSideHandle = 6;

  cfRect() = default;
  cfRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation);
  explicit cfRect(const kRect& rect);
  // Centre with truncating halves, width right - left, height top - bottom, no rotation.
  explicit cfRect(const SRect& r);
  // The figure's Qry_FigureCenter, Qry_Width, Qry_Height and Qry_Rotation.
  explicit cfRect(const closedFigure& figure);
  cfRect(const cfRect& other);
  cfRect& operator=(const cfRect& other);

  // The centre, size and rotation as a rotated rectangle.
  const kRect& Qry_Rect() const { return m_rect; }
  const std::array<SPoint, 4>& Qry_Corners() const { return m_corners; }
  SPoint Qry_Corner(int i) const { return m_corners[static_cast<std::size_t>(i & 3)]; }
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  void SetCentre(const SPoint& centre);
  void SetSizeAndCentre(std::int32_t width, std::int32_t height, const SPoint& centre);
  // Rotation 0, centre with truncating halves.
  void SetFromRect(const SRect& r);
  // Width and height grow by 2a about the centre, only when both stay positive.
  void Inflate(std::int32_t a);

  // Schema byte 1 (ignored when read), the centre in the tagged point form, width and height as
  // 32-bit integers, the rotation as a double.
  void Serialize(CArchive& ar) override;

  // "cfRect" > "cfRectCore" ("Version" 1, "PtCenter", "WidthLu", "HeightLu", "RotationRads"), under
  // that name for every rectangle kind, so the kinds read back as plain rectangles.
  void XmlWrite(XmlCursor& xml, bool storing, int context) override;
  // A "rect" about the centre, turned by a "transform" when rotated; squares and the rectangle kinds
  // write the same.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  std::string Qry_TypeName() const override;
  // Width " x " height, each as a length of the scale.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // "_height_=..;_width_=..;_rotation_=..;_rcorner_=0;_area_=.." with `extra` added to each side.
  std::string Qry_Measurements(int passThrough, std::int16_t extra) const override;
  bool Qry_Contains(const SPoint& point) const override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  SRect Qry_BoundingRect() const override;
  SPoint Qry_Center() const override;
  void Draw(FigureDrawContext& dc) const override;
  std::unique_ptr<kFigure> Clone() const override;

  SPoint Qry_FigureCenter() const override;
  std::int32_t Qry_Width() const override;
  std::int32_t Qry_Height() const override;
  double Qry_Rotation() const override;

  std::unique_ptr<closedFigure> ToRect() const override;
  // Side (width + height) / 2, same centre and rotation.
  std::unique_ptr<closedFigure> ToSquare() const override;
  std::unique_ptr<closedFigure> ToEllipse() const override;
  // The corners as a polygon, turned back by the rotation; null without a polygon kind.
  std::unique_ptr<closedFigure> ToPolygon() const override;
  // A transformed copy, or the transformed polygon when the matrix makes the diagonals differ by
  // more than 2 %.
  std::unique_ptr<closedFigure> Qry_TransformedCopy(const SMatrix& matrix) const override;

  int Exec_Offset(int dx, int dy) override;
  void Exec_Rotate(double angle) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void SetRotation(double rotation) override;
  // The centre is mirrored; the rotation stays.
  void Exec_FlipHorzAbout(int a) override;
  void Exec_FlipVertAbout(int a) override;
  void Exec_Transform(const SMatrix& matrix) override;
  // Scales about the origin; a derived rotation under one degree is dropped.
  void Exec_Scale(double factor) override;
  // The normalised rectangle of the two points; the rotation stays.
  void SetFromCorners(const SPoint& first, const SPoint& second) override;
  // With CONTROL held, the dragged point goes onto the diagonal through the anchor.
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;
  // Eight handles, corners and side middles in turn, about four device pixels outside the sides.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  // Kind 5 at corner i, else kind 6 at the middle of side i; the angle at corner i between its
  // side and its diagonal.
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  // A side drag moves that side; a corner drag scales about the opposite corner. A drag that would
  // make two corners coincide leaves the rectangle as it was. Non-zero for other kinds.
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;

protected:
  // Recomputes the corners from the four values as the queries report them.
  void CalcCorners();
  void SetRect(const kRect& rect);
  // The handles at the corners (and the side middles when `withSides`).
  void BuildHandles(const FigureDrawContext& dc, HandleList& handles, bool withSides) const;
  // Whether the matrix keeps the corners a rectangle: the transformed diagonals differ by no more
  // than 2 % of the second.
  static bool KeepsShape(const std::array<SPoint, 4>& corners, const SMatrix& matrix);

private:
  kRect m_rect;
  std::array<SPoint, 4> m_corners{};
};
