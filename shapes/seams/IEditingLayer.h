#pragma once
// What shape input handling asks of the layer the command machine's path starts in: its selection
// and focus rectangles and moving the selection on. The layer implements it.

#include "geometry/SRect.h"

class kShape;

class IEditingLayer {
public:
  virtual ~IEditingLayer() = default;

  // The union of the selected objects' bounds; false when nothing is selected.
  virtual bool Qry_SelectionBounds(SRect& bounds) const = 0;
  // The invalidation rectangle (flag 1) of the selected focus object; false without one.
  virtual bool Qry_FocusBounds(SRect& bounds) const = 0;
  // Clears the selection and selects the object after `shape` in the layer's list (the first after
  // the last); answers the object selected, null when the layer is empty.
  virtual kShape* Exec_SelectNext(kShape& shape) = 0;
};
