#pragma once
// The dimension line a structure shows along its walls: a line shape with arrowheads and a length
// text that the structure lays out beside the line (for the screen) or along it (for print), moves
// to a spot clear of walls, doors, other labels and the structure's name, and paints. On screen the
// line, arrows and text come from a cached picture put on the drawing by exclusive-or, so a second
// put takes it away again; exports paint vectors. Only the line part is stored: the structure
// rebuilds everything else.

#include "gdi/objects/CBitmap.h"
#include "geometry/SQuad.h"
#include "geometry/SRect.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/seams/IStructDimLine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CDC;

class kStructDimLine : public kLnWrap, public IStructDimLine {
  DECLARE_SERIAL(kStructDimLine)

public:
  static constexpr BYTE kSchema = 1;
  // The three places along the line where a label is tried, in order.
  static constexpr double kSpots[3] = {0.5, 0.7, 0.3};

  kStructDimLine();
  explicit kStructDimLine(const outlineFigure& figure);
  kStructDimLine(const SPoint& start, const SPoint& end);
  // Key, text, rectangle, shift and angle with the line part; the drawn and outside marks are
  // cleared, the corners not copied and no picture kept.
  kStructDimLine(const kStructDimLine& other);
  kStructDimLine& operator=(const kStructDimLine& other);
  ~kStructDimLine() override;

  // Schema byte 1, then the line part. Loading clears the label and drops the picture.
  void Serialize(CArchive& ar) override;

  // --- The line's own operations ---
  // The label cleared, the figure replaced by a clone of the given one (kept when cloning fails).
  void SetFigureFrom(const outlineFigure& figure);
  // The same taking the figure itself; null keeps the old one.
  void SetFigure(std::unique_ptr<outlineFigure> figure);
  bool Qry_EndsEqual(const kStructDimLine& other) const;
  bool Qry_EndsDiffer(const kStructDimLine& other) const { return !Qry_EndsEqual(other); }
  const std::string& Qry_LabelText() const { return m_labelText; }
  void SetLabelText(const std::string& text) { m_labelText = text; }
  const SPoint& Qry_LabelShift() const { return m_labelShift; }
  double Qry_LabelAngle() const { return m_labelAngle; }
  bool Qry_HasPicture() const { return m_picture.has_value(); }
  const RECT& Qry_BlitRect() const { return m_blitRect; }
  // Puts the cached picture on the context by exclusive-or (built first when missing); on a device
  // without pixels to combine, paints the same picture directly. Nothing for an empty label.
  void DrawLabel(SDC& dc);
  // The picture anew: the old one dropped; none when the line is 12 pixels or shorter.
  void Exec_BuildLabelBitmap(SDC& dc);
  void DropLabelBitmap();

  // --- IDragDimLine ---
  bool Qry_SameAs(const IDragDimLine& other) const override;
  void CopyValues(const IDragDimLine& other) override;
  void Draw_Label(SDC& dc, CDC& feedback) override;

  // --- IStructDimLine ---
  kShape& Qry_LineShape() override { return *this; }
  std::unique_ptr<IStructDimLine> CloneLine() const override;
  const std::string& Qry_Key() const override { return m_dimensionKey; }
  void SetKey(const std::string& key) override { m_dimensionKey = key; }
  SPoint Qry_Start() const override { return Qry_FigurePoint(); }
  SPoint Qry_End() const override { return kLnWrap::Qry_End(); }
  const SRect& Qry_LabelRect() const override { return m_labelRect; }
  const SQuad& Qry_LabelCorners() const override { return m_labelCorners; }
  void Exec_TestOutside(const std::vector<olLn>& wallLines, double probeLength) override;
  bool Qry_Outside() const override { return m_outsideFlag != 0; }
  void PlaceLabel(SDC& dc) override;
  void LayoutRotatedLabel(SDC& dc) override;
  bool FindFreeLabelSpot(const std::vector<IStructDimLine*>& lines, const StructDimLineObstacles& obstacles) override;
  bool FindFreeRotatedLabelSpot(const std::vector<IStructDimLine*>& lines,
                                const StructDimLineObstacles& obstacles) override;
  bool Qry_LabelDrawn() const override { return m_labelDrawn != 0; }
  void SetLabelDrawn(bool drawn) override { m_labelDrawn = drawn ? 1 : 0; }

  // --- kShape ---
  // The line part's offset; the label rectangle moves along; the picture is dropped.
  void Exec_Offset(const SPoint& delta) override;
  void Draw(SDC& dc) override;
  // Vectors: the line shortened by 4 pixels at each end, the text laid out in its rectangle and
  // two filled arrowheads. Nothing for an empty label.
  void Draw_Export(SDC& dc) override;
  // The rectangle spanned by the ends, united with the label's when it has one.
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  std::unique_ptr<kShape> Clone() const override;
  // The shape's ids followed by the wall id and the two tags (39, 40, 41).
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

private:
  // The cached picture of line, arrows and text, inverted, and the world area it covers.
  struct Picture {
    CBitmap bitmap;
    SRect area;
  };

  // labelDrawn, outsideFlag, rectangle, shift and angle back to nothing.
  void ClearLabel();
  // The formatted rounded length of the line on the context's scale.
  std::string Qry_LengthText(const SDC& dc) const;
  // Whether a label rectangle centred on the candidate point is blocked (PlaceLabel's search).
  bool Qry_SpotBlocked(const SPoint& candidate, const std::vector<IStructDimLine*>& lines,
                       const StructDimLineObstacles& obstacles) const;
  bool Qry_RotatedSpotBlocked(const std::vector<IStructDimLine*>& lines, const StructDimLineObstacles& obstacles) const;
  // Whether the other line takes part as an obstacle: another line with a different key and, for a
  // unique line, unique too.
  bool Qry_Obstructs(IStructDimLine& other) const;
  // The label rectangle centred on the point along the line at the fraction, plus the shift.
  void Exec_MoveLabelTo(double fraction);
  // The three spots in order, the label moved to each (its corners turned with it when `turned`):
  // true at the first that `blocked` lets pass (at once for an empty text), false with the label
  // left at the last.
  bool Exec_TrySpots(bool turned, const std::function<bool(const SPoint& candidate)>& blocked);

  std::int32_t m_labelDrawn = 0;
  std::int32_t m_outsideFlag = 0;
  std::string m_dimensionKey;
  std::string m_labelText;
  SPoint m_labelShift;
  SRect m_labelRect;
  SQuad m_labelCorners;
  double m_labelAngle = 0.0;
  std::optional<Picture> m_picture;
  RECT m_blitRect{0, 0, 0, 0};
  POINT m_blitViewportOrg{0, 0};
};
