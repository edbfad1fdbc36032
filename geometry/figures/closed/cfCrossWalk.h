#pragma once
// The pedestrian crosswalk: a band across a street, built from an axis (the crossing direction)
// and a width (the size of the band along the street), drawn as two side lines, as bars or as
// hatching. Each side line reaches its own distances (extents) toward either end of the axis and
// has its ends cut at whole-degree angles, so that it can run from curb to curb across a street
// met at an angle.
//
// Side A lies width / 2 to the left of the axis direction, side B to the right. With d the axis
// direction, the outline points are P0 = A - A0 d, P1 = B - B0 d, P2 = B, P3 = B + B1 d,
// P4 = A + A1 d, P5 = A; side line A runs P0 -> P4, side line B P1 -> P3. They are rebuilt from the
// axis, width and extents after every change (TrimAxis excepted).
//
// Handles: kind 2 the axis start (index 0), 3 the axis end (index 1), 5 the extents at P0, P1,
// P3, P4 (index = the point's number), 4 the width at P2 (side B) and P5 (side A).

#include "afx/WinTypes.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/outline/olLn.h"

#include <array>
#include <cstdint>
#include <memory>

class ICrossedStreet;

class cfCrossWalk : public closedFigure {
  DECLARE_SERIAL(cfCrossWalk)

public:
  // The drawing styles Exec_NextStyle cycles through; any other draws nothing.
  enum Style : std::int32_t {
    kSideLines = 0,
    kBandAndBars = 1,
    kBars = 2,
    kHatching = 3,
  };
  // Handle kinds beyond the axis ends.
  static constexpr int kWidthHandle = 4;
  static constexpr int kExtentHandle = 5;
  // The snap-to-street flag of the owning shape: flag set 5, bit 0x10.
  static constexpr int kSnapFlagSet = 5;
  static constexpr std::uint32_t kSnapToStreet = 0x10;

  // Everything 0.
  cfCrossWalk() = default;
  // Extents 5, style 0, square ends, no street.
  cfCrossWalk(const olLn& axis, std::int32_t width);
  // Style, axis, width and extents; square ends and no street until it is fitted again.
  cfCrossWalk(const cfCrossWalk& other);
  cfCrossWalk& operator=(const cfCrossWalk&) = delete;

  void SetGeometry(std::int32_t width, std::int32_t startA, std::int32_t endA, std::int32_t startB, std::int32_t endB,
                   const olLn& axis);
  void SetWidth(std::int32_t width);
  void SetStartExtentA(std::int32_t extent);
  void SetEndExtentA(std::int32_t extent);
  void SetStartExtentB(std::int32_t extent);
  void SetEndExtentB(std::int32_t extent);
  void SetAxis(const SPoint& start, const SPoint& end);
  // Moves the axis ends to min(A0, B0) before and min(A1, B1) beyond the axis midpoint, without a
  // rebuild: callers rebuild or turn the crosswalk next.
  void TrimAxis();
  // Style k + 1 for k = 0, 1, 2; 0 otherwise.
  void Exec_NextStyle(std::int32_t current);
  void Exec_Rebuild();
  // Centres the crosswalk on the street's axis, then trims its axis between the street's edge
  // stripes, sets the extents so that each side line runs from stripe to stripe and cuts its ends
  // parallel to the stripes. A fit that cannot find both stripes or all crossings leaves the
  // crosswalk centred, with square ends and no street.
  void FitToStreet(const ICrossedStreet& street);
  // The crossings P of the line with the start-side stripe and Q with the other one, and the
  // angles in whole degrees between the line and each stripe's normal there (signed: positive when
  // the normal turns left toward the line's middle). False, with the outputs untouched, unless the
  // line meets both.
  bool Qry_EdgeCrossings(olLn& line, outlineFigure& startStripe, outlineFigure& otherStripe, SPoint& p, SPoint& q,
                         std::int16_t& angleAtP, std::int16_t& angleAtQ) const;

  olLn Qry_Axis() const { return m_axis; }
  std::int32_t Qry_Style() const { return m_style; }
  void SetStyle(std::int32_t style) { m_style = style; }
  // The distance between the two side lines.
  std::int32_t Qry_BandWidth() const { return m_width; }
  // A0, A1, B0, B1.
  std::array<std::int32_t, 4> Qry_Extents() const { return {m_startA, m_endA, m_startB, m_endB}; }
  // The cut angles at A0, A1, B0, B1 in whole degrees; 0 is a square end.
  const std::array<std::int16_t, 4>& Qry_EndAngles() const { return m_endAngles; }
  DWORD Qry_StreetId() const { return m_streetId; }
  const olLn& Qry_SideA() const { return m_sideA; }
  const olLn& Qry_SideB() const { return m_sideB; }
  const std::array<SPoint, 6>& Qry_Outline() const { return m_outline; }

