#pragma once
// A wire of a circuit: one straight conductor as wide as its style's line profile (0 while the line
// is switched off). It keeps its line twice: `line` in the circuit's local, unturned frame, which
// every edit changes, and `worldLine` in the drawing, which only the circuit's recalculation derives
// and which painting, grips and hit tests use. Its own flag word is flag set 7: the circuit marks a
// start (4) or end (8) that lies inside another wire and names that wire in property 101 or 102.
// Inside its circuit a wire paints broken where elements sit, with a dot at such an end.

#include "structures/joins/JoinLineShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class cfRect;
class kCircuit;

class ceWire : public JoinLineShape {
  DECLARE_SERIAL(ceWire)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr int kFlagSet = 7;
  static constexpr DWORD kStartJoined = 0x4;
  static constexpr DWORD kEndJoined = 0x8;
  static constexpr WORD kStartHost = 101;
  static constexpr WORD kEndHost = 102;

  // Two zero-length lines at (0, 0).
  ceWire();
  // Both lines from start to end.
  ceWire(const SPoint& start, const SPoint& end);
  // The same lines, the style, flags and properties; the join flags start at 0.
  ceWire(const ceWire& other);

  // Its archive form is the line member's (schema byte 1, with the flag word): the local line is the
  // centre line and the world line the reference line.

  // --- IJoinLine ---
  void Draw_InOwner(SDC& dc, kShape& owner) override { Draw_InCircuit(dc, owner); }

  // --- The wire's geometry ---
  olLn Qry_Line() const { return Qry_CentreLine(); }
  SPoint Qry_Start() const { return Qry_CentreLine().Qry_Start(); }
  SPoint Qry_End() const { return Qry_CentreLine().Qry_End(); }
  olLn Qry_WorldLine() const { return Qry_ReferenceLine(); }
  SPoint Qry_WorldStart() const { return Qry_ReferenceLine().Qry_Start(); }
  SPoint Qry_WorldEnd() const { return Qry_ReferenceLine().Qry_End(); }
  double Qry_Length() const { return Qry_CentreLine().Qry_Length(); }
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Width() const { return Qry_LineWidth(); }
  // The bounds of the band along the local line reaching half the width to each side and beyond
  // each end.
  SRect Qry_LocalBounds() const { return Qry_FrameBounds(); }
  // The band along the world line, as long as it (rounded up) and as wide as the wire.
  cfRect Qry_WorldRect() const;
  // The world line moved sideways by half the width to either side.
  std::array<olLn, 2> Qry_OffsetSides() const { return Qry_ReferenceSides(); }
  // The same, each lengthened at its ends by the extension properties 34, 37 and 35, 38.
  std::array<olLn, 2> Qry_SideLines() const { return Qry_ExtendedSides(); }
  // First side start, first side end, second side end, second side start.
  std::array<SPoint, 4> Qry_Outline() const { return Qry_BandOutline(); }
  // The local line's distance from the point less half the width, never below 0.
  double Qry_LocalDistance(const SPoint& point) const { return Qry_CentreDistance(point); }
  // The pieces of the world line between the elements of the circuit that sit on the wire.
  std::vector<olLn> Qry_DrawSegments(const kCircuit& circuit) const;
  // The pieces, then a dot at each end that lies inside another wire.
  void Draw_InCircuit(SDC& dc, kShape& circuit);

  // --- kShape ---
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  void Draw(SDC& dc) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  std::unique_ptr<kShape> Clone() const override;

private:
  // The dot at a joined end: the larger half width of the two wires and two points.
  void Draw_JunctionDot(SDC& dc, const kCircuit& circuit, const SPoint& at, WORD hostProperty) const;
};
