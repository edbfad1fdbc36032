#pragma once
// A curb return: the rounded corner where the outer edge stripes (curb lines) of two streets cross.
// It keeps the crossing (apex), a tangent point set back along each curb line, the distances of both
// along the stripes' figures, and the ids of the two streets and their edge stripes. Between the
// tangent points it draws a circular arc when the normals at the tangent points meet at a centre
// about equally far from both, otherwise a quadratic Bezier curve with the apex as control point,
// and fills the wedge between the apex and the curve.

#include "geometry/SPoint.h"
#include "geometry/figures/kTracer.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <string>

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
  const SPointArray& Qry_Curve(const DrawContext& dc);

  // --- kShape ---
  // Schema byte 1, the kShape part, the contents, the four ids; a load clears the arc mode, puts
  // the centre on the apex, resets the grips and normalises.
  void Serialize(CArchive& ar) override;
  // Apex and both tangent points, then the six distances.
  void SerializeContents(CArchive& ar) override;
  using kShape::Ntfy_event;
  // Only Tab reaches the base: arrow keys do not move a curb return.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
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