  // Schema byte 3, the axis, the street id, width, extents A0, A1, B0, B1 and style as 32-bit
  // integers, the four end angles as 16-bit integers. Schema 1 has no street id, schemas 1 and 2
  // no end angles (square ends).
  void Serialize(CArchive& ar) override;

  // "Crosswalk Tool", its hint and the line cursor.
  UINT Qry_NameId() const override;
  UINT Qry_HintTextId() const override;
  int Qry_Cursor() const override;
  std::string Qry_TypeName() const override;
  int Qry_HasRotationHandle() const override;
  // While dragged out, the point snaps about the previous one (15 degrees with Control, else onto
  // its axes) before the closed figure's own creation step.
  TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override;
  // "Width: " and the width as a length of the scale.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // Inside the outline P0 .. P5 or inside P0, axis start, P1, P3, axis end, P4.
  bool Qry_Contains(const SPoint& point) const override;
  // Near a side line or one of the end segments P0-P1 and P3-P4.
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  // The axis ends, then arrows at P4, P0, P1, P3 along the axis and at P5, P2 across it.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  // ToRect's bounds with P0 .. P4 and the axis ends in them.
  SRect Qry_BoundingRect() const override;
  // The axis midpoint.
  SPoint Qry_Center() const override;
  std::unique_ptr<kFigure> Clone() const override;
  // Maps each length through the transformed segment from (0, 0); the extents of the sides swap
  // when side A changed sides. The end angles stay.
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_FlipHorzAbout(int a) override;
  void Exec_FlipVertAbout(int a) override;
  // By style: 0 band and side lines, 1 band and bars in the pen colour, 2 bars only, 3 band and
  // hatching; nothing for any other.
  void Draw(FigureDrawContext& dc) const override;
  // The side lines, the axis and the segment P5-P2.
  void Draw_WithGuides(FigureDrawContext& dc) const override;
  void Draw_Outline(FigureDrawContext& dc) const override;
  // An axis end snaps about the other end; every drag's width limit becomes one foot.
  void Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker) override;
  // An axis drag that leaves a point is undone; a width drag across the opposite side line is
  // ignored, a width never falls below the drag limit.
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;
  // Axis first -> second, all extents half its length; the width stays.
  void SetFromCorners(const SPoint& first, const SPoint& second) override;

  std::unique_ptr<closedFigure> ToRect() const override;
  double Qry_Rotation() const override;
  // 2 x max(A1, B1, half the rounded axis length).
  std::int32_t Qry_Width() const override;
  SPoint Qry_FigureCenter() const override;
  // "_width_=%d;_rotation_=%f" of the width with `extra` added.
  std::string Qry_Measurements(int passThrough, std::int16_t extra) const override;
  // The end of a drag refits to the layer's streets while the owning shape snaps to streets,
  // unless a width or extent handle was dragged; otherwise (or without a layer) it rebuilds.
  void Exec_RefitAfterDrag(CObject* shape, CObject* layer, int handleKind) override;
  // Fits to the first of the layer's streets near the axis midpoint; none, no change.
  void Exec_FitToShapes(CObject* layer) override;
  // A rotation command refits while the owning shape snaps to streets.
  void Ntfy_CommandDone(CObject* command, CObject* layer, CObject* shape) override;

private:
  // Half a degree: angles this close to 0 or a full turn count as 0.
  static constexpr double kRotationSnap = 0.0087266465;

  void SetAndRebuild(std::int32_t& value, std::int32_t to);
  // Height of the band along the axis: the axis length less the pen width, or half of it when the
  // ends are square within a degree.
  std::int32_t Qry_BandLength(int penWidth) const;
  // The band of Qry_BandLength filled with the current brush, without an outline.
  void DrawBand(FigureDrawContext& dc) const;
  void DrawSideLines(FigureDrawContext& dc) const;
  void DrawBars(FigureDrawContext& dc, bool inPenColour) const;
  void DrawHatching(FigureDrawContext& dc) const;
  // The setting in logical units of the drawing's scale, the width / 3 when it cannot be read.
  int Qry_BarSetting(const FigureDrawContext& dc, const char* key, const char* defaultText) const;
  // Sets the width to the point's distance from the line through the two points (at least the drag
  // limit), keeping outline point `fixedIndex` where it was.
  void MoveWidthHandle(const SPoint& point, const SPoint& lineStart, const SPoint& lineEnd, int fixedIndex);

  std::int32_t m_style = kSideLines;
  olLn m_axis;
  olLn m_sideA;
  olLn m_sideB;
  std::int32_t m_width = 0;
  std::int32_t m_startA = 0;
  std::int32_t m_endA = 0;
  std::int32_t m_startB = 0;
  std::int32_t m_endB = 0;
  std::array<std::int16_t, 4> m_endAngles{};
  std::array<SPoint, 6> m_outline{};
  DWORD m_streetId = 0;
  // The least width a width handle may give: one foot of the drawing, as the last constrained
  // drag found it.
  int m_dragLimit = 0;
};
