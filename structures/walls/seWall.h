#pragma once
// A wall of a structure: a thick straight line whose thickness, colour and dash come from its style
// (the line profile, 0 while the line is switched off). The wall keeps its centre line twice: `line`
// in the structure's local, unturned frame (what drags and transforms change) and `refLine` in the
// world (what it paints, hit-tests and shows grips on), which only the structure's recalculation
// recomputes. Its own flag word is flag set 11: the join pass marks a joined start (1) and end (2)
// and writes the face extensions of mitred corners as properties 34 ExtStartN, 35 ExtStartO,
// 37 ExtStopN and 38 ExtStopO.

#include "shapes/collections/WallFaces.h"
#include "structures/joins/JoinLineShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cfRect;
class scStructure;

class seWall : public JoinLineShape {
  DECLARE_SERIAL(seWall)

public:
  static constexpr BYTE kSchema = 2;
  static constexpr int kFlagSet = 11;
  static constexpr DWORD kStartJoined = 0x1;
  static constexpr DWORD kEndJoined = 0x2;

  // Two zero-length lines at (0, 0).
  seWall();
  // Both lines from start to end.
  seWall(const SPoint& start, const SPoint& end);
  // The same lines, the style, flags and properties; the join flags start at 0.
  seWall(const seWall& other);

  // Its archive form is the line member's (schema byte 2; a schema-1 wall has no flag word and
  // loads 0): `line` is the centre line and `refLine` the reference line.

  // --- IJoinLine ---
  void Draw_InOwner(SDC& dc, kShape& owner) override;

  // --- Wall geometry ---
  olLn Qry_RefLine() const { return Qry_ReferenceLine(); }
  SPoint Qry_RefStart() const { return Qry_ReferenceLine().Qry_Start(); }
  SPoint Qry_RefEnd() const { return Qry_ReferenceLine().Qry_End(); }
  double Qry_Length() const { return Qry_CentreLine().Qry_Length(); }
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Thickness() const { return Qry_LineWidth(); }
  WallFaces Qry_Faces() const;
  WallFaces Qry_RefFaces() const;
  // The faces in the local frame, each lengthened at its ends by the extension properties.
  WallFaces Qry_ExtendedFaces() const;
  // The join flags: kStartJoined, kEndJoined.
  DWORD Qry_WallFlags() const { return Qry_JoinFlags(); }
  // Face N's start and end, face O's end and start, each face lengthened at its ends by the
  // extension properties.
  std::array<SPoint, 4> Qry_Footprint() const { return Qry_BandOutline(); }
  // The bounds of the line widened by the thickness, in the local frame.
  SRect Qry_FootprintBounds() const { return Qry_FrameBounds(); }
  // The band of refLine as long as refLine and as wide as the wall.
  cfRect Qry_TrackRect() const;
  // line's distance from the point less half the thickness, never below 0.
  double Qry_DistanceToLine(const SPoint& point) const { return Qry_CentreDistance(point); }

  // --- kShape ---
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  std::unique_ptr<kShape> Clone() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

private:
  // The footprint painted with the colour, outlined at the profile, and the dashed centre line in
  // the pattern colour when the style has a pattern.
  void Draw_Footprint(SDC& dc, COLORREF fill, COLORREF outline, WORD outlineProfile, COLORREF patternColour);
};
