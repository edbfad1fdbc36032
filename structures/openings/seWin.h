#pragma once
// A window set into a structure wall: a wall element with no data of its own, painted as a white box
// with a thin black outline across the wall's thickness. Its width changes by keyword and it slides
// along its wall when its body is dragged; it has no grips.

#include "structures/walls/seWallElement.h"

class seWin : public seWallElement {
  DECLARE_SERIAL(seWin)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kPropertyDialog = 1163;

  seWin();
  seWin(std::int32_t wallId, const olLn& wallLine, double position, double width);
  // Wall id 0; the same wall line, place and width; the style, flags and properties.
  seWin(const seWin& other);

  // The window schema (1), then the wall element's record.
  void Serialize(CArchive& ar) override;

  // --- seWallElement ---
  OpeningKind Qry_OpeningKind() const override { return OpeningKind::kWindow; }

  // --- kShape ---
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Exec_Scale(double factor) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  SRect Qry_Bounds() const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  // Never a grip: a press starts the body's drag.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override { return kPropertyDialog; }
};
