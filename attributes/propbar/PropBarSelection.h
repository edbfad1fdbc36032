#pragma once
// What the property-bar definitions need to know of the selected shapes: the class key they are
// looked up by, the figure kind the items' `fs` filters test and the hide mask of the one shape.

#include <span>
#include <string>

class kShape;

struct PropBarSelection {
  // Lower case: "<class>" or "<class>:<profile>" for one shape, "multiple" for several, empty for none.
  std::string classKey;
  // The one selected shape's figure kind; empty for several shapes.
  std::string figureKind;
  // The one selected shape's property 4; 0 for several shapes.
  unsigned hideMask = 0;
};

// The selection's key, figure kind and hide mask; an empty key when no shape is selected.
PropBarSelection PropBarSelectionOf(std::span<const kShape* const> shapes);

// The class key of one shape as its own case has it: its run-time class name, then ":" and its
// property 70 (`PropBarProfName`) when that is not empty.
std::string PropBarClassKey(const kShape& shape);
