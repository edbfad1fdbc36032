#pragma once
// A mouse event of a drawing window as shapes and figures receive it: what happened, the key and
// button state, where, where the button went down, and whether the point has been snapped. A set snap
// flag fixes that coordinate for the rest of the event: later snapping leaves it alone. Snapping
// measures in device pixels of the event's window (world units without a window context).

#include "geometry/SPoint.h"
#include "geometry/figures/input/kEvent.h"

class event_mouse : public kEvent {
public:
  // The kind codes by producer: the diagram editor and icon windows (0 to 7), the base drawing window
  // (9 to 12), the form entry window (17 to 21) and the layers' keyboard handlers (23, 24).
  enum Kind : int {
    kMove = 0,
    kLeftDown = 1,
    kLeftUp = 2,
    kLeftDoubleClick = 3,
    kRightDown = 4,
    kRightUp = 5,  // the context-menu request
    kLeave = 7,
    kBaseMove = 9,
    kBaseLeftDown = 10,
    kBaseLeftUp = 11,
    kBaseLeftDoubleClick = 12,
    kFormLeftDown = 17,
    kFormLeftUp = 18,
    kFormLeftDoubleClick = 19,
    kFormRightUp = 21,
    kEscape = 23,  // Escape during a creation, while the left button is up
    kEnter = 24,   // Enter while the window has the capture
  };
  enum KeyFlag : unsigned {
    kLeftButton = 1,
    kRightButton = 2,
    kShift = 4,
    kControl = 8,
    kAlt = 0x20,  // mouse events only
  };

  event_mouse() = default;
  // Both snap flags clear.
  event_mouse(kDrawWndContext* context, int kind, unsigned keyFlags, const SPoint& point, const SPoint& anchor)
      : kEvent(kind, context), keyFlags(keyFlags), point(point), anchor(anchor)
  {}

  unsigned keyFlags = 0;
  SPoint point;
  SPoint anchor;  // where the left button went down
  bool xSnapped = false;
  bool ySnapped = false;

  bool IsLeftButtonDown() const { return (keyFlags & kLeftButton) != 0; }
  bool IsControlDown() const { return (keyFlags & kControl) != 0; }

  // Makes the point the event's point and marks both axes snapped.
  void SetSnapPoint(const SPoint& snapped);
  // Horizontal and vertical guidance from the anchor, unless both axes are snapped: an unsnapped x
  // under 4 device pixels from the anchor's takes it; else an unsnapped y under 4 pixels; else the
  // direction decides (x under 2 degrees from vertical, y under 2 degrees from horizontal). Each flag
  // clear on entry then tells whether that coordinate equals the anchor's, so a point on the anchor
  // stays and has both flags set.
  void SnapToAxis(const SPoint& anchorPoint);
  // Guidance along the axes turned counter-clockwise by the angle (radians) about the anchor: the
  // point is turned back, snapped by SnapToAxis and turned again; a point that did not snap stays
  // exactly as it was. Nothing for a point on the anchor.
  void SnapToAxisRotated(const SPoint& anchorPoint, double angle);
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
