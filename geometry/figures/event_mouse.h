#pragma once
// A mouse event of a drawing window as shapes and figures receive it: what happened, the key and
// button state, where, where the button went down, and whether the point has been snapped.

#include "geometry/SPoint.h"
#include "geometry/figures/kEvent.h"

class event_mouse : public kEvent {
public:
  enum Kind : int {
    kMove = 0,
    kLeftDown = 1,
    kLeftUp = 2,
    kLeftDoubleClick = 3,
    kRightUp = 5,  // the context-menu request
    kLeave = 7,
    kEscape = 23,  // Escape during a creation, while the left button is up
    kEnter = 24,   // Enter while the window has the capture
  };
  enum KeyFlag : unsigned {
    kLeftButton = 1,
    kControl = 8,
  };

  unsigned keyFlags = 0;
  SPoint point;
  SPoint anchor;  // where the left button went down
  bool xSnapped = false;
  bool ySnapped = false;

  bool IsLeftButtonDown() const { return (keyFlags & kLeftButton) != 0; }
  bool IsControlDown() const { return (keyFlags & kControl) != 0; }

  // Makes the point the event's point and marks both axes snapped.
  void SetSnapPoint(const SPoint& snapped);
  // Unless both axes are snapped already: takes the anchor's x when the point lies within 3
  // device pixels of it horizontally, else its y when within 3 pixels vertically, else the x or
  // y that makes the anchor-to-point direction exactly vertical or horizontal when it is within
  // 2 degrees of that; sets the flag of the axis it aligned. A point on the anchor takes its x.
  void SnapToAxis(const SPoint& anchorPoint);
  // When neither axis is snapped and the point lies under 4 device pixels from the target on both
  // axes: moves onto the target, marks both axes snapped and returns true.
  bool SnapToPoint(const SPoint& target);
  // Unless that axis is snapped: when the candidate and the point's coordinate lie under 4 device
  // pixels apart, the coordinate becomes the candidate and the axis is marked snapped.
  void SnapToX(std::int32_t candidate);
  void SnapToY(std::int32_t candidate);
  // The device-pixel offset of `to` from `from` in the event's window (world units without one).
  void DeviceOffset(const SPoint& from, const SPoint& to, double& dx, double& dy) const;
};
