#pragma once
// A wire of a circuit: one straight conductor as wide as its style's line profile (0 while the line
// is switched off). It keeps its line twice: `line` in the circuit's local, unturned frame, which
// every edit changes, and `worldLine` in the drawing, which only the circuit's recalculation derives
// and which painting, grips and hit tests use. Its own flag word is flag set 7: the circuit marks a
// start (4) or end (8) that lies inside another wire and names that wire in property 101 or 102.
// Inside its circuit a wire paints broken where elements sit, with a dot at such an end.

#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/shape/kShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class cfRect;
class kCircuit;

class ceWire : public kShape, public IJoinLine {
  DECLARE_SERIAL(ceWire)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr int kFlagSet = 7;
  static constexpr DWORD kStartJoined = 0x4;
  static constexpr DWORD kEndJoined = 0x8;
  static constexpr WORD kStartHost = 101;
  static constexpr WORD kEndHost = 102;
  static constexpr UINT kPropertyDialog = 1163;
  // Drag kinds of the wire's tracker: the whole wire, a grip at one end, at the other.
  enum DragKind : std::int32_t { kDragWhole = 1, kDragStartGrip = 2, kDragEndGrip = 3 };

  // Two zero-length lines at (0, 0).
  ceWire();
  // Both lines from start to end.
  ceWire(const SPoint& start, const SPoint& end);
  // The same lines, the style, flags and properties; the join flags start at 0.
  ceWire(const ceWire& other);

  // Schema byte 1, the flag word (presence byte and word), the kShape part, then the contents.
  void Serialize(CArchive& ar) override;
  // A byte that is 1 when the world line equals the local line, the local line, and the world line
  // only after a 0 (a 1 reads the world line as the local line).
  void SerializeContents(CArchive& ar) override;

  // --- IJoinLine ---
  const olLn& Qry_CentreLine() const override { return m_line; }
  void SetCentreLine(const olLn& line) override { m_line = line; }
  const olLn& Qry_ReferenceLine() const override { return m_worldLine; }
  void SetReferenceLine(const olLn& line) override { m_worldLine = line; }
  SRect Qry_FrameBounds() const override { return Qry_LocalBounds(); }
  void Draw_InOwner(SDC& dc, kShape& owner) override { Draw_InCircuit(dc, owner); }

  // --- The wire's geometry ---
  olLn Qry_Line() const { return m_line; }
  SPoint Qry_Start() const { return m_line.Qry_Start(); }
  SPoint Qry_End() const { return m_line.Qry_End(); }
  olLn Qry_WorldLine() const { return m_worldLine; }
  SPoint Qry_WorldStart() const { return m_worldLine.Qry_Start(); }
  SPoint Qry_WorldEnd() const { return m_worldLine.Qry_End(); }
  double Qry_Length() const { return m_line.Qry_Length(); }
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Width() const;
  // The bounds of the band along the local line reaching half the width to each side and beyond
  // each end.
  SRect Qry_LocalBounds() const;
  // The band along the world line, as long as it (rounded up) and as wide as the wire.
  cfRect Qry_WorldRect() const;
  // The world line moved sideways by half the width to either side.
  std::array<olLn, 2> Qry_OffsetSides() const;
  // The same, each lengthened at its ends by the extension properties 34, 37 and 35, 38.
  std::array<olLn, 2> Qry_SideLines() const;
  // First side start, first side end, second side end, second side start.
  std::array<SPoint, 4> Qry_Outline() const;
  // The local line's distance from the point less half the width, never below 0.
  double Qry_LocalDistance(const SPoint& point) const;
  // The pieces of the world line between the elements of the circuit that sit on the wire.
  std::vector<olLn> Qry_DrawSegments(const kCircuit& circuit) const;
  // The pieces, then a dot at each end that lies inside another wire.
  void Draw_InCircuit(SDC& dc, kShape& circuit);

  // --- kShape ---
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  SRect Qry_Bounds() const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  int Qry_FlagSet(DWORD*& word) override;

private:
  // The dot at a joined end: the larger half width of the two wires and two points.
  void Draw_JunctionDot(SDC& dc, const kCircuit& circuit, const SPoint& at, WORD hostProperty) const;

  olLn m_line;
  olLn m_worldLine;
  DWORD m_wireFlags = 0;
  // Alt was held at the last drag move: the whole wire moves freely. Never stored.
  bool m_freeDrag = false;
};
