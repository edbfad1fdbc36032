#pragma once
// What the attribute panel reads from the class of a single selected shape: whether its stripe is
// split into two patterns, whether a door shows its leaf, the angle its flip buttons point along, and
// whether its description belongs in the panel's description line.

#include <optional>

class kShape;

// A street's stripe component or a free stripe with two patterns.
bool IsSplitStripe(const kShape& shape);
// A door that is not a bare doorway; false for any other shape.
bool IsDoorShown(const kShape& shape);
// The angle, in radians, of a symbol's oriented rectangle or a circuit element's rectangle; none for
// other shapes.
std::optional<double> FlipAngle(const kShape& shape);
// Streets, free stripes, rectangular sections, stripe components and link symbols while they are
// dragged by anything but their body; counter tops and doors always.
bool HasDescriptionLine(const kShape& shape);
