#pragma once
// The garage door: a panel in the wall and, when shown, the dashed outline of the open overhead door
// with its two diagonals, beside the wall on the side of the structure's centre, `overheadDepth`
// deep. It has no grips of its own: a press on it slides it along its wall.

#include "structures/openings/seDoor.h"

class seGarageDoor : public seDoor {
  DECLARE_SERIAL(seGarageDoor)

public:
  seGarageDoor();
  // Style 4, the overhead door shown at the depth, no active part.
  seGarageDoor(std::int32_t wallId, const olLn& wallLine, double position, double width, std::int32_t thickness,
               std::int32_t overheadDepth);
  seGarageDoor(const seGarageDoor& other) = default;

  // The panel: the closed leaf's bar; true only for style 4.
  bool Qry_LeafRect(cfRect& rect) const override;
  // The overhead outline along the opening, from one thickness off the wall axis to the depth past
  // that, on the side of the structure's centre (the right side on a tie); true only for style 4.
  bool Qry_OverheadRect(cfRect& rect) const;

  OpeningKind Qry_OpeningKind() const override { return OpeningKind::kGarageDoor; }
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // The angles are forced closed first; the opening outlined in black.
  void Draw(SDC& dc) override;
  // The outline counts whether or not it is shown.
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  std::unique_ptr<kShape> Clone() const override;

private:
  // The panel swung about the hinge by angle1 when that is not 0.
  cfRect Qry_Swung(cfRect rect) const;
};
