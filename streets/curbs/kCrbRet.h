#pragma once
// A curb return: the rounded corner where the outer edge stripes (curb lines) of two streets cross.
// It keeps the crossing (apex), a tangent point set back along each curb line, the distances of both
// along the stripes' figures, and the ids of the two streets and their edge stripes. Between the
// tangent points it draws a circular arc when the normals at the tangent points meet at a centre
// about equally far from both, otherwise a quadratic Bezier curve with the apex as control point,
// and fills the wedge between the apex and the curve.

#include "geometry/SPoint.h"
#include "geometry/figures/figure/kTracer.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FigureDrawContext;
class kBorderManager;
class kBrkLn;
class kDgmScale;
class kLayer;
class kSCStrp;
class kStrt;

class kCrbRet : public kShape {
  DECLARE_SERIAL(kCrbRet)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr WORD kPropSurface = 5901;
  static constexpr UINT kContextMenu = 2521;
  static constexpr UINT kPropertyDialog = 1156;
  // Stripe pattern kinds of the curve.
  static constexpr int kSingleSolid = 1;
  static constexpr int kIrregular = 7;
  // Drag kinds of the two tangent-point grips.
  static constexpr std::int32_t kTangentDrag1 = 10;
  static constexpr std::int32_t kTangentDrag2 = 11;

  // One border of the corner: a street, its edge stripe and the distances along the stripe.
  struct Side {
    DWORD street = 0;
    DWORD stripe = 0;
    double crossing = 0.0;
    double tangent = 0.0;
    double setback = 0.0;
    SPoint point;
  };

  // All points at 0, ids 0, arc mode 0, edge kind 1.
  kCrbRet() = default;
  // Every field but the arc mode (0); normalised, grips rebuilt.
  kCrbRet(const kCrbRet& other);
  kCrbRet& operator=(const kCrbRet&) = delete;
  ~kCrbRet() override = default;

  // --- Placement by the layer's recalculation ---
  // Stores the sides; the tangent points lie on the stripes' figures at the tangent distances;
  // arc mode 0, centre at the apex, edge kind 1; then geometry and normalisation.
  void Exec_CreateFromCrossing(const SPoint& apex, DWORD street1, const kSCStrp& stripe1, double crossing1,
                               double tangent1, double setback1, DWORD street2, const kSCStrp& stripe2,
                               double crossing2, double tangent2, double setback2);
  // As creation, keeping the id; each setback becomes |crossing - tangent|.
  void Exec_UpdateFromCrossing(const SPoint& apex, DWORD street1, const kSCStrp& stripe1, double crossing1,
                               double tangent1, DWORD street2, const kSCStrp& stripe2, double crossing2,
                               double tangent2);
  // Swaps the sides unless the apex lies left of the chord from tangent point 1 to tangent point 2.
  void Exec_Normalize();
  // The arc centre where the normals at the tangent points meet (the apex when they do not) and the
  // arc mode from it.
  void Exec_RebuildGeometry(const kSCStrp& stripe1, const kSCStrp& stripe2);

  // --- Links to the layer's streets ---
  // 0 only when both streets are on the layer and each holds its side's stripe.
  bool Qry_IsOrphan(const kLayer& layer) const;
  // Rebuilds the geometry from the stripes when both streets and stripes are found.
  void Exec_Relink(const kLayer& layer);
  // The style from stripe 1, street 1 or the layer; street 1's whole style when both fills are equal;
  // edge kind 7 between two unpaved streets; property 5901 from street 1.
  void Exec_RefreshStyle(kLayer& layer);

  // --- Neighbouring curb returns and the borders of a group ---
  // Side 1 on one border and side 2 on the other, in either order (street and stripe both match).
  bool Qry_Joins(const kBorderManager& first, const kBorderManager& second) const;
  // Whether the distance lies between the crossing and tangent distances of the side on the border,
  // ends included; false for a border of neither side.
  bool Qry_SpanContains(const kBorderManager& border, double distance) const;
  // On the first border both share: the spans overlap when the one whose crossing comes first
  // reaches past the other's tangent point.
  bool Qry_Overlaps(const kCrbRet& other) const;
  // Every pair of sides on one border whose spans overlap gets a common tangent point.
  void Exec_ResolveOverlap(const kLayer& layer, kCrbRet& other);
  // Both tangent points of the two sides move to one distance between the crossings; the setbacks
  // stay. Nothing when a street or stripe of either is missing.
  void Exec_SetCommonTangent(const kLayer& layer, kCrbRet& other, int side, int otherSide);
  // The tangent distance of each side among the first two borders that are its sides becomes a cut
  // there, when it lies strictly inside the border.
  void Exec_AddCuts(const std::vector<kBorderManager*>& borders) const;

