#pragma once
// The outline stripe: a wrapped open figure (its base line) along which a traffic stripe is painted.
// It keeps the user's pattern list, the zones where nothing may be painted, the list actually painted
// (derived from those two, rebuilt lazily) and, when a pattern paints two lines, two edge curves
// offset to either side of the base line. Operations not named here are the wrapper's forwarding to
// the base line; those that move or reshape the base line rebuild the edges.

#include "geometry/figures/outline/IStripeFigure.h"
#include "geometry/figures/outline/olWrap.h"
#include "streets/stripes/kSPArray.h"
#include "streets/stripes/kZone.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class olPolyArc;

class olStrp : public olWrap, public IStripeFigure {
  DECLARE_SERIAL(olStrp)

public:
  static constexpr BYTE kVersion = 2;
  static constexpr int kCursor = 4290;
  // A dash piece of this length or less is not painted; the dash walk stops this far from the end.
  static constexpr double kMinimumRest = 24.0;

  // The wrapper's default base line, no patterns, no zones, no edges.
  olStrp();
  // A straight arc from the first point to the second with the default pattern; the centre of a
  // curved stripe is not used for a straight one.
  olStrp(const SPoint& start, const SPoint& end, const SPoint& centre = SPoint());
  // Takes the figure over (a clone of it), with the default pattern.
  explicit olStrp(std::unique_ptr<outlineFigure> base);
  explicit olStrp(const outlineFigure& base);
  // The base line and the user patterns; not the zones nor the painted list.
  olStrp(const olStrp& other);
  olStrp& operator=(const olStrp& other);
  ~olStrp() override;

  // Version 2: the base line as an object, the user patterns (count, objects), the zones (count,
  // objects). A version-1 record holds the painted list in place of the zones and is painted as
  // stored. After reading, the user patterns are sorted and cleared of slivers; a record without a
  // base line gets the default one.
  void Serialize(CArchive& ar) override;

  // --- base line ---
  void SetBase(std::unique_ptr<outlineFigure> figure) override;
  const outlineFigure* Qry_Base() const override { return Qry_Inner(); }
  // The other's base line (a clone, when it gives one) and its user patterns.
  void CopyFrom(const olStrp& other);
  // Re-bases an offset poly-arc base keeping its transitions; another base becomes an offset
  // poly-arc over the path.
  void SetBaseOffsetPolyArc(const olPolyArc& path);
  // The edges anew: at plus and minus half the separation, which is the widest double-kind pattern
  // or the draw allowance, 20 when that is 0; none without a double-kind pattern.
  void RebuildEdges() override;

  // --- zones and lists ---
  // Takes every zone of the array over (leaving it empty) and derives the painted list at once.
  void SetGaps(std::vector<std::unique_ptr<kZone>>& zones);
  // Empties the painted list and deletes the zones.
  void ClearGaps();
  // The painted list from the user patterns and the zones: the stretches before, between and after
  // the zones carry the user's patterns, each zone an invisible one; a single dashed pattern before
  // the first zone is phased so that its last dash ends where the zone begins.
  void BuildDerivedList() const;
  const kSPArray& Qry_UserPatterns() const { return m_user; }
  const kSPArray& Qry_DerivedPatterns() const { return m_derived; }
  const std::vector<std::unique_ptr<kZone>>& Qry_Zones() const { return m_zones; }
  const outlineFigure* Qry_Edge1() const { return m_edge1.get(); }
  const outlineFigure* Qry_Edge2() const { return m_edge2.get(); }
  std::int16_t Qry_DrawAllowance() const { return m_drawAllowance; }
  // The SVG writer sets it from the stroke width it writes.
  void SetDrawAllowance(std::int16_t allowance) const { m_drawAllowance = allowance; }

  // --- pattern-list editing ---
  void SetSinglePattern(const kStrpPtrn& pattern);
  // A copy of the list; an empty list keeps the user patterns (the painted list is emptied still).
  void SetPatterns(const kSPArray& patterns);
  std::size_t Qry_PatternCount() const override { return m_user.GetSize(); }
  void SetPatternCount(int count) override;
  void CyclePattern(int index, const kDgmScale& scale) override;
  void SetPatternByName(std::string_view keyword, const SPoint& point, const kDgmScale& scale) override;
  void SetPatternKindAt(WORD kind, const SPoint& point, const kDgmScale& scale) override;
  void SplitPatternAt(const SPoint& point) override;
  void IsolatePatternAt(const SPoint& point, std::int16_t width) override;
  void SetDashLength(double length) override;
  void SetGapLength(double length) override;
  void ApplyPatternToRange(const SPoint& first, const SPoint& second, WORD kind, const kDgmScale& scale) override;
  void MovePatternBoundary(int index, const SPoint& oldPoint, const SPoint& newPoint) override;
  WORD Qry_KindAtPoint(const SPoint& point) const override;
  std::string Qry_DashGapText() const override;
  bool HasVisiblePattern() const override;
  bool Qry_BoundaryAt(const SPoint& point, int& kind, int& index) const override;
  void Qry_BoundaryHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  void DrawBoundaryHandle(FigureDrawContext& dc, int index) const override;

  // --- figure operations of the stripe ---
  // Through the stripe SVG writer installed at start-up; the base line's element without one.
  bool SvgWrite(XmlCursor& svg, int context, bool enabled) override;
  bool Qry_HitTest(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  SRect Qry_BoundingRect() const override;
  std::unique_ptr<kFigure> Clone() const override;
  std::unique_ptr<CObject> CreateShape() const override;
  int Qry_Cursor() const override { return kCursor; }
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  int Exec_Offset(int dx, int dy) override;
  int Exec_MoveCenterTo(const SPoint& point) override;
  void Exec_Rotate(double angle) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_FlipHorzAbout(int x) override;
  void Exec_FlipVertAbout(int y) override;
  void Draw(FigureDrawContext& dc) const override;
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;
  void Exec_ReleaseCache(int what) override;
  void SetFromCorners(const SPoint& first, const SPoint& second) override;
  std::unique_ptr<outlineFigure> Qry_Offset(double distance) const override;
  std::string Qry_GeometryName() const override { return "outlinestripe"; }
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  void SetEndsFrom(const outlineFigure&) override {}

  // Paints one pattern from fraction `from` to `to` of the stripe with the chord tolerance.
  void DrawPiece(FigureDrawContext& dc, const kStrpPtrn& pattern, double from, double to, double tolerance) const;

private:
  using Piece = std::function<void(FigureDrawContext&)>;

  void RebuildEdgeCurves() const;
  // The painted list is derived again at the next paint; the edges follow the user patterns.
  void PatternsChanged();
  // The fraction of the stripe's length at the point's projection.
  double FractionAt(const SPoint& point) const;
  // The pattern in force where a boundary point belongs to the earlier pattern (-1 for none).
  int PatternBeforeBoundary(double fraction) const;
  void CollectPiece(std::vector<Piece>& pieces, const FigureDrawContext& dc, const kStrpPtrn& pattern, double from,
                    double to, double tolerance) const;
  std::unique_ptr<CHandlePoint> BoundaryHandle(const FigureDrawContext& dc, std::size_t index) const;

  // Painting fills an empty list with the default pattern and keeps it.
  mutable kSPArray m_user;
  std::vector<std::unique_ptr<kZone>> m_zones;
  // Caches painting rebuilds: the painted list, the edges and the allowance they were built with.
  mutable kSPArray m_derived;
  mutable std::unique_ptr<outlineFigure> m_edge1;
  mutable std::unique_ptr<outlineFigure> m_edge2;
  mutable std::int16_t m_drawAllowance = 0;
};
