#pragma once
// A template shape that gets no data removed, its slide marked for removal when the shape says so.

namespace generators {

class Shape;
class Slide;

// A "MasterDelete" tag of "true" (any case) marks the slide with "Delete" = "True"; then the shape is
// deleted (no use of it may follow). Failures reach the caller.
void RemoveWithMasterDelete(Slide& slide, Shape& shape);

}  // namespace generators