  // --- Break lines across a street S (this curb return lies on S's first edge, r on its last) ---
  // Where a break line meets the side: from the apex towards the tangent point by the setback (the
  // apex when the side's tangent and crossing distances are equal), and its distance along the
  // border (the crossing moved by the setback towards the tangent distance).
  struct BreakPoint {
    SPoint point;
    double distance = 0.0;
  };
  BreakPoint Qry_BreakPoint(int side, double setback) const;
  // The side (1 or 2) whose street is S; 0 when neither is.
  int Qry_SideOnStreet(DWORD street) const;
  // Kind 1: both touch S, their other sides are the same street and stripe, and on S both tangent
  // points lie on the same side of their crossings. From this one's break point on S to r's;
  // closing when this one's tangent distance on S is greater than its crossing distance. Null
  // otherwise.
  std::unique_ptr<kBrkLn> Exec_MakeBreakLinePair(const kStrt& street, const kCrbRet& other, double setback) const;
  // Kind 2: as kind 1 without the other sides matching, the tangent distances on S differing by
  // less than the tolerance.
  std::unique_ptr<kBrkLn> Exec_MakeBreakLineNear(const kStrt& street, const kCrbRet& other, double setback,
                                                 double tolerance) const;
  // Kind 3: from this one's break point on S straight across onto the opposite edge stripe; the
  // point on the first edge comes first. Null when this one lies on neither edge of S.
  std::unique_ptr<kBrkLn> Exec_MakeBreakLineSingle(const kStrt& street, const kSCStrp& firstEdge,
                                                   const kSCStrp& lastEdge, double setback) const;

  // --- Texts ---
  // "Curb Return Setbacks: a" or "… a & b" when the second distance formats differently.
  std::string Qry_SetbackText(const kDgmScale& scale) const;
  std::string Qry_ProfileKeyword() const;

  const SPoint& Qry_Apex() const { return m_apex; }
  const Side& Qry_Side(int index) const { return index == 1 ? m_side1 : m_side2; }
  Side& Qry_Side(int index) { return index == 1 ? m_side1 : m_side2; }
  bool Qry_ArcMode() const { return m_arcMode; }
  const SPoint& Qry_ArcCentre() const { return m_arcCentre; }
  int Qry_EdgeKind() const { return m_edgeKind; }
  // The profile of the style, 0 without a line.
  int Qry_EffectiveProfile() const;
  // The traced curve from tangent point 1 to tangent point 2.
  const SPointArray& Qry_Curve(const FigureDrawContext& dc);

  // --- kShape ---
  // Schema byte 1, the kShape part, the contents, the four ids; a load clears the arc mode, puts
  // the centre on the apex, resets the grips and normalises.
  void Serialize(CArchive& ar) override;
  // Apex and both tangent points, then the six distances.
  void SerializeContents(CArchive& ar) override;
  // Through the street SVG writer installed at start-up; nothing without one.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;
  using kShape::Ntfy_event;
  // Only Tab reaches the base: arrow keys do not move a curb return.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // "INCSETBACK" and "DECSETBACK" step both setbacks; other keywords are style keywords.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // 33350 opens the "Line" page of the shape's properties; other commands the base's.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // The right button's release asks for menu 2521; other events the base's.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // Square grips at the tangent points with the cross cursor.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // A grip at tangent point 1 starts a drag of handle 10, at tangent point 2 of handle 11.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // The dragged tangent point slides along its curb line (the shape is the layer).
  void Exec_DragTo(const SPoint& point, kShape* layer) override;
  // The base records the drag; then the streets are recalculated.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  // The traced curve, hit within at least half the profile plus one.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  void Draw_Handles(SDC& dc) override;
  // The Bezier curve through the apex, drawn by exclusive or.
  void Draw_Tracking(SDC& dc) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Draw(SDC& dc) override;
  UINT Qry_ContextMenuId() const override { return kContextMenu; }
  bool Qry_IsStreetPart() const override { return true; }
  void Exec_WriteMeasurements(std::ostream&, const kDgmScale&) const override {}
  using kShape::Exec_WriteMeasurements;
  // "Arc Radius: r" in arc mode, else empty.
  std::string Qry_Description(int first, int second) const override;
  SRect Qry_Bounds() const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override { return kPropertyDialog; }
  bool Qry_RotateEnabled() const override { return false; }

private:
  // Arc mode: a centre apart from the apex about equally far from both tangent points.
  bool Qry_ArcFits() const;
  // The marks of the apex in a drag's picture: a small circle, the apex pixel and, in arc mode, its
  // diagonal neighbours.
  void Draw_ApexMarks(SDC& dc) const;
  // The side on the border (1 or 2), 0 when neither is.
  int Qry_SideOn(DWORD street, DWORD stripe) const;
  // Kinds 1 and 2 once the sides are checked: the line between the two break points on S.
  std::unique_ptr<kBrkLn> Qry_BreakLineWith(int kind, const kStrt& street, const kCrbRet& other, double setback,
                                            const double* tolerance) const;
  // The traced curve, or without a trace the curve sampled finely enough for a hit test.
  SPointArray Qry_HitCurve() const;
  // The setbacks stepped up or down by [StreetDefaults] CurbReturnIncrement, recorded for undo.
  void Exec_StepSetbacks(bool increase, const kDgmScale& scale, kDrawWndContext* context, ICmdMachine& machine);
  // Finds both streets and their stripes on the layer; false when any is missing.
  bool Qry_Linked(const kLayer& layer, kStrt*& street1, kSCStrp*& stripe1, kStrt*& street2, kSCStrp*& stripe2) const;

  SPoint m_apex;
  Side m_side1;
  Side m_side2;
  SPoint m_arcCentre;
  bool m_arcMode = false;
  int m_edgeKind = kSingleSolid;
  kTracer m_curve;
};
