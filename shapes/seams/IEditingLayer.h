#pragma once
// What shape input handling asks of the layer the command machine's path starts in: its selection
// and focus rectangles, moving the selection on, and taking in a new member. The layer implements it.

#include "afx/WinTypes.h"
#include "geometry/SRect.h"

#include <memory>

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
  // Takes the object in at the front with a new identifier, selected and focused when `select` is
  // set; returns the identifier.
  virtual DWORD Exec_AddShape(std::unique_ptr<kShape> shape, bool select) = 0;
};
