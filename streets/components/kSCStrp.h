#pragma once
// The stripe of a street's cross-section: the painted line at one offset from the axis. It holds the
// main stripe, whose base line may carry lateral transitions at its ends, and the secondary stripe
// over the same offset without them, shown only while the main stripe has a transition. The
// secondary's patterns follow the transitions (a solid piece where the main stripe leaves the line,
// hidden elsewhere) and keep the user's splits.

#include "streets/components/kStComp.h"
#include "streets/stripes/olStrp.h"

#include <cstdint>
#include <memory>
#include <string>

class kDgmScale;

class kSCStrp : public kStComp {
  DECLARE_SERIAL(kSCStrp)

public:
  static constexpr BYTE kVersion = 1;
  static constexpr UINT kContextMenu = 2555;
  // Grip kinds: a boundary between the main stripe's patterns, one of the secondary's.
  static constexpr int kMainBoundaryGrip = 12;
  static constexpr int kSecondaryBoundaryGrip = 13;
  // The handles at the start and end of the main stripe's offset base line.
  static constexpr int kStartGrip = 7;
  static constexpr int kEndGrip = 8;
  static constexpr UINT kNextPatternText = 5401;
  static constexpr UINT kJoinPatternsText = 5201;
  static constexpr UINT kSplitPatternText = 5565;

  // Both stripes over the wrapper's default base line with the default pattern.
  kSCStrp();
  // The main stripe from the points with the default pattern, the secondary over the same points
  // hidden.
  kSCStrp(const SPoint& start, const SPoint& end);

  // Version byte, the kShape part, then the contents.
  void Serialize(CArchive& ar) override;
  // The main stripe's record, the reserved byte, the shown byte, the secondary's record when shown.
  // A loaded hidden secondary is the main stripe hidden; a loaded shown one has its fixed pieces
  // locked.
  void SerializeContents(CArchive& ar) override;
  // A group with the style's stroke and fill holding the main stripe's SVG and, when shown, the
  // secondary's.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;

  using kStComp::Ntfy_event;
  // "NEXTPATTERN", "SETNPATTERNS", "SETDIMENSION"; others to the base ("LINEWIDTH" adds a street
  // recalculation).
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // "CONFORM_STRIPES" resets the main stripe's dash and gap to the street defaults of the reference
  // scale; every other key is ignored.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;

  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  // Ends a grip drag (see the grip kinds), then follows the main stripe's transitions, records the
  // drag and asks for a street recalculation.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  UINT Qry_ContextMenuId() const override { return kContextMenu; }
  std::string Qry_Measurements(const std::string& request) const override;
  std::string Qry_FigureKind() const override;
  SRect Qry_Bounds() const override;
  // The main stripe's end and transition handles, then its pattern boundaries.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  // The cached grip under the point, made active; null for none.
  CHandlePoint* Qry_HitHandle(const SPoint& point, kDrawWndContext& context) override;
  // The grip kind and index of the cached grip under the point; false for none.
  bool Qry_GripAt(const SPoint& point, kDrawWndContext& context, int& kind, int& index);
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  // The main stripe re-based on the axis's parallel (keeping its transitions), the secondary on the
  // parallel itself.
  void SetGeometry(const outlineFigure& axis, std::int32_t offset) override;
  std::string Qry_Keyword() const override { return "stripe"; }

  // Whether a pattern dropped at the point goes to the secondary: it is shown, the main stripe's
  // edge lies beyond the drop tolerance of the pixel size and the secondary's within it.
  bool Qry_DropsOnSecondary(const SPoint& point, double unitsPerPixel, int touchFactor) const;
  // The preview of a pattern keyword dropped at the point: a free stripe over a copy of the stripe
  // the drop goes to, showing only the segment under the pointer with the keyword's pattern
  // ("INVISIBLE" shows as "SINGLESOLID"). Null while free stripes cannot be made.
  std::unique_ptr<kShape> Qry_DropFeedback(const std::string& keyword, const SPoint& point, double unitsPerPixel,
                                           int touchFactor, const kDgmScale& scale) const;
  // The pattern named by the keyword at the point on the stripe a drop there goes to.
  void Exec_SetPatternAt(const std::string& keyword, const SPoint& point, kDrawWndContext& context);
  // On the secondary (0), the main stripe (1) or both (any other).
  void ApplyPatternToRange(const SPoint& first, const SPoint& second, const kDgmScale& scale, int which, WORD kind);
  // False only when the secondary is shown and strictly nearer.
  bool IsMainNearer(const SPoint& point) const;
  // Derives the secondary's patterns from the main stripe's transitions.
  void UpdateSecondary();
  // Keeps the secondary's fixed pieces from merging with ranges the user paints.
  void LockSecondaryPieces();

  olStrp& Qry_Main() { return m_main; }
  const olStrp& Qry_Main() const { return m_main; }
  olStrp& Qry_Secondary() { return m_secondary; }
  const olStrp& Qry_Secondary() const { return m_secondary; }
  bool Qry_SecondaryShown() const { return m_secondaryShown != 0; }
  void SetSecondaryShown(bool shown) { m_secondaryShown = shown ? 1 : 0; }
  std::int32_t Qry_DividerKind() const { return m_dividerKind; }
  void SetDividerKind(std::int32_t kind) { m_dividerKind = kind; }
  // Half the line's profile (0 when the line colour is transparent) plus one.
  std::int32_t Qry_HalfWidth() const;

private:
  // The transitions the main stripe reports, or false.
  struct Transitions {
    double startOffset = 0.0;
    double startLength = 0.0;
    double endOffset = 0.0;
    double endPosition = 0.0;
  };
  bool Qry_Transitions(Transitions& transitions);
  void AddRecalc(ICmdMachine& machine) const;

  olStrp m_main;
  BYTE m_secondaryShown = 0;
  BYTE m_reserved = 0;
  olStrp m_secondary;
  std::int32_t m_dividerKind = 0;
};
