#pragma once
// The French door: two leaves, each half the opening, hinged at their own jambs and swinging
// independently; `STYLENEXT` steps them together, mirror-symmetric. Leaf 1 hangs at the opening's
// start and swings by angle1, leaf 2 at its end by angle2; the active part is the leaf whose grip
// was pressed last.

#include "structures/openings/seDoor.h"

class seFrenchDoor : public seDoor {
  DECLARE_SERIAL(seFrenchDoor)

public:
  seFrenchDoor();
  // Style 3, both leaves closed, leaf 1 active.
  seFrenchDoor(std::int32_t wallId, const olLn& wallLine, double position, double width, std::int32_t thickness);
  seFrenchDoor(const seFrenchDoor& other) = default;

  using seDoor::Qry_LeafBase;
  using seDoor::Qry_LeafLine;
  using seDoor::Qry_LeafRect;
  using seDoor::Qry_SwingArc;
  // Leaf 1 on the first half of the shortened opening, leaf 2 on the second.
  void Qry_LeafBase(olLn& base, SPoint& hinge, int leaf) const;
  void Qry_LeafLine(olLn& line, int leaf) const;
  // Both leaves have their bar whatever the angle; false for any other leaf number.
  bool Qry_LeafRect(cfRect& rect, int leaf) const;
  bool Qry_SwingArc(olArc& arc, double faceWidth, int leaf) const;

  OpeningKind Qry_OpeningKind() const override { return OpeningKind::kFrenchDoor; }
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Draw(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // A press on a leaf's grip makes that leaf the active one; the style stays.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;

protected:
  void Exec_StepSwing() override;
  bool Qry_GripSwing(std::int32_t grip, LeafSwing& swing) override;
  olLn Qry_PartLine(int tag) const override;
  std::vector<cfRect> Qry_PartRects() const override;

private:
  static constexpr int kLeaf1 = 1;
  static constexpr int kLeaf2 = 2;
  SwingLeaf Qry_Leaf(int leaf) const;
};
