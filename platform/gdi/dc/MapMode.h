#pragma once
// Logical-to-device coordinate mapping of a device context: map mode, window and viewport origins and
// extents, with the isotropic extent adjustment and the integer rounding drawing code relies on.

#include "afx/WinRecords.h"

class MapMode {
public:
  // dpiX/dpiY give the device's pixels per inch, which the metric and English modes scale by and the
  // isotropic adjustment uses for the device's pixel aspect.
  explicit MapMode(int dpiX = 96, int dpiY = 96);

  int Mode() const { return mode_; }
  // Sets the mode and returns the previous one; 0 (nothing changed) for an unknown mode. The fixed
  // modes set their own extents; the two scalable modes keep the extents in force.
  int SetMode(int mode);

  POINT WindowOrg() const { return windowOrg_; }
  POINT ViewportOrg() const { return viewportOrg_; }
  SIZE WindowExt() const { return windowExt_; }
  SIZE ViewportExt() const { return viewportExt_; }

  // Each returns the previous value.
  POINT SetWindowOrg(int x, int y);
  POINT SetViewportOrg(int x, int y);
  POINT OffsetWindowOrg(int dx, int dy);
  POINT OffsetViewportOrg(int dx, int dy);
  // Extents change only in the two scalable modes and never to a zero component; false otherwise.
  // In MM_ISOTROPIC the viewport extent is then shrunk along one axis so one logical unit has the
  // same physical length on both axes.
  bool SetWindowExt(int cx, int cy, SIZE* previous = nullptr);
  bool SetViewportExt(int cx, int cy, SIZE* previous = nullptr);
  bool ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
  bool ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);

  // Conversions round half up to the nearest integer.
  POINT LPtoDP(POINT p) const;
  POINT DPtoLP(POINT p) const;
  // Device units per logical unit along each axis; negative when the axis is flipped.
  double ScaleX() const { return scaleX_; }
  double ScaleY() const { return scaleY_; }

  int DpiX() const { return dpiX_; }
  int DpiY() const { return dpiY_; }

  friend bool operator==(const MapMode&, const MapMode&) = default;

private:
  bool SetExtent(SIZE& extent, int cx, int cy, SIZE* previous);
  void AdjustIsotropic();
  void UpdateScale();

  int dpiX_;
  int dpiY_;
  int mode_ = 1;
  POINT windowOrg_{};
  POINT viewportOrg_{};
  SIZE windowExt_{1, 1};
  SIZE viewportExt_{1, 1};
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
};
