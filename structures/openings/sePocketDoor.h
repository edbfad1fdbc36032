#pragma once
// The pocket door: its opening halved into a doorway half and a pocket half; one panel closes the
// doorway half and slides into a pocket drawn in the other. The active part is the side: 1 puts the
// panel in the first half and the pocket in the second, 2 the other way round. angle1 is how far
// side 1's panel is open in percent, angle2 side 2's as a negative percentage. It stores its side.

#include "structures/openings/seDoor.h"

class sePocketDoor : public seDoor {
  DECLARE_SERIAL(sePocketDoor)

public:
  sePocketDoor();
  // Style 6, closed, the pocket on the side (1 or 2).
  sePocketDoor(std::int32_t wallId, const olLn& wallLine, double position, double width, std::int32_t thickness,
               std::int32_t side);
  sePocketDoor(const sePocketDoor& other) = default;

  // The half of the opening (not shortened) the side's panel closes: the first for 1, else the
  // second.
  olLn Qry_PanelLine(int half) const;
  // The side's panel slid open; its slide is kept. False for any other side.
  bool Qry_PanelRect(cfRect& rect, int side) const;
  // The pocket in the half the panel slides into, `margin` longer than the half: the inner one as
  // thick as the panel, the outer one as the wall. True for style 6.
  bool Qry_PocketRect(cfRect& rect, bool inner, double margin) const;

  OpeningKind Qry_OpeningKind() const override { return OpeningKind::kPocketDoor; }
  int Qry_PocketSide() const override { return m_activePart; }
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // A door without a side (an old record) takes side 1 here.
  void Draw(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  // The opening and both sides' panels, never the pockets.
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;

protected:
  // The flags and the style at every schema, the side from schema 2.
  void SerializeStyleFields(CArchive& ar, int schema) override;
  void Exec_StepSwing() override;
  olLn Qry_PartLine(int tag) const override;
  std::vector<cfRect> Qry_PartRects() const override;

private:
  // The pocket moved to the other half, the panel open as far.
  void Exec_Flip();

  // Caches, never stored: the panels' slides at their last computation.
  mutable SPoint m_panelOffset1;
  mutable SPoint m_panelOffset2;
};
