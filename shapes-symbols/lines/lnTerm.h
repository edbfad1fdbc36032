#pragma once
// The arrow terminators of a line: one record of kind and size serves both ends of its owner's line,
// and the owner says at which ends it is built. It stores its kind, size and the state of following
// the owner's line width, builds its geometry on demand as a small list of figures (a filled polygon
// per end, and for kind 2 a bar across the tip), paints them, and answers bounds and hit tests for
// them. The line is any open figure, used only through its ends, length, points along it and
// perpendicular points, so terminators sit on lines, arcs and poly-arcs alike.

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class FigureDrawContext;
class SMatrix;
class XmlCursor;
class kDrawing;
class kFigure;
class kShape;
class outlineFigure;

class lnTerm : public CObject {
  DECLARE_SERIAL(lnTerm)

public:
  static constexpr BYTE kSchema = 1;
  // Kinds: none, long arrow, short arrow with a bar, notched arrow; above 3 nothing is built.
  static constexpr BYTE kNone = 0;
  static constexpr BYTE kArrow = 1;
  static constexpr BYTE kBarArrow = 2;
  static constexpr BYTE kNotchedArrow = 3;

  // All four values 0, no figures.
  lnTerm();
  // The four values; the copy has no figures.
  lnTerm(const lnTerm& other);
  lnTerm& operator=(const lnTerm& other);
  ~lnTerm() override;

  // Copies the four values and drops the figures.
  void Assign(const lnTerm& other);
  // The four values 0 and no figures.
  void Reset();

  // Schema byte 1 (read and ignored), a presence byte (1 when Style or WidthLu is not 0), then Style,
  // WidthLu, LineWidthMultiplier and WidthUserRequestLu. A presence byte other than 1 loads all four
  // as 0 and reads nothing more. Loading drops the figures.
  void Serialize(CArchive& ar) override;
  // "Terminator" in the cursor's parent, empty for kind 0, else holding "TerminatorCore" ("Style",
  // "WidthLu", "WidthUserRequestLu", "LineWidthMultiplier"); reading a "Terminator" without its core,
  // or none, gives the zero terminator.
  void XmlWrite(XmlCursor& xml, bool storing);

  bool Qry_IsNone() const { return Style == kNone; }
  // 0, 1, 2, 3, then 0 again.
  void Exec_NextKind();
  // Sets the size; ratio and base size 0 (the figures stay until the next rebuild).
  void SetSize(std::int32_t size);
  // The drawing's hit tolerance as the size; nothing without a drawing.
  void SetDefaultSize(const kDrawing* drawing);

  // Maps the size through the matrix (half the width of a circle of that radius after the mapping),
  // scales it, or moves the built figures; the first two drop the figures and stop following.
  void Exec_Transform(const SMatrix& matrix);
  void Exec_Scale(double factor);
  void Exec_Offset(const SPoint& delta);

  // Adapts the size when the owner's line width changes from oldWidth to newWidth; the figures are
  // not rebuilt (the caller rebuilds).
  void Exec_FitWidth(const outlineFigure& line, std::int32_t oldWidth, std::int32_t newWidth, const kDrawing* drawing,
                     bool atStart, bool atEnd);
  // Drops the figures; with a kind and a size, applies the size limits for the owner's line width
  // and builds at the flagged ends.
  void Exec_Rebuild(const kShape& owner, const outlineFigure& line, bool atStart, bool atEnd);
  // Appends the figures of one terminator at the start or the end of the line.
  void Exec_BuildAt(const outlineFigure& line, bool atStart);

  // The closed figures filled in the context's pen colour (black without a pen), the bar of kind 2
  // with a quarter of the pen's width.
  void Draw(FigureDrawContext& dc) const;
  // Merges the figures' bounds into the rectangle (an empty one is replaced); nothing for kind 0 or
  // no figures.
  void Qry_Bounds(SRect& bounds) const;
  bool Qry_HitTest(const SPoint& point, double tolerance) const;
  // 0 inside a figure, else the smallest distance to one; the largest double without figures.
  double Qry_Distance(const SPoint& point) const;
  // How far the arrow reaches along the line from the tip, and how much the owner trims its line.
  double Qry_Depth() const;
  double Qry_Setback() const;
  bool Qry_HasFigures() const { return !m_figures.empty(); }
  const std::vector<std::unique_ptr<kFigure>>& Qry_Figures() const { return m_figures; }

  BYTE Style = kNone;
  // The arrow's width across the line, in world units.
  std::int32_t WidthLu = 0;
  // While the size follows the line width: size per unit of line width; 0 otherwise.
  double LineWidthMultiplier = 0.0;
  // The size before it started to follow the line width; 0 when not following.
  std::int32_t WidthUserRequestLu = 0;

private:
  // The size limits of a line width: at least twice the width, at most the line's length (a quarter
  // of it with both ends built); each change stops following.
  void Exec_Limit(const outlineFigure& line, std::int32_t lineWidth, bool atStart, bool atEnd);
  void Exec_StopFollowing();

  std::vector<std::unique_ptr<kFigure>> m_figures;
};
