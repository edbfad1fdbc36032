#pragma once
// The member collection of a circuit: wires (line members) and circuit elements. A wire end that
// lies on another wire, away from that wire's ends, sets its start bit 0x04 or end bit 0x08 of flag
// set 7 and names that wire in property 101 (start) or 102 (end). Wires have no corners. A wire's
// reference line is its world line: its centre line (the local line) turned by the circuit's
// rotation about the centre of the wire bounds, each coordinate rounded half away from zero.

#include "shapes/collections/kJoinColl.h"

class ceColl : public kJoinColl {
public:
  static constexpr int kFlagSet = 7;
  static constexpr DWORD kStartJoined = 0x04;
  static constexpr DWORD kEndJoined = 0x08;
  static constexpr WORD kStartHost = 101;
  static constexpr WORD kEndHost = 102;

  ceColl();

  // Each appends in list order.
  void Qry_Wires(std::vector<kShape*>& wires) const { AppendLineShapes(wires); }
  void Qry_Elements(std::vector<kShape*>& elements) const { AppendElementShapes(elements); }
  // The elements on the wire, sorted by position; equal positions stay in list order.
  void Qry_ElementsOnWire(DWORD id, std::vector<kShape*>& elements) const { AppendElementsByPosition(id, elements); }
  SRect Qry_WireBounds() const { return LineBounds(); }
  // The world point turned back by the angle about the centre of the wire bounds; itself for 0.
  SPoint Qry_UnrotatedPoint(const SPoint& point, double angle) const;
  // Every wire through its drawing with the circuit, then every element over them.
  void Draw(SDC& dc, kShape& circuit);
  void Exec_RejoinAll(double angle) { RejoinAll(angle); }
  void Exec_JoinWires(kShape& moved, const olLn& before) { DragJoin(moved, before); }
  void Exec_SetStyleAll(const kStyle& style) { SetStyleAll(style); }

protected:
  void TurnReferenceLines(const std::vector<Line>& lines, double angle) override;
};

// The point turned counter-clockwise by the angle about the centre, each coordinate rounded half
// away from zero and held to the coordinate range; the point itself for angle 0.
SPoint TurnedAbout(const SPoint& point, double angle, const SPoint& centre);
