#pragma once
// The base of everything set into a wall (doors, windows): it knows its wall only by the wall's id,
// keeps a copy of the wall's reference line, sits at a fraction of the wall's length and is as wide
// as its opening along the wall. The member list refreshes its line, colour and rotation centre
// from the wall after every change; the element keeps its opening inside the wall and slides along
// it when dragged.

#include "core/display/viColor.h"
#include "shapes/seams/IWallElement.h"
#include "structures/joins/JoinElementShape.h"

#include <cstdint>

class cfRect;

class seWallElement : public JoinElementShape, public IWallElement {
  DECLARE_SERIAL(seWallElement)

public:
  static constexpr BYTE kSchema = 1;

  // Wall id 0, position 0, width 0, a zero line, rotation centre (0, 0) and no colour.
  seWallElement();
  seWallElement(std::int32_t wallId, const olLn& wallLine, double position, double width);
  // The same wall, line, place, width, centre and colour; the style, flags and properties.
  seWallElement(const seWallElement& other);

  // Schema byte 1 (read and ignored), the kShape part, the wall id, the wall line, the position and
  // the width.
  void Serialize(CArchive& ar) override;
  // The wall line, the position and the width.
  void SerializeContents(CArchive& ar) override;

  // --- IWallElement ---
  // The fraction kept where the opening stays inside the wall; the middle when it cannot.
  void SetPosition(double position) override;
  void SetColor(const viColor& colour) override { m_colour = colour; }
  void SetRotationCentre(const SPoint& centre) override { m_rotationCentre = centre; }

  // --- The element's own operations ---
  void SetWallId(std::int32_t id) { SetHostId(id); }
  // The width is the element's length along its wall.
  double Qry_Width() const { return Qry_Length(); }
  // The width, no more than keeps the opening inside the wall about its centre.
  void SetWidth(double width);
  const olLn& Qry_WallLine() const { return Qry_Line(); }
  const viColor& Qry_Colour() const { return m_colour; }
  const SPoint& Qry_RotationCentre() const { return m_rotationCentre; }
  // The opening's segment of the wall line.
  olLn Qry_Opening() const { return Qry_Segment(); }
  // The opening as wide as the element and as high as its style's profile, turned with the wall.
  cfRect Qry_OpeningRect() const;
  // The same grown by k times two device pixels (rounded up) both ways.
  cfRect Qry_OpeningInvalidRect(SDC& dc, double k) const;
  // The wall's line colour and reference line.
  void Exec_BindToWall(const kShape& wall);
  // What the element is, for the keywords and undo titles that name it; the door and window classes
  // answer their own.
  enum class OpeningKind { kPlain, kWindow, kDoor, kFrenchDoor, kGarageDoor, kSlidingDoor, kPocketDoor };
  virtual OpeningKind Qry_OpeningKind() const { return OpeningKind::kPlain; }
  // A door's kind value (0 a doorway); -1 for anything that is no door.
  virtual int Qry_DoorKind() const { return -1; }
  // The side of a pocket door's pocket (1 or 2): its opening is only the half on that side. 0 for
  // every other element.
  virtual int Qry_PocketSide() const { return 0; }
  // The line the structure's dimension labels keep clear of: a hinged door's leaf line; the
  // opening for everything else.
  virtual olLn Qry_DoorLine() const { return Qry_Opening(); }

  // --- kShape ---
  // The width is the transformed length of a segment as long as the width rounded to a whole unit
  // (halves toward zero); the wall line transformed.
  void Exec_Transform(const SMatrix& matrix) override;
  // Where in the opening the drag took hold: half the opening less the grab's distance from the
  // opening's start.
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  // The opening line's measurements: an element reports its width as a line length.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // The same at a plain scale.
  void Exec_WriteMeasurements(std::ostream& out, int first, int second) const override;
  std::unique_ptr<kShape> Clone() const override;

private:
  SPoint m_rotationCentre;
  viColor m_colour;
};
