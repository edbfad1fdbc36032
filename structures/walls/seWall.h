#pragma once
// A wall of a structure: a thick straight line whose thickness, colour and dash come from its style
// (the line profile, 0 while the line is switched off). The wall keeps its centre line twice: `line`
// in the structure's local, unturned frame (what drags and transforms change) and `refLine` in the
// world (what it paints, hit-tests and shows grips on), which only the structure's recalculation
// recomputes. Its own flag word is flag set 11: the join pass marks a joined start (1) and end (2)
// and writes the face extensions of mitred corners as properties 34 ExtStartN, 35 ExtStartO,
// 37 ExtStopN and 38 ExtStopO.

#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/WallFaces.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/shape/kShape.h"

#include <array>
#include <cstdint>
#include <memory>

class cfRect;
class scStructure;

class seWall : public kShape, public IJoinLine {
  DECLARE_SERIAL(seWall)

public:
  static constexpr BYTE kSchema = 2;
  static constexpr int kFlagSet = 11;
  static constexpr DWORD kStartJoined = 0x1;
  static constexpr DWORD kEndJoined = 0x2;
  static constexpr UINT kPropertyDialog = 1163;
  // Drag kinds of the wall's tracker: the whole wall, its start, its end.
  enum DragKind : std::int32_t { kDragWhole = 1, kDragStart = 2, kDragEnd = 3 };

  // Two zero-length lines at (0, 0).
  seWall();
  // Both lines from start to end.
  seWall(const SPoint& start, const SPoint& end);
  // The same lines, the style, flags and properties; the join flags start at 0.
  seWall(const seWall& other);

  // Schema byte 2, the flag word (presence byte and word; a schema-1 wall has none and loads 0),
  // the kShape part, a byte that is 1 when refLine equals line, line, and refLine only after a 0.
  void Serialize(CArchive& ar) override;
  // The equality byte and the lines alone.
  void SerializeContents(CArchive& ar) override;

  // --- IJoinLine ---
  const olLn& Qry_CentreLine() const override { return m_line; }
  void SetCentreLine(const olLn& line) override { m_line = line; }
  const olLn& Qry_ReferenceLine() const override { return m_refLine; }
  void SetReferenceLine(const olLn& line) override { m_refLine = line; }
  SRect Qry_FrameBounds() const override { return Qry_FootprintBounds(); }
  void Draw_InOwner(SDC& dc, kShape& owner) override;

  // --- Wall geometry ---
  olLn Qry_RefLine() const { return m_refLine; }
  SPoint Qry_RefStart() const { return m_refLine.Qry_Start(); }
  SPoint Qry_RefEnd() const { return m_refLine.Qry_End(); }
  double Qry_Length() const { return m_line.Qry_Length(); }
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Thickness() const;
  WallFaces Qry_Faces() const;
  WallFaces Qry_RefFaces() const;
  // The faces in the local frame, each lengthened at its ends by the extension properties.
  WallFaces Qry_ExtendedFaces() const;
  // The join flags: kStartJoined, kEndJoined.
  DWORD Qry_WallFlags() const { return m_wallFlags; }
  // Face N's start and end, face O's end and start, each face lengthened at its ends by the
  // extension properties.
  std::array<SPoint, 4> Qry_Footprint() const;
  // The bounds of the line widened by the thickness, in the local frame.
  SRect Qry_FootprintBounds() const;
  // The band of refLine as long as refLine and as wide as the wall.
  cfRect Qry_TrackRect() const;
  // line's distance from the point less half the thickness, never below 0.
  double Qry_DistanceToLine(const SPoint& point) const;

  // --- kShape ---
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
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
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  int Qry_FlagSet(DWORD*& word) override;

private:
  // The footprint painted with the colour, outlined at the profile, and the dashed centre line in
  // the pattern colour when the style has a pattern.
  void Draw_Footprint(SDC& dc, COLORREF fill, COLORREF outline, WORD outlineProfile, COLORREF patternColour);

  olLn m_line;
  olLn m_refLine;
  DWORD m_wallFlags = 0;
  // Alt was held at the last drag move: the whole wall moves freely. Never stored.
  bool m_freeDrag = false;
};
