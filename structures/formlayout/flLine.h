#pragma once
// A ruled line of a form layout. It keeps its segment twice: the placed segment, where the user put,
// dragged or nudged it, and the joined segment, the placed one as the layout last fitted it to the
// other lines, on which tags sit and which is drawn, hit-tested and given grips. The two are equal
// after every recalculation of the layout. Its own flag word is flag set 15: the layout marks a
// start (1) or end (2) that lies on the body of another line. Inside its layout a line paints in
// pieces between its tags; by itself as a band lengthened at its corners by properties 34 to 38.

#include "structures/joins/JoinLineShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class IFormLayout;
class feColl;

class flLine : public JoinLineShape {
  DECLARE_SERIAL(flLine)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr int kFlagSet = 15;
  static constexpr DWORD kStartJoined = 0x1;
  static constexpr DWORD kEndJoined = 0x2;

  // Both segments from (0, 0) to (0, 0).
  flLine();
  // Both segments from start to end.
  flLine(const SPoint& start, const SPoint& end);
  // The same segments, the style, flags and properties; the join flags start at 0.
  flLine(const flLine& other);

  // Its archive form is the line member's (schema byte 1, with the flag word): the placed segment is
  // the centre line and the joined segment the reference line.

  // --- IJoinLine ---
  void Draw_InOwner(SDC& dc, kShape& owner) override { Draw_InLayout(dc, owner); }

  // --- The line's geometry ---
  olLn Qry_Line() const { return Qry_CentreLine(); }
  olLn Qry_JoinedLine() const { return Qry_ReferenceLine(); }
  SPoint Qry_Start() const { return Qry_CentreLine().Qry_Start(); }
  SPoint Qry_End() const { return Qry_CentreLine().Qry_End(); }
  // The placed start and end share their y (x), compared exactly.
  bool Qry_IsHorizontal() const { return Qry_Start().y == Qry_End().y; }
  bool Qry_IsVertical() const { return Qry_Start().x == Qry_End().x; }
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Thickness() const { return Qry_LineWidth(); }
  // The point's distance from the placed segment less half the thickness, never below 0.
  double Qry_EdgeDistance(const SPoint& point) const { return Qry_CentreDistance(point); }
  // The bounds of the band along the placed segment, as long as it (rounded up) plus the thickness.
  SRect Qry_RectBounds() const { return Qry_FrameBounds(); }
  // The joined segment moved sideways by half the thickness to either side (N, then O).
  std::array<olLn, 2> Qry_OffsetEdges() const { return Qry_ReferenceSides(); }
  // The same, each lengthened at its ends by ExtStartN, ExtStopN (N) and ExtStartO, ExtStopO (O).
  std::array<olLn, 2> Qry_EdgeLines() const { return Qry_ExtendedSides(); }
  // N start, N end, O end, O start.
  std::array<SPoint, 4> Qry_OutlineQuad() const { return Qry_BandOutline(); }
  // The pieces of the joined segment between the tags the layout's members hold on the line.
  std::vector<olLn> Qry_PiecesBetweenTags(const feColl& members) const;
  // The pieces between the tags, each drawn plainly with the line's style.
  void Draw_InLayout(SDC& dc, kShape& layout);

  // --- kShape ---
  // Every keyword as for any shape; LINEWIDTH then keeps the thickness between 20 and 200 twips and
  // the layout takes its layer's style again.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // The arrow keys move the line; Shift with Ctrl on a horizontal line moves what lies below it.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  void Draw(SDC& dc) override;
  // A line draws no tracking figure.
  void Draw_Tracking(SDC& dc) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  std::unique_ptr<kShape> Clone() const override;
};

// The form layout holding the line or tag the machine's path names: the path less its last
// identifier, looked up from the machine's drawing; null when that is no form layout.
IFormLayout* FormLayoutOnPath(ICmdMachine& machine);
