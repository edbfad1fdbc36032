#pragma once
// The member collection of a structure: walls (line members) and wall elements (doors, windows).
// Walls meet at corners, where two walls alone get mitre extensions of their outer faces (properties
// 34 ExtStartN, 35 ExtStartO, 37 ExtStopN, 38 ExtStopO), and at T-junctions; both set the wall's
// start bit 0x01 or end bit 0x02 of flag set 11.

#include "shapes/collections/kJoinColl.h"

class scShapeColl : public kJoinColl {
public:
  static constexpr int kFlagSet = 11;
  static constexpr DWORD kStartJoined = 0x01;
  static constexpr DWORD kEndJoined = 0x02;

  scShapeColl();

  // Appends the walls in list order.
  void Qry_Walls(std::vector<kShape*>& walls) const;
  // Appends the wall elements in list order, giving each the centre of the walls' bounds.
  void Qry_WallElements(std::vector<kShape*>& elements);
  // Appends the wall elements on the wall, in list order.
  void Qry_ElementsOfWall(DWORD id, std::vector<kShape*>& elements) const;
  // The union of the walls' footprint bounds in the local frame, all-zero rectangles left out.
  SRect Qry_WallBounds() const { return LineBounds(); }
  SPoint Qry_UnrotatedPoint(const SPoint& point, double angle) const { return UnrotatedPoint(point, angle); }
  // The structure calls it with its rotation in radians after changes to its geometry.
  void Exec_RejoinAll(double angle) { RejoinAll(angle); }
  // The mitre of the corner where wall A (at its start or end) meets wall B: the extensions of both
  // outer faces up to where they cross, set only when the walls turn by more than 45 degrees.
  void Exec_JoinCorner(kShape& a, bool aAtStart, kShape& b, bool bAtStart);
  // The drag join: the walls that met the dragged wall where it lay before follow it.
  void Exec_JoinWalls(kShape& moved, const olLn& before) { DragJoin(moved, before); }
  // Each wall takes the style, then its elements the wall's resulting style.
  void Exec_SetStyleAll(const kStyle& style) { SetStyleAll(style); }

protected:
  std::vector<Element> GatherElements() override;
  std::vector<Element> ElementsOfHost(DWORD host) const override;
  // The wall's line colour, when its style has a line, and its reference line.
  void FollowHost(const Element& element, const Line& host) override;
  void JoinCorners(const std::vector<Line>& lines) override;
};
