#pragma once
// The tracker a shape keeps while it is being created or a handle is dragged: where the drag was
// anchored, where the mouse is now, and whether it is running. The shape's style implements it.

#include "geometry/SPoint.h"

class DrawTracker {
public:
  virtual ~DrawTracker() = default;

  virtual SPoint Qry_Start() const = 0;
  virtual SPoint Qry_Current() const = 0;
  virtual bool Qry_IsActive() const = 0;
  // Sets the start and the current point to the point and marks the tracker active.
  virtual void Start(const SPoint& point) = 0;
  virtual void SetStart(const SPoint& point) = 0;
  virtual void SetCurrent(const SPoint& point) = 0;
  // Whether points taken from the mouse are to be snapped before use.
  virtual bool Qry_WantsSnap() const = 0;
  // Whether a dragged point is to be constrained relative to the tracker's start.
  virtual bool Qry_Constrain() const = 0;
};
