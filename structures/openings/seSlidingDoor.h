#pragma once
// The sliding door: two panels, each half the opening, set off the wall axis to opposite faces so
// that either slides over the other. angle1 is how far panel 1 is open in percent (0 to 100),
// angle2 panel 2 as a negative percentage (0 to -100); the active part is the panel whose grip was
// pressed last. Which face is which follows the rotation cached at the last paint.

#include "structures/openings/seDoor.h"

class seSlidingDoor : public seDoor {
  DECLARE_SERIAL(seSlidingDoor)

public:
  seSlidingDoor();
  // Style 5, both panels closed, panel 1 active.
  seSlidingDoor(std::int32_t wallId, const olLn& wallLine, double position, double width, std::int32_t thickness);
  seSlidingDoor(const seSlidingDoor& other) = default;

  // The closed panel's line: the shortened opening moved half a thickness to one face (panel 1) or
  // the other (panel 2), its first or second half.
  olLn Qry_PanelLine(int panel) const;
  // The panel slid open; its slide is kept. False for any other panel number.
  bool Qry_PanelRect(cfRect& rect, int panel) const;
  // The opening's rotation in radians at the last paint; 0 before.
  double Qry_Rotation() const { return m_rotation; }

  OpeningKind Qry_OpeningKind() const override { return OpeningKind::kSlidingDoor; }
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Draw(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;

protected:
  void Exec_StepSwing() override;
  olLn Qry_PartLine(int tag) const override;
  std::vector<cfRect> Qry_PartRects() const override;

private:
  // Caches, never stored: the panels' slides at their last computation, the last paint's rotation.
  mutable SPoint m_panelOffset1;
  mutable SPoint m_panelOffset2;
  double m_rotation = 0.0;
};
