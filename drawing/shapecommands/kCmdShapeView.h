#pragma once
// The commands that record editor state for undo: the selection of one shape, and a zoom to fit.

#include "core/commands/DrawingCommands.h"
#include "drawing/commands/kCmd.h"
#include "geometry/SPoint.h"

// Selects only the shape at the path in the drawing; undo clears every selection of the drawing.
class kCmdSelectShape : public kCmd {
  DECLARE_DYNAMIC(kCmdSelectShape)

public:
  kCmdSelectShape(ICmdDrawing* drawing, std::vector<DWORD> path);

  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;
};

// Keeps the window's zoom and view centre and posts the zoom-to-fit command to the window, which
// zooms; undo brings the zoom and the centre back.
class kCmdZoom : public kCmd {
  DECLARE_DYNAMIC(kCmdZoom)

public:
  // A stored zoom above this counts as 1.0.
  static constexpr double kLargestZoom = 1000000.0;

  kCmdZoom(ICmdDrawing* drawing, std::vector<DWORD> path);

  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;

  double Qry_StoredZoom() const { return m_zoom; }
  const SPoint& Qry_StoredCentre() const { return m_centre; }

private:
  UINT m_command = Commands::kZoomToFit;
  double m_zoom = 1.0;
  SPoint m_centre;
};
